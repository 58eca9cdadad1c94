// The designer data of the enemies and the spawn timeline: what ships with the game, and
// how a broken file is reported.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "game/core/data/DataLoader.h"
#include "game/gameplay/enemies/EnemyDatabase.h"
#include "game/gameplay/spawn/SpawnList.h"
#include "game/scenes/BuildEnemies.h"

namespace Korvane::Test {
namespace {

using EnemyGroup::EnemyName;

// The play area in world units, with the screen bounds of the enemies: 30 px above the
// bottom edge, 50 px beyond the sides.
constexpr float kHalfWidth = 1080.f / 192.f / 2.f + 50.f / 192.f;
// This comes to about -4.84, so the bottom margin lies inside the visible area, whereas the side
// margin in the half width lies outside it.
constexpr float kBottom = -5.f + 30.f / 192.f;
constexpr float kTop = 5.f;

// The directory is set on the loader itself and is not restored afterwards. Tests that parse
// inline text don't need this fixture. The path is joined by literal concatenation, so the macro
// has to expand to a string literal.
struct Shipped : ::testing::Test {
    void SetUp() override { DataLoader::SetDirectory(KORVANE_SOURCE_DIR "/data"); }
};

TEST_F(Shipped, EveryKindAndFormationHasADefinitionAndEveryFormationItsMembers) {
    // The same file is read twice because the two results serve different checks: the database is
    // looked up by name, while the template data keeps the formations as a list.
    const auto database = EnemyGroup::EnemyDatabase::LoadFile("enemies.json");
    const auto data = EnemyTemplateData::FromData(DataLoader::Load("enemies.json"));
    for (const auto& entry : EnumEntries<EnemyName>()) {
        const EnemyGroup::EnemySO* definition = database->Find(entry.Value);
        ASSERT_NE(definition, nullptr) << entry.Name;
        // Groups are exempt from the health check; a single ship with zero health fails here.
        if (!definition->IsGroup()) {
            EXPECT_GT(definition->Health, 0.f) << entry.Name;
        }
    }
    // The count is pinned, so adding or removing a formation in the data means changing this
    // number too.
    EXPECT_EQ(data.Formations.size(), 25u);
    for (const auto& formation : data.Formations) {
        EXPECT_FALSE(formation.SpawnPoints.empty()) << ToString(formation.EnemyName);
        EXPECT_NE(database->Find(formation.Member), nullptr);
    }
}

TEST_F(Shipped, TheRoutesOfTheCruiserAndTheBossStayOnScreenAndTheBossPassesTheOrigin) {
    const auto data = EnemyTemplateData::FromData(DataLoader::Load("enemies.json"));
    for (const auto* route : {&data.Cruiser.WayPoints, &data.Boss.WayPoints}) {
        ASSERT_FALSE(route->empty());
        for (const eng::Vec3& p : *route) {
            EXPECT_LE(std::fabs(p.x), kHalfWidth);
            EXPECT_GE(p.y, kBottom);
            EXPECT_LE(p.y, kTop);
        }
    }
    bool origin = false;
    // A waypoint itself has to lie within 0.1 of the origin; a route that merely crosses it
    // between two waypoints does not count. The boss tests use the same distance for the
    // zero-point attack.
    for (const eng::Vec3& p : data.Boss.WayPoints) origin |= p.Length() <= 0.1f;
    EXPECT_TRUE(origin);
    EXPECT_GT(data.Cruiser.FireRate, 0.f);
}

TEST_F(Shipped, TheTimelineRisesMinuteByMinuteWithTheCruiserInTheMiddleAndTheBossAtTheEnd) {
    const auto timeline = Spawn::SpawnList::LoadFile("spawn.json");
    // Enemies per minute (a repeating row makes one spawn per cooldown plus a tick, of its
    // mean count; a formation five).
    std::map<int, double> perMinute;
    std::map<EnemyName, std::vector<std::pair<int, float>>> specials;
    for (const auto& group : timeline->Groups) {
        // The end minute is exclusive: a group from 0 to 3 adds its rows to minutes 0, 1 and 2.
        for (int minute = int(group.StartMinute); minute < int(group.EndMinute); ++minute) {
            for (const auto& row : group.GroupMember) {
                // The two special ships are kept out of the density figures and recorded by minute
                // and second instead.
                if (row.Enemie == EnemyName::ShipCruiser02 || row.Enemie == EnemyName::ShipBoss) {
                    specials[row.Enemie].push_back({minute, row.StartSecont});
                    continue;
                }
                const double count = row.CanCreateMultiple ? std::max(1, row.HowManyToCreate) / 2.0 : 1.0;
                // This relies on the order of the enum: values above 5 are weighed as formations,
                // so inserting a single ship before them shifts the estimate.
                const double size = int(row.Enemie) > 5 ? 5.0 : 1.0;
                // For example, a row from second 0 to 59 with a cooldown of 2.8 gives 60 / 3.0 =
                // 20 spawns, and a row without a time window gives one.
                const double spawns = row.BetweenTwoTime
                                          ? (row.EndSecont - row.StartSecont + 1.0) / (row.SpawnCooldown + 0.2)
                                          : 1.0;
                perMinute[minute] += spawns * count * size;
            }
        }
    }
    // A dip of up to 5 percent is tolerated: after 100 enemies, 95 passes and 94 fails. A minute
    // without rows reads as zero and fails if the one before had enemies.
    for (int minute = 1; minute < 10; ++minute)
        EXPECT_GE(perMinute[minute], perMinute[minute - 1] * 0.95) << "minute " << minute;
    // The strict comparison also fails for a timeline without ordinary enemies, where both sides
    // are zero.
    EXPECT_GT(perMinute[9], perMinute[0] * 2.5);
    using Appearances = std::vector<std::pair<int, float>>;
    // The whole list is compared, so a second row, or a group spanning two minutes, would add an
    // entry and fail.
    EXPECT_EQ(specials[EnemyName::ShipCruiser02], (Appearances{{5, 0.f}}));
    // The clock stops at 600 s: minute 10, second 0, where the boss comes.
    EXPECT_EQ(specials[EnemyName::ShipBoss], (Appearances{{10, 0.f}}));
}

TEST(EnemyData, ABrokenFileIsReportedInOneLineThatNamesThePlace) {
    struct Case {
        const char* file;
        const char* text;
        const char* place;
    } cases[] = {
        {"enemies.json", R"({"Enemies": [{"EnemyName": "Asteroid"}, {"EnemyName": "Dragon"}]})", "Enemies[1].EnemyName"},
        {"enemies.json", R"({"Enemies": [{"EnemyName": "Asteroid", "Helth": 3}]})", "Helth"},
        {"spawn.json", R"({"Groups": [{"StartMinute": 0, "EndMinute": 1, "GroupMember": [{"Enemie": "Asteroid", "SpawnCooldown": 0}]}]})",
         "GroupMember[0].SpawnCooldown"},
        {"spawn.json", R"({"Groups": [{"StartMinute": 0, "EndMinute": 1, "GroupMember": [{"Enemie": 3}]}]})", "Enemie"},
        // A huge count would spawn that many enemies in one frame.
        {"spawn.json", R"({"Groups": [{"StartMinute": 0, "EndMinute": 1, "GroupMember": [{"Enemie": "Asteroid", "CanCreateMultiple": true, "HowManyToCreate": 2147483647}]}]})",
         "GroupMember[0].HowManyToCreate: must be within 0 to 20"},
        {"spawn.json", R"({"Groups": [{"StartMinute": 0, "EndMinute": 1, "GroupMember": [{"Enemie": "Asteroid", "HowManyToCreate": 21}]}]})",
         "HowManyToCreate: must be within 0 to 20"},
        {"spawn.json", R"({"Groups": [{"StartMinute": 0, "EndMinute": 1, "GroupMember": [{"Enemie": "Asteroid", "HowManyToCreate": -1}]}]})",
         "HowManyToCreate: must be within 0 to 20"},
    };
    // The case with 21 leaves CanCreateMultiple out, so the range has to be enforced even when the
    // flag is not given.
    for (const Case& c : cases) {
        try {
            const DataNode root = DataLoader::Parse(c.text, c.file);
            // The conversion to std::string makes this compare characters; two plain char pointers
            // would compare addresses.
            if (std::string(c.file) == "enemies.json")
                EnemyGroup::EnemyDatabase::FromData(root);
            else
                Spawn::SpawnList::FromData(root);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const DataError& e) {
            const std::string line = e.what();
            EXPECT_NE(line.find(c.file), std::string::npos) << line;
            EXPECT_NE(line.find(c.place), std::string::npos) << line;
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        }
    }
    // The bound itself is allowed.
    const auto list = Spawn::SpawnList::FromData(DataLoader::Parse(
        R"({"Groups": [{"StartMinute": 0, "EndMinute": 1, "GroupMember": [{"Enemie": "Asteroid", "CanCreateMultiple": true, "HowManyToCreate": 20}]}]})",
        "spawn.json"));
    EXPECT_EQ(list->Groups[0].GroupMember[0].HowManyToCreate, 20);
}

}  // namespace
}  // namespace Korvane::Test
