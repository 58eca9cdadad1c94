// The ability table file: the shipped table, and malformed files reported in one line.
#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "game/core/data/DataLoader.h"
#include "game/gameplay/enemies/EnemyList.h"
#include "game/gameplay/weapons/AbilityTableLoader.h"
#include "game/scenes/BuildGameplayShip.h"

namespace Korvane::Test {
namespace {

using WeaponSystem::AbilitySO;
using WeaponSystem::AbilityTableLoader;
using AbilityTableTest = GameplayTest;

// Loads the ability table through both entrances of the loader: the shipped file by its name, and
// short broken texts by FromJson. The first test checks what the rest of the game needs from the
// data, such as five rows for each ability and parts for each weapon. The second checks that each
// broken text raises a DataError whose message leads to the exact field. Both register the
// projectile templates first, because the loader looks up prefab names among them.
TEST_F(AbilityTableTest, TheShippedTableLoads) {
    RegisterProjectileTemplates();
    // The loaded weapons keep a pointer to this list. It is declared before the database so that
    // it is destroyed after it.
    EnemyGroup::EnemyList list;
    auto db = AbilityTableLoader::LoadFile("abilities.json", &list);
    const AbilityName weapons[] = {AbilityName::Plasma, AbilityName::MultiPlasma, AbilityName::Rocket,
                                   AbilityName::AstroMissle, AbilityName::BlackHole, AbilityName::Laser};
    for (AbilityName w : weapons) {
        // The lookup can return null, so the assertion stops the test here before the pointer is
        // used.
        AbilitySO* a = db->GetAbility(w);
        ASSERT_NE(a, nullptr) << ToString(w);
        EXPECT_TRUE(a->IsDamagableAbility());
        EXPECT_EQ(a->AbilityStat.size(), 5u);
        EXPECT_FALSE(a->RequirePart.empty());
        EXPECT_EQ(a->EnemyList, &list);
    }
    for (AbilitySO* a : db->AbilitiesSO) {
        EXPECT_EQ(a->AbilityStat.size(), 5u) << ToString(a->AbilityName);
        EXPECT_FALSE(a->VisibleName.empty());
        // A level-up card of a stat that nothing turns into a change would be a dud.
        for (AbilityName dud : {AbilityName::MovementSpeed, AbilityName::MoveSpeed, AbilityName::Damage, AbilityName::DropChance})
            EXPECT_NE(a->AbilityName, dud) << "offered at level-up but changes nothing";
    }
    EXPECT_NE(db->GetAbility(AbilityName::CollectItemRange), nullptr);
}

TEST_F(AbilityTableTest, AMalformedTableIsReportedInOneLine) {
    // With the templates registered, 'Nope' is rejected for its name and not because there are no
    // templates at all.
    RegisterProjectileTemplates();
    // Each text is paired with the start of its message. Positions in the path count from 0 while
    // levels count from 1, so a first row with level 2 is reported at AbilityStat[0] as expecting
    // level 1.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Abilities": [{"AbilityName": "Plasmo", "VisibleName": "x", "AbilityStat": []}]})",
         "t.json: Abilities[0].AbilityName: unknown name 'Plasmo'"},
        {R"({"Abilities": [{"AbilityName": "Plasma", "VisibleName": "x", "AbilityStat": [{"Level": 1, "Damage": 900, "FireRate": 1, "MoveSpeed": 1, "Stat": 0}]}]})",
         "t.json: Abilities[0].AbilityStat[0].Damage: 900 is outside 0 to 500"},
        {R"({"Abilities": [{"AbilityName": "Plasma", "VisibleName": "x", "AbilityStat": [], "AbilityPrefab": "Nope"}]})",
         "t.json: Abilities[0].AbilityPrefab: no projectile template named 'Nope'"},
        {R"({"Abilities": [{"AbilityName": "Laser", "VisibleName": "x", "AbilityStat": [{"Level": 2, "Damage": 1, "FireRate": 1, "MoveSpeed": 1, "Stat": 0}]}]})",
         "t.json: Abilities[0].AbilityStat[0].Level: expected level 1"},
        {R"({"Abilities": [{"AbilityName": "Laser", "VisibleName": "x", "AbilityStat": [], "RequirePart": ["Wing"]}]})",
         "t.json: Abilities[0].RequirePart[0]: unknown name 'Wing'"},
        {R"({"Abilities": [)", "t.json: not JSON"},
    };
    EnemyGroup::EnemyList list;
    for (auto [text, message] : cases) {
        try {
            AbilityTableLoader::FromJson(text, "t.json", &list);
            // Reached only when the loader throws nothing, which would mean that a broken table
            // was accepted.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const DataError& e) {
            std::string what = e.what();
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test. The message may go on after it, for example with a parser's own details
            // after "not JSON".
            EXPECT_EQ(what.rfind(message, 0), 0u) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace Korvane::Test
