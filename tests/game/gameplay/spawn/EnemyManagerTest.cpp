// The spawner: the clock's minute and second, the windows of groups and rows, repeating
// rows, random counts, the hold while a special enemy lives, and formations.
#include <gtest/gtest.h>

#include "../enemies/EnemyFixture.h"
#include "game/core/state/GameManager.h"
#include "game/gameplay/spawn/EnemyManager.h"
#include "game/gameplay/spawn/GroupController.h"
#include "game/gameplay/spawn/SpawnList.h"

namespace Korvane::Test {
namespace {

using EnemyGroup::EnemyName;
using Spawn::GroupMember;

// Runs the spawner over a timeline of one group and counts what it takes from the enemy pools. Run
// builds the database, the timeline and the spawner, in that order, and broadcasts Start; Clock
// then stands in for the game's timer by raising its event with a chosen time. The spawner works
// in ticks about 0.2 s apart, so a step of 0.25 s covers one tick and 0.5 s covers two. Tests
// compare Taken before and after such steps.
class SpawnTest : public EnemyTest {
protected:
    std::unique_ptr<Spawn::SpawnList> timeline = std::make_unique<Spawn::SpawnList>();
    Spawn::EnemyManager* spawner = nullptr;

    void TearDown() override {
        // The spawner holds a raw pointer to the timeline, so the engine stops before the timeline
        // is freed.
        StopEngine();
        timeline.reset();
        EnemyTest::TearDown();
    }
    // The spawner over a timeline of one group, started as a run.
    void Run(float startMinute, float endMinute, std::vector<GroupMember> rows, std::vector<Def> defs = {}) {
        if (defs.empty()) defs = {{EnemyName::Asteroid}};
        templates.Cruiser.WayPoints = {{0.f, 3.f, 0.f}};
        Define(defs);
        timeline->Groups.push_back({startMinute, endMinute, std::move(rows)});
        eng::GameObject* obj = eng::GameObject::Create("Enemies");
        // Inactive until the database and the spawn list are set, so the spawner wakes with both
        // in place. Start is broadcast after that, when it can already be listening.
        obj->SetActive(false);
        spawner = obj->AddComponent<Spawn::EnemyManager>();
        spawner->_enemyDatabase = database.get();
        spawner->_spawnList = timeline.get();
        obj->SetActive(true);
        Broadcast(GameState::Start);
    }
    static GroupMember Row(EnemyName name, float from, float to, bool repeat = false, float cooldown = 1.f) {
        GroupMember m;
        m.Enemie = name;
        m.StartSecont = from;
        m.EndSecont = to;
        m.BetweenTwoTime = repeat;
        m.SpawnCooldown = cooldown;
        return m;
    }
    // A running total of objects handed out. It does not fall when an enemy returns, so a
    // difference of two readings is the number spawned between them.
    size_t Taken(EnemyName name) { return SO(name).Counts().Taken; }
    void Clock(float t) { GameManager::OnCurrentTimeChanged.Raise(t); }
};

TEST_F(SpawnTest, TheClockMapsOntoAMinuteAndASecond) {
    Run(0, 1, {});
    struct Case {
        float t, minute, second;
    } cases[] = {{0.f, 0, 0}, {59.9f, 0, 59}, {60.f, 1, 0}, {179.99f, 2, 59}, {600.f, 10, 0}};
    for (const Case& c : cases) {
        // The time splits into whole minutes and whole leftover seconds, both rounded down: 179.99
        // gives minute 2 and second 59, not 60.
        Clock(c.t);
        EXPECT_EQ(spawner->TimerMinute(), c.minute) << c.t;
        EXPECT_EQ(spawner->TimerSecond(), c.second) << c.t;
    }
}

TEST_F(SpawnTest, ARowSpawnsOnceAtTheFirstTickInsideBothWindows) {
    // Open at minute 2, second 10. 119 is 1:59, before the group; 129.9 is 2:09, before the row;
    // 130 and 130.9 are both 2:10, and the second must not spawn again.
    Run(2, 3, {Row(EnemyName::Asteroid, 10, 10)});
    struct Case {
        float t;
        size_t total;
    } cases[] = {{119.f, 0}, {129.9f, 0}, {130.f, 1}, {130.9f, 1}, {170.f, 1}, {180.f, 1}};
    for (const Case& c : cases) {
        Clock(c.t);
        StepSeconds(0.5);  // two ticks
        EXPECT_EQ(Taken(EnemyName::Asteroid), c.total) << c.t;
    }
    // The next Start unlocks the row again.
    Broadcast(GameState::Start);
    Clock(130.f);
    StepSeconds(0.3);
    EXPECT_EQ(Taken(EnemyName::Asteroid), 2u);
}

TEST_F(SpawnTest, ARepeatingRowSpawnsEveryCooldownPlusUpToATick) {
    Run(0, 1, {Row(EnemyName::Asteroid, 0, 59, true, 3.f)});
    std::vector<int> frames;
    // Nine seconds are frames 0 to 539. A fourth spawn would need three gaps of at least 180
    // frames, 540 in all, so three is the most that fits.
    for (int f = 0; f < 60 * 9; ++f) {
        const size_t before = Taken(EnemyName::Asteroid);
        Step();
        if (Taken(EnemyName::Asteroid) > before) frames.push_back(f);
    }
    ASSERT_EQ(frames.size(), 3u);
    for (size_t i = 1; i < frames.size(); ++i) {
        EXPECT_GE(frames[i] - frames[i - 1], 180);
        // The cooldown of 3 s is 180 frames, and the row then waits for the next tick, at most 13
        // frames more.
        EXPECT_LE(frames[i] - frames[i - 1], 180 + 13);
    }
}

TEST_F(SpawnTest, ARandomCountStaysBelowItsUpperEndAndAtLeastOne) {
    // The upper end is exclusive and the result never drops below one: 4 gives 1 to 3, while 1, 0
    // and -3 give 1.
    struct Case {
        int howMany;
        size_t low, high;
    } cases[] = {{4, 1, 3}, {1, 1, 1}, {0, 1, 1}, {-3, 1, 1}};
    Run(0, 1, {});
    for (const Case& c : cases) {
        size_t seenLow = 100, seenHigh = 0;
        // Forty draws make it all but certain that both ends of 1 to 3 turn up: if the draws are
        // even, one of the three values stays away with a chance of (2/3)^40, about one in eleven
        // million.
        for (int i = 0; i < 40; ++i) {
            // A row that does not repeat locks after spawning, so each pass puts a new one in its
            // place. The 0.25 s below gives it one tick.
            timeline->Groups[0].GroupMember = {Row(EnemyName::Asteroid, 0, 59)};
            timeline->Groups[0].GroupMember[0].CanCreateMultiple = true;
            timeline->Groups[0].GroupMember[0].HowManyToCreate = c.howMany;
            const size_t before = Taken(EnemyName::Asteroid);
            StepSeconds(0.25);
            const size_t made = Taken(EnemyName::Asteroid) - before;
            seenLow = std::min(seenLow, made);
            seenHigh = std::max(seenHigh, made);
        }
        EXPECT_EQ(seenLow, c.low) << c.howMany;
        EXPECT_EQ(seenHigh, c.high) << c.howMany;
    }
}

TEST_F(SpawnTest, NothingSpawnsWhileASpecialEnemyLivesAndRepeatingRowsResumeAtOnceAfter) {
    Run(0, 1, {Row(EnemyName::ShipCruiser02, 0, 0), Row(EnemyName::Asteroid, 0, 59, true, 1.f)},
        {{EnemyName::ShipCruiser02, 500.f}, {EnemyName::Asteroid}});
    StepSeconds(0.25);
    ASSERT_EQ(Taken(EnemyName::ShipCruiser02), 1u);
    ASSERT_TRUE(spawner->IsHeld());
    // Read once the hold has begun, so the result does not depend on whether a rock came out in
    // the same tick as the cruiser.
    const size_t rocks = Taken(EnemyName::Asteroid);
    StepSeconds(5.0);
    EXPECT_EQ(Taken(EnemyName::Asteroid), rocks) << "the spawner stands still";

    EnemyGroup::Enemy* cruiser = EnemyGroup::Enemy::Active()[0];
    // The hold must end with the destruction itself, as checked in the next line without a step
    // between, and not with the return to the pool two seconds later.
    cruiser->Defense()->TakeDamage(10000.f);
    EXPECT_FALSE(spawner->IsHeld());
    StepSeconds(0.22);  // the first tick after the hold: the row unlocked meanwhile
    EXPECT_EQ(Taken(EnemyName::Asteroid), rocks + 1);
}

TEST_F(SpawnTest, AtTheStoppedClockTheSpawnerKeepsTickingAtMinuteTenSecondZero) {
    Run(10, 11, {Row(EnemyName::Asteroid, 0, 0, true, 1.f)});
    // 600 s is minute 10, second 0, and the clock is not raised again. The row's window of second
    // 0 therefore stays open and the cooldown alone spaces the spawns.
    Clock(600.f);
    // Gaps are 1 s plus up to a tick, so three spawns fit into 3.1 s and the fourth falls due
    // later.
    StepSeconds(3.1);
    EXPECT_EQ(Taken(EnemyName::Asteroid), 3u);
    // Any other state stops it.
    Broadcast(GameState::Summary, SummaryType::Lose);
    EXPECT_FALSE(spawner->IsSpawning());
    StepSeconds(2.0);
    EXPECT_EQ(Taken(EnemyName::Asteroid), 3u);
}

TEST_F(SpawnTest, AFormationPlacesOneMemberPerPointAndReturnsFiveSecondsLater) {
    // A formation names itself, the enemy it is made of and one offset per member. The offsets add
    // to the formation's place at (0, 10, 0), so {0, -0.5} puts a bomber at y = 9.5.
    EnemyTemplateData::Formation vee{EnemyName::BomberGroup_2, EnemyName::ShipBomber, {{-1.f, 0.f}, {0.f, -0.5f}, {1.f, 0.f}}};
    EnemyTemplateData::Formation orphan{EnemyName::FighterGroup_1, EnemyName::ShipFighter3, {{0.f, 0.f}, {1.f, 0.f}}};
    templates.Formations = {vee, orphan};
    // The fighters have no definition, so the second formation's members have no pool.
    Run(0, 1, {Row(EnemyName::BomberGroup_2, 0, 0), Row(EnemyName::FighterGroup_1, 0, 0)},
        {{EnemyName::ShipBomber}, {EnemyName::BomberGroup_2}, {EnemyName::FighterGroup_1}});
    StepSeconds(0.25);
    ASSERT_EQ(Taken(EnemyName::ShipBomber), 3u);
    std::vector<eng::Vec3> at;
    for (EnemyGroup::Enemy* e : EnemyGroup::Enemy::Active()) at.push_back(e->transform().Position());
    // Sorted by x so that the check does not depend on the order of the active list.
    std::sort(at.begin(), at.end(), [](eng::Vec3 a, eng::Vec3 b) { return a.x < b.x; });
    EXPECT_EQ(at, (std::vector<eng::Vec3>{{-1.f, 10.f, 0.f}, {0.f, 9.5f, 0.f}, {1.f, 10.f, 0.f}}));
    EXPECT_EQ(SO(EnemyName::FighterGroup_1).CountOut(), 1u);

    // Now 4.85 s after Start, less than 5 s since the formations came out; the next half second
    // takes them past it.
    StepSeconds(4.6);
    EXPECT_EQ(SO(EnemyName::BomberGroup_2).CountOut(), 1u);
    StepSeconds(0.5);
    EXPECT_EQ(SO(EnemyName::BomberGroup_2).CountOut(), 0u);
    EXPECT_EQ(SO(EnemyName::FighterGroup_1).CountOut(), 0u) << "a formation without members still returns";
    EXPECT_EQ(SO(EnemyName::ShipBomber).CountOut(), 3u) << "the members live on";
}

}  // namespace
}  // namespace Korvane::Test
