// The enemy kinds: the bomber's one shot, the fighter's chase and dash, the asteroid's
// size, the cruiser's salvos and its hold on the clock, and the boss's patterns and win.
#include <gtest/gtest.h>

#include <cmath>

#include "EnemyFixture.h"
#include "game/gameplay/enemies/EnemyAsteroid.h"
#include "game/gameplay/enemies/EnemyBomber.h"
#include "game/gameplay/enemies/EnemyBoss.h"
#include "game/gameplay/enemies/EnemyCruiser02.h"
#include "game/gameplay/enemies/EnemyFighter3.h"
#include "game/gameplay/enemies/EnemyMissile.h"
#include "game/gameplay/enemies/EnemyPlasma.h"

namespace Korvane::Test {
namespace {

using EnemyGroup::EnemyName;

TEST_F(EnemyTest, ABomberFiresOnceAtTheEdgeOfItsRangeAimedAtTheShip) {
    // The move speed of 0 keeps the bomber where the test puts it, so the distance is set by
    // position alone; the last value is the detect range of 6.
    Define({{EnemyName::ShipBomber, 40.f, 0.f, 0.f, 20.f, 6.f}});
    // The ship is at (0, -3): 6.01 units away holds fire, 6 fires.
    auto* bomber = Take(EnemyName::ShipBomber, {0.f, 3.01f, 0.f});
    Step();
    EXPECT_TRUE(EnemyPlasma::Live().empty());
    // Exactly 6 units away counts as in range, so the bound is inclusive.
    bomber->transform().SetPosition({0.f, 3.f, 0.f});
    Step();
    ASSERT_EQ(EnemyPlasma::Live().size(), 1u);
    const EnemyPlasma* shot = EnemyPlasma::Live()[0];
    EXPECT_NEAR(shot->transform().Up().x, 0.f, 1e-4f);
    EXPECT_NEAR(shot->transform().Up().y, -1.f, 1e-4f) << "its up axis points at the ship";

    // Away and back again: still one shot in this appearance.
    bomber->transform().SetPosition({0.f, 4.f, 0.f});
    // The distances are now 7 and then 5, so the ship leaves the range and enters it again without
    // a second shot.
    Step();
    bomber->transform().SetPosition({0.f, 2.f, 0.f});
    Step();
    EXPECT_EQ(EnemyPlasma::Live().size(), 1u);
}

TEST_F(EnemyTest, AFighterChasesUntilCloserThanFiveThenDashesStraightThroughWhereTheShipWas) {
    Define({{EnemyName::ShipFighter3, 25.f, 0.f, 6.f}});
    struct Case {
        float distance;
        bool dashes;
    } cases[] = {{5.f, false}, {4.99f, true}};
    // The bound is strict: at exactly 5 units the fighter keeps chasing, at 4.99 it dashes.
    for (const Case& c : cases) {
        auto* fighter = Take<EnemyFighter3>(EnemyName::ShipFighter3, {0.f, -3.f + c.distance, 0.f});
        Step();
        EXPECT_EQ(fighter->IsPlayerInSight(), c.dashes) << c.distance;
        // Each fighter goes back before the next is taken, so every case starts from a new
        // appearance.
        SO(EnemyName::ShipFighter3).ReleaseEnemy(fighter->gameObject());
    }

    auto* fighter = Take<EnemyFighter3>(EnemyName::ShipFighter3, {0.f, 1.f, 0.f});
    Step(12);  // 4 units above the ship: in sight at once, the dash runs down
    ASSERT_TRUE(fighter->IsPlayerInSight());
    player->transform().SetPosition({2.f, -3.f, 0.f});  // the ship moves away: no turn
    // Taken after the ship has moved but before the next frame, so a turn towards x = 2 would show
    // up as a change.
    const float x = fighter->transform().Position().x;
    Step(10);
    EXPECT_NEAR(fighter->transform().Position().x, x, 1e-4f);
    // The fighter began at y = 1, so this proves it kept moving; one that had merely stopped would
    // also pass the x check.
    EXPECT_LT(fighter->transform().Position().y, 0.f);
}

TEST_F(EnemyTest, AnAsteroidGetsAFreshSizeAndSpinAtEveryAppearance) {
    Define({{EnemyName::Asteroid}});
    // Releasing and taking again lets an object be reused, which exposes a scale multiplied onto
    // its previous value: a factor of 1.2 would pass 1.6 at the third appearance (1.728). No frame
    // is stepped, so size and spin must be set by the time the object is handed out.
    for (int i = 0; i < 20; ++i) {
        auto* rock = Take<EnemyGroup::EnemyAsteroid>(EnemyName::Asteroid, {0.f, 2.f, 0.f});
        const float scale = rock->transform().LocalScale().x;
        EXPECT_GE(scale, 0.8f);
        EXPECT_LE(scale, 1.6f) << "the size grew over appearances";
        EXPECT_GE(rock->RandomZRotation(), 150.f);
        EXPECT_LE(rock->RandomZRotation(), 360.f);
        SO(EnemyName::Asteroid).ReleaseEnemy(rock->gameObject());
    }
}

TEST_F(EnemyTest, TheCruiserHoldsTheClockWhileItLivesAndLetsGoWhenDestroyedOrWhenItLeavesPlay) {
    // Templates have to be filled in before Define, which attaches them to the definitions. A
    // single waypoint at the starting place gives the first cruiser nowhere else to go.
    templates.Cruiser.WayPoints = {{0.f, 3.f, 0.f}};
    templates.Cruiser.Gunners = {{-0.5f, 2.5f, 180.f}, {0.5f, 2.5f, 180.f}};
    Define({{EnemyName::ShipCruiser02, 500.f}});

    // Two at once: the first destruction releases the hold while the second lives.
    auto* first = Take<EnemyCruiser02>(EnemyName::ShipCruiser02, {0.f, 3.f, 0.f});
    auto* second = Take<EnemyCruiser02>(EnemyName::ShipCruiser02, {1.f, 3.f, 0.f});
    // No frame has run yet: the announcement is made while the cruiser is being taken.
    EXPECT_EQ(specials, (std::vector<SpecialEnemyAction>{SpecialEnemyAction::Spawned, SpecialEnemyAction::Spawned}));
    // The damage exceeds the health of 500, and the event arrives within this call, without a
    // step.
    first->Defense()->TakeDamage(1000.f);
    EXPECT_EQ(specials.back(), SpecialEnemyAction::Destroyed);
    EXPECT_EQ(specials.size(), 3u);

    // The second leaves play alive (below the screen): it lets the clock go all the same.
    second->transform().SetPosition({0.f, -6.f, 0.f});
    Step();
    EXPECT_FALSE(second->gameObject()->ActiveSelf());
    EXPECT_EQ(specials.size(), 4u);
    EXPECT_EQ(specials.back(), SpecialEnemyAction::Destroyed);

    // Returned at Summary, a cruiser sends nothing: the next Start clears the hold.
    auto* third = Take<EnemyCruiser02>(EnemyName::ShipCruiser02, {0.f, 3.f, 0.f});
    ASSERT_NE(third, nullptr);
    Broadcast(GameState::Summary, SummaryType::Lose);
    // The fifth entry is the third cruiser's own Spawned; a Destroyed sent on the return would
    // make six.
    EXPECT_EQ(specials.size(), 5u);
}

TEST_F(EnemyTest, TheCruiserFiresASalvoFromEachMuzzleAfterItsFireRateHasAccumulated) {
    templates.Cruiser.WayPoints = {{0.f, 3.f, 0.f}};
    templates.Cruiser.Gunners = {{-0.5f, -0.5f, 180.f}, {0.5f, -0.5f, 180.f}};
    // The one value sets two times: the first missile comes after 2 seconds, and the muzzles
    // follow each other 1 / 2 = 0.5 seconds apart.
    templates.Cruiser.FireRate = 2.f;
    // Slow missiles remain in play, so the live count equals the number launched.
    templates.MissileSpeed = 0.1f;
    Define({{EnemyName::ShipCruiser02, 500.f}});
    auto* cruiser = Take<EnemyCruiser02>(EnemyName::ShipCruiser02, {0.f, 3.f, 0.f});
    // This is 117 frames, and the next 0.1 seconds add 6, so the two checks bracket the launch at
    // 2 seconds.
    StepSeconds(1.95);
    EXPECT_TRUE(EnemyMissile::Live().empty());
    StepSeconds(0.1);
    EXPECT_EQ(EnemyMissile::Live().size(), 1u);
    EXPECT_TRUE(cruiser->IsFire());
    StepSeconds(0.5);  // 1 / fire rate later, the second muzzle
    EXPECT_EQ(EnemyMissile::Live().size(), 2u);
    StepSeconds(0.5);
    // At 3.05 seconds the gap after the last muzzle has passed too; the salvo ends after that gap,
    // not at its last launch.
    EXPECT_FALSE(cruiser->IsFire());
}

class BossTest : public EnemyTest {
protected:
    EnemyGroup::EnemyBoss* boss = nullptr;
    // Fills the templates first, then defines the boss and takes it, so a test changes other
    // template values, such as the missile speed, before calling this. The missile rate is the
    // number of seconds before a salvo begins.
    void SetUpBoss(std::vector<eng::Vec3> route, eng::Vec3 at, float speed = 1.f, float missileRate = 2.f) {
        templates.Boss.WayPoints = std::move(route);
        // The tests count on these sizes: three gunners make a salvo of three missiles, and two
        // weapons make two zero-point shots.
        templates.Boss.Gunners = {{-1.f, -1.f, 180.f}, {0.f, -1.f, 180.f}, {1.f, -1.f, 180.f}};
        templates.Boss.Weapons = {{-0.5f, -1.f, 170.f}, {0.5f, -1.f, 190.f}};
        templates.Boss.MissileFireRate = missileRate;
        templates.Boss.PlasmaAttackFireTime = 10.f;
        Define({{EnemyName::ShipBoss, 5000.f, 0.f, speed}});
        boss = Take<EnemyGroup::EnemyBoss>(EnemyName::ShipBoss, at);
    }
};

TEST_F(BossTest, ASalvoLaunchesHalfASecondApartAndTheNextAccumulatesFromItsEnd) {
    templates.MissileSpeed = 0.1f;  // slow enough to count them in flight
    SetUpBoss({{0.f, 3.f, 0.f}}, {0.f, 3.f, 0.f});
    StepSeconds(1.95);
    EXPECT_EQ(EnemyMissile::Live().size(), 0u);
    StepSeconds(0.1);
    EXPECT_EQ(EnemyMissile::Live().size(), 1u);  // at 2 s: the first muzzle
    StepSeconds(0.5);
    EXPECT_EQ(EnemyMissile::Live().size(), 2u);
    StepSeconds(0.5);
    EXPECT_EQ(EnemyMissile::Live().size(), 3u);
    StepSeconds(0.5);
    EXPECT_FALSE(boss->IsUsingMissile());  // 1.5 s after it began
    // Only the time since the salvo ended at about 3.5 seconds has accumulated; had it also run
    // during the salvo, the value would be about 1.5.
    EXPECT_LT(boss->NextMissileAttack(), 0.05f);
}

TEST_F(BossTest, TheZeroPointAttackWaitsForAFreeFrameAtTheOriginAndBlocksTheOtherPatterns) {
    // The route crosses the origin during the first salvo, then turns back to it.
    SetUpBoss({{0.f, 0.f, 0.f}, {0.f, 1.f, 0.f}}, {0.f, 2.5f, 0.f}, 1.f);
    // At speed 1 the boss covers the 2.5 units to the origin in 2.5 seconds, while the salvo runs
    // from 2 to 3.5 seconds, so it passes the origin in the middle of it.
    StepSeconds(2.6);
    EXPECT_TRUE(boss->IsUsingMissile());
    EXPECT_FALSE(boss->IsUsingZeroAttack()) << "no zero-point attack during a salvo";
    // Stepping stops at the first frame in which the attack runs, so the checks below see its
    // beginning. The limit of 600 frames is 10 seconds.
    ASSERT_TRUE(engine->StepUntil([&] { return boss->IsUsingZeroAttack(); }, 600));
    EXPECT_LE(boss->transform().Position().Length(), 0.1f);
    EXPECT_TRUE(boss->_warningSign->gameObject()->ActiveSelf());
    EXPECT_EQ(boss->CurrentSpeed(), 0.f) << "it stands still on its route";
    // Earlier shots may still be in flight, so the count is taken relative to this moment.
    const size_t before = EnemyPlasma::Live().size();
    StepSeconds(1.05);
    EXPECT_EQ(EnemyPlasma::Live().size(), before + 2) << "one shot per zero-point muzzle";
    // About 3 seconds into the attack the warning is gone and the boss moves again, yet the attack
    // itself still blocks the others, as the checks below show.
    StepSeconds(2.0);
    EXPECT_FALSE(boss->_warningSign->gameObject()->ActiveSelf());
    EXPECT_EQ(boss->CurrentSpeed(), 1.f);
    const float missiles = boss->NextMissileAttack();
    // Unblocked, 5 seconds would be more than enough for another salvo at a rate of 2. The exact
    // comparison is valid because the value must not be touched at all.
    StepSeconds(5.0);
    EXPECT_TRUE(boss->IsUsingZeroAttack());
    EXPECT_EQ(boss->NextMissileAttack(), missiles) << "nothing accumulates while it runs";
}

TEST_F(BossTest, ItsDeathAnnouncesOneWinASecondLaterEvenDuringTheZeroPointWait) {
    SetUpBoss({{0.f, 0.f, 0.f}}, {0.f, 0.f, 0.f});
    // The boss starts on the origin, which is also its only waypoint, so one frame is enough to
    // begin the attack.
    Step();
    ASSERT_TRUE(boss->IsUsingZeroAttack());
    boss->Defense()->TakeDamage(10000.f);
    // Clears the Spawned entry and whatever the blow itself sent, so the Destroyed expected below
    // has to come during the steps that follow.
    specials.clear();
    states.clear();
    StepSeconds(0.95);
    EXPECT_TRUE(states.empty());
    StepSeconds(0.1);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].GameState, GameState::Summary);
    EXPECT_EQ(states[0].SummaryType, SummaryType::Win);
    EXPECT_EQ(specials, std::vector<SpecialEnemyAction>{SpecialEnemyAction::Destroyed});
    EXPECT_FALSE(boss->gameObject()->ActiveSelf()) << "the win's Summary returned it";
    // Runs on well past the win, so that a wait left over from the attack or the death would show
    // up as a second outcome.
    StepSeconds(3.0);
    EXPECT_EQ(states.size(), 1u);
    // The Summary and the boss's own death could both try to return it; exactly one return and no
    // refused one means only one of them did.
    EXPECT_EQ(SO(EnemyName::ShipBoss).Counts().Returned, 1u);
    EXPECT_EQ(SO(EnemyName::ShipBoss).Counts().RefusedReturns, 0u);
}

TEST_F(BossTest, ALossInTheSecondAfterItsDeathIsTheRunsOnlyOutcome) {
    SetUpBoss({{0.f, 3.f, 0.f}}, {0.f, 3.f, 0.f});
    boss->Defense()->TakeDamage(10000.f);
    // Half of the one-second delay has passed, so the win is still pending when the loss arrives.
    StepSeconds(0.5);
    Broadcast(GameState::Summary, SummaryType::Lose);
    StepSeconds(2.0);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].SummaryType, SummaryType::Lose);
}

TEST_F(BossTest, ThePlasmaPatternAimsThreeShotsASecondApartOnceTenSecondsAccumulated) {
    // With a missile rate of 1000 seconds, no salvo begins within the 13 seconds of this test.
    SetUpBoss({{0.f, 3.f, 0.f}}, {0.f, 3.f, 0.f}, 1.f, 1000.f);  // no salvo gets in the way
    std::vector<float> times;
    eng::Vec3 firstAim;
    size_t seen = 0;
    // 13 seconds cover the shots expected at 10, 11 and 12 seconds and leave one more in which a
    // fourth would be noticed.
    for (int frame = 0; frame < 60 * 13; ++frame) {
        Step();
        if (EnemyPlasma::Live().size() > seen) {
            if (times.empty()) firstAim = EnemyPlasma::Live().back()->transform().Up();
            // The frame has already been stepped, hence the + 1: index 599 stands for 600 / 60 =
            // 10 seconds.
            times.push_back(float(frame + 1) / 60.f);
        }
        // Updated in every frame, also when the count falls, so a shot that leaves play does not
        // hide a later launch.
        seen = EnemyPlasma::Live().size();
    }
    ASSERT_EQ(times.size(), 3u);
    // The tolerance is slightly more than one frame of 1/60 second.
    EXPECT_NEAR(times[0], 10.f, 0.02f);
    EXPECT_NEAR(times[1] - times[0], 1.f, 0.02f);
    EXPECT_NEAR(times[2] - times[1], 1.f, 0.02f);
    // Computed after the loop, which is valid because the boss starts on its only waypoint and the
    // test never moves the ship: from (0, 3) to (0, -3) the direction is (0, -1).
    const eng::Vec3 toShip = (player->transform().Position() - boss->transform().Position()).Normalized();
    EXPECT_NEAR(firstAim.x, toShip.x, 1e-3f);
    EXPECT_NEAR(firstAim.y, toShip.y, 1e-3f);
}

}  // namespace
}  // namespace Korvane::Test
