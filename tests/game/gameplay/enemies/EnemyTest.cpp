// The enemy base: pools and placement, the screen bounds, contacts, destruction and the
// one return to the pool per appearance, the targeting lock, way points and the plasma
// pattern.
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "engine/physics/Physics2D.h"
#include "game/gameplay/defense/DefenseSystem.h"
#include "game/gameplay/enemies/EnemyCruiser02.h"
#include "game/gameplay/enemies/EnemyPlasma.h"

namespace Korvane::Test {
namespace {

using EnemyGroup::EnemyName;

// Runs enemies through a whole appearance: out of the pool, in play, and back by leaving the
// screen, by destruction or at the end of the run. Define fills the database first, Take then
// brings an enemy out at a chosen place, and the engine is stepped. Outcomes are read from the
// enemy's own state, from the pool's counters and from the list of announced destructions. Pools
// hand the same object out again, so several tests take an enemy twice to see that nothing of its
// former appearance lingers.
TEST_F(EnemyTest, AnEnemyLeavesPlayJustOutsideTheScreenBounds) {
    Define({{EnemyName::ShipHeavyFighter}});
    // Positions are in pixels and WorldAt turns them into world units. The bounds come in pairs,
    // one row on the bound and one just past it; left and right lie 590 px either side of x = 540.
    struct Case {
        float x, y;
        bool stays;
    } cases[] = {
        {540.f, 30.f, true},     {540.f, 29.9f, false},  // the bottom bound sits 30 px above the edge
        {-50.f, 900.f, true},    {-50.1f, 900.f, false},
        {1130.f, 900.f, true},   {1130.1f, 900.f, false},
        {540.f, 3920.f, true},   {540.f, 3920.5f, false},  // room above the screen for enemies coming in
    };
    for (const Case& c : cases) {
        auto* enemy = Take(EnemyName::ShipHeavyFighter, WorldAt(c.x, c.y));
        Step();
        EXPECT_EQ(enemy->gameObject()->ActiveSelf(), c.stays) << c.x << ", " << c.y;
        EXPECT_EQ(SO(EnemyName::ShipHeavyFighter).IsOut(enemy->gameObject()), c.stays);
        // An enemy that left play is already back in its pool. Releasing just the ones that stayed
        // gives one return per appearance, which keeps RefusedReturns at 0 below.
        if (c.stays) SO(EnemyName::ShipHeavyFighter).ReleaseEnemy(enemy->gameObject());
    }
    EXPECT_TRUE(destroyed.empty()) << "leaving play is no destruction";
    EXPECT_EQ(SO(EnemyName::ShipHeavyFighter).Counts().RefusedReturns, 0u);
}

TEST_F(EnemyTest, TheGetStepInitialisesPlacesAndRegistersEveryTake) {
    // After the name, the numbers are health, shield and speed, as the checks below read them
    // back; a fourth, used in the contact test, is the damage dealt on contact.
    Define({{EnemyName::ShipBomber, 40.f, 10.f, 2.f}, {EnemyName::BomberGroup_1}});
    auto* enemy = SO(EnemyName::ShipBomber).GetEnemy()->GetComponent<EnemyGroup::Enemy>();
    const eng::Vec3 at = enemy->transform().Position();
    // The spawn x may fall anywhere in a range of 5 units, so it is checked against its ends,
    // while y is exact.
    EXPECT_GE(at.x, -2.5f);
    EXPECT_LE(at.x, 2.5f);
    EXPECT_EQ(at.y, 10.f);
    EXPECT_EQ(SO(EnemyName::ShipBomber).WorldSpawnPosition(), at);
    EXPECT_EQ(enemy->CurrentSpeed(), 2.f);
    EXPECT_EQ(enemy->Defense()->CurrentHealth(), 40.f);
    EXPECT_EQ(enemy->Defense()->CurrentShield(), 10.f);
    EXPECT_EQ(list->Count(), 1u);

    // Back in the pool and out again: the same object, registered once.
    SO(EnemyName::ShipBomber).ReleaseEnemy(enemy->gameObject());
    EXPECT_EQ(SO(EnemyName::ShipBomber).GetEnemy(), enemy->gameObject());
    EXPECT_EQ(list->Count(), 1u);

    // A formation object carries no Enemy and stands at (0, 10, 0).
    eng::GameObject* formation = SO(EnemyName::BomberGroup_1).GetEnemy();
    EXPECT_EQ(formation->GetComponent<EnemyGroup::Enemy>(), nullptr);
    EXPECT_EQ(formation->transform().Position(), eng::Vec3(0.f, 10.f, 0.f));
}

TEST_F(EnemyTest, TwoDefinitionsOfOneNameGiveOneEnemyEachAndANameWithoutDefinitionNone) {
    Define({{EnemyName::Asteroid}, {EnemyName::Asteroid}});
    // Both definitions answer to the one name and each has its own pool, so a single call takes
    // one enemy from either.
    database->SpawnEnemy(EnemyName::Asteroid);
    EXPECT_EQ(database->Enemies[0]->CountOut(), 1u);
    EXPECT_EQ(database->Enemies[1]->CountOut(), 1u);
    // No definition carries this name, so the call must add nothing: the active enemies stay at
    // the two asteroids.
    database->SpawnEnemy(EnemyName::ShipBoss);
    EXPECT_EQ(EnemyGroup::Enemy::Active().size(), 2u);

    EnemyGroup::EnemySO loose;  // not in the table: no pool
    EXPECT_EQ(loose.GetEnemy(), nullptr);
    // Nothing is asserted here; the call has to get by without a pool.
    loose.SpawnEnemies();
}

TEST_F(EnemyTest, AnOrdinaryEnemyDiesOnItsFirstContactWhileTheCruiserAndBossHitOnEveryNewOne) {
    // The single way point is the spot where the enemies are placed, and their speed is 0, so
    // cruiser and boss hold still and the probe alone makes and breaks the contacts.
    templates.Cruiser.WayPoints = {{0, 3, 0}};
    templates.Boss.WayPoints = {{0, 3, 0}};
    Define({{EnemyName::ShipFighter3, 25.f, 0.f, 0.f, 18.f},
            {EnemyName::ShipCruiser02, 500.f, 0.f, 0.f, 25.f},
            {EnemyName::ShipBoss, 500.f, 0.f, 0.f, 40.f}});
    struct Case {
        EnemyName name;
        float damage;
        bool survives;
    } cases[] = {{EnemyName::ShipFighter3, 18.f, false}, {EnemyName::ShipCruiser02, 25.f, true},
                 {EnemyName::ShipBoss, 40.f, true}};
    for (const Case& c : cases) {
        destroyed.clear();
        auto* enemy = Take(c.name, {0.f, 3.f, 0.f});
        DamageProbe* probe = MakeProbe({5.f, 3.f, 0.f});
        // Each pass moves the probe in for one frame and out for one, so the second pass is a new
        // contact and not a lasting one. The fighter died in the first pass, so it deals 18 once,
        // while the cruiser deals 25 twice.
        for (int touch = 0; touch < 2; ++touch) {
            probe->transform().SetPosition({0.f, 3.f, 0.f});
            Step();
            probe->transform().SetPosition({5.f, 3.f, 0.f});
            Step();
        }
        const std::vector<float> expected =
            c.survives ? std::vector<float>{c.damage, c.damage} : std::vector<float>{c.damage};
        EXPECT_EQ(probe->Hits, expected) << ToString(c.name);
        EXPECT_EQ(enemy->IsDestroyed, !c.survives);
        EXPECT_EQ(destroyed.size(), c.survives ? 0u : 1u);
        eng::Destroy(probe->gameObject());
        SO(c.name).ReleaseEnemy(enemy->gameObject());
    }
}

TEST_F(EnemyTest, DestructionHidesTheEnemyAnnouncesItOnceAndReturnsItTwoSecondsLater) {
    Define({{EnemyName::ShipBomber, 30.f}});
    auto* enemy = Take(EnemyName::ShipBomber, {0.f, 2.f, 0.f});
    auto* collider = enemy->GetComponent<eng::BoxCollider2D>();
    // Damage equal to the full health is enough: 30 - 30 leaves 0 and the enemy is destroyed
    // within this call, before another frame runs.
    enemy->Defense()->TakeDamage(30.f);
    EXPECT_TRUE(enemy->IsDestroyed);
    EXPECT_FALSE(collider->Enabled());
    EXPECT_FALSE(enemy->_spriteRenderer->Enabled());
    EXPECT_FALSE(enemy->_boosters->ActiveSelf());
    EXPECT_FALSE(enemy->_canvasTransform->gameObject()->ActiveSelf());
    EXPECT_TRUE(enemy->_destroyVFX->ActiveSelf());
    EXPECT_EQ(destroyed, std::vector<EnemyName>{EnemyName::ShipBomber});

    // A contact death afterwards (the defense's own die action) changes nothing.
    enemy->Defense()->Die();
    EXPECT_EQ(destroyed.size(), 1u);

    // The two checks fall 1.9 s and 2.1 s after the destruction. Until the return the object must
    // stay active, since its destroy effect is still showing.
    StepSeconds(1.9);
    EXPECT_TRUE(enemy->gameObject()->ActiveSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(enemy->gameObject()->ActiveSelf());
    EXPECT_EQ(SO(EnemyName::ShipBomber).Counts().Returned, 1u);

    // The next appearance shows it whole again.
    auto* again = Take(EnemyName::ShipBomber, {0.f, 2.f, 0.f});
    // The pool hands out the very object that was hidden above, so taking it must undo the
    // destruction: collider on, effect off, health back to 30.
    EXPECT_EQ(again, enemy);
    EXPECT_FALSE(again->IsDestroyed);
    EXPECT_TRUE(collider->Enabled());
    EXPECT_FALSE(again->_destroyVFX->ActiveSelf());
    EXPECT_EQ(again->Defense()->CurrentHealth(), 30.f);
}

TEST_F(EnemyTest, SummaryReturnsEveryActiveEnemyOnceAndNoPendingStepActsOnItsNextAppearance) {
    Define({{EnemyName::ShipBomber}, {EnemyName::Asteroid}});
    auto* dying = Take(EnemyName::ShipBomber, {0.f, 2.f, 0.f});
    auto* alive = Take(EnemyName::Asteroid, {1.f, 2.f, 0.f});
    dying->Defense()->TakeDamage(1000.f);  // "DelayDie" due in 2 s
    StepSeconds(0.2);
    alive->SetTargeted(true);  // "RecoverTargetStatus" due in 0.5 s
    StepSeconds(0.8);
    // This comes 1 s after the bomber's destruction, so its delayed return is still 1 s away when
    // Summary sends both enemies back.
    Broadcast(GameState::Summary, SummaryType::Lose);
    EXPECT_FALSE(dying->gameObject()->ActiveSelf());
    EXPECT_FALSE(alive->gameObject()->ActiveSelf());

    // Both come straight back (last returned, first out) and live on past the old calls.
    auto* bomber = Take(EnemyName::ShipBomber, {0.f, 2.f, 0.f});
    auto* rock = Take(EnemyName::Asteroid, {1.f, 2.f, 0.f});
    ASSERT_EQ(bomber, dying);
    ASSERT_EQ(rock, alive);
    rock->SetTargeted(true);
    StepSeconds(0.3);
    EXPECT_TRUE(rock->IsTargeted) << "a stale lock release cut the new lock short";
    // Brings the new appearance to 1.8 s and the first destruction to 2.8 s. The old return was
    // due at 2 s, so it would have struck inside this span.
    StepSeconds(1.5);
    EXPECT_TRUE(bomber->gameObject()->ActiveSelf()) << "a stale DelayDie returned the new appearance";
    for (const auto& def : database->Enemies) {
        // One return per definition: the one made by Summary. The second appearances are still
        // out.
        EXPECT_EQ(def->Counts().Returned, 1u);
        EXPECT_EQ(def->Counts().RefusedReturns, 0u);
    }
}

TEST_F(EnemyTest, AContactThatEndsTheRunLeavesTheReturnedEnemyAlone) {
    Define({{EnemyName::ShipHeavyFighter}});
    auto* enemy = Take(EnemyName::ShipHeavyFighter, {0.f, 2.f, 0.f});
    DamageProbe* probe = MakeProbe({0.f, 2.f, 0.f});
    probe->LoseOnHit = true;  // the blow destroys the ship: Summary returns every enemy
    // Summary is raised from inside the probe's hit, so the enemy is back in its pool before its
    // own contact handling has finished. What remains of that handling must not destroy it.
    Step();
    ASSERT_EQ(probe->Hits.size(), 1u);
    EXPECT_FALSE(enemy->gameObject()->ActiveSelf());
    EXPECT_FALSE(enemy->IsDestroyed);
    EXPECT_TRUE(destroyed.empty()) << "a returned enemy dropped its loot after the run";
    // Longer than the 2 s a destroyed enemy waits for its return. A return scheduled by the
    // contact would show up here as a second or a refused one.
    StepSeconds(3.0);
    EXPECT_EQ(SO(EnemyName::ShipHeavyFighter).Counts().Returned, 1u);
    EXPECT_EQ(SO(EnemyName::ShipHeavyFighter).Counts().RefusedReturns, 0u);
    auto* again = Take(EnemyName::ShipHeavyFighter, {0.f, 2.f, 0.f});
    EXPECT_FALSE(again->_destroyVFX->ActiveSelf());
}

TEST_F(EnemyTest, ATargetLockHoldsHalfASecondAndIsNotExtended) {
    Define({{EnemyName::Asteroid}});
    auto* enemy = Take(EnemyName::Asteroid, {0.f, 2.f, 0.f});
    enemy->SetTargeted(true);
    StepSeconds(0.3);
    enemy->SetTargeted(true);
    EXPECT_TRUE(enemy->IsTargeted);
    // Now 0.55 s after the first lock and 0.25 s after the second call. Had that call restarted
    // the half second, the lock would hold until 0.8 s.
    StepSeconds(0.25);
    EXPECT_FALSE(enemy->IsTargeted);
}

TEST_F(EnemyTest, WayPointsAreFollowedInOrderAndAnEmptyRouteLogsItsError) {
    templates.Cruiser.WayPoints = {{0.f, 3.f, 0.f}, {1.f, 3.f, 0.f}};
    templates.Boss.WayPoints = {};
    Define({{EnemyName::ShipCruiser02, 500.f, 0.f, 3.f}, {EnemyName::ShipBoss, 500.f, 0.f, 3.f}});
    auto* cruiser = Take(EnemyName::ShipCruiser02, {0.f, 2.f, 0.f});
    Step(2);
    // The expected 0.05 is a single frame of movement at 3 units/s (3 / 60), although two frames
    // have run.
    EXPECT_NEAR(cruiser->transform().Position().y, 2.05f, 1e-3f) << "3 units/s towards the first point";
    std::vector<int> visited{cruiser->CurrentWayPointIndex()};
    // The first point is about 19 frames away and each leg between the points takes 20, so the
    // index changes near frames 19, 39 and 59. The next change would come near 79, after the
    // loop's end.
    for (int frame = 0; frame < 70; ++frame) {
        Step();
        if (cruiser->CurrentWayPointIndex() != visited.back()) visited.push_back(cruiser->CurrentWayPointIndex());
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 0, 1})) << "after the last point the route starts again";

    auto* boss = Take(EnemyName::ShipBoss, {0.f, 1.f, 0.f});
    // Cleared after the boss is taken, so the count covers just the next three frames, with one
    // error per frame. The cruiser is still flying but has a route and adds none.
    log->Clear();
    Step(3);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "Way Points is null or empty. Add new waypoint on inspector"), 3);
    EXPECT_EQ(boss->transform().Position(), eng::Vec3(0.f, 1.f, 0.f));
}

}  // namespace
}  // namespace Korvane::Test
