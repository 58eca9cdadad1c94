// The ship: glides and the play-box clamp, hits only during a run, the loss, the collect
// range, owned upgrades at Start whatever the listener order, and the mount lookup.
#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "game/core/data/UpgradeData.h"
#include "game/gameplay/defense/DefenseSystem.h"
#include "game/gameplay/exp/EXPSystem.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/ShipParts.h"
#include "game/scenes/BuildGameplayShip.h"

namespace Korvane::Test {
namespace {

// Builds the default ship and plays it through the game states, recording the hit events and a
// copy of each state broadcast. StartMessage prepares the ship, Start opens the run and begins a
// glide of one second into play position, and Summary or MainMenu sends it back. Hits count from
// Start on, whereas the position clamp waits for the glide to complete, so IsGameStarted reports
// the clamp and not the run. A loss is a Summary that the ship itself broadcasts, which is why it
// can be counted from the recorded states.
class PlayerTest : public GameplayTest {
protected:
    Player* player = nullptr;
    int hits = 0;
    std::vector<GameStateData> states;
    static void Hit(PlayerTest& self) { ++self.hits; }
    static void State(PlayerTest& self, GameStateData& d) { self.states.push_back(d); }
    void SetUp() override {
        GameplayTest::SetUp();
        player = BuildShip(ShipLayout::Default());
        EventManager::OnPlayerTakeHit.Add(this, &Hit);
        EventManager::OnGameStateChanged.Add(this, &State);
    }
    void TearDown() override {
        // Both listeners must go before the base TearDown counts what is left on the bus.
        EventManager::OnPlayerTakeHit.Remove(this, &Hit);
        EventManager::OnGameStateChanged.Remove(this, &State);
        GameplayTest::TearDown();
    }
    eng::Vec3 Pos() const { return player->transform().Position(); }
    // Counts the recorded Summary states of type Lose, so a second broadcast of the same loss
    // would show as 2.
    int Losses() const {
        int n = 0;
        for (auto& s : states) n += s.GameState == GameState::Summary && s.SummaryType == SummaryType::Lose;
        return n;
    }
};

TEST_F(PlayerTest, GlidesIntoPlayAndIsClampedOnlyAfterTheGlide) {
    const ShipLayout layout = ShipLayout::Default();
    Broadcast(GameState::StartMessage);
    Broadcast(GameState::Start);
    // Half of the 60-frame glide; in-out sine is symmetric, so the ship is then midway between the
    // two positions.
    engine->StepFrames(30);
    EXPECT_FALSE(player->IsGameStarted());
    EXPECT_NEAR(Pos().y, (layout.MainMenuPosition.y + layout.PlayPosition.y) / 2.f, 0.05f) << "in-out sine, halfway";
    // Makes 61 frames in all, one more than the glide needs.
    engine->StepFrames(31);
    EXPECT_TRUE(player->IsGameStarted()) << "the clamp starts when the glide completes";
    EXPECT_EQ(Pos(), layout.PlayPosition);

    // Far outside the play box: x comes back to 2 and y to -5, while z keeps its 2.
    player->transform().SetPosition({5, -9, 2});
    engine->Step();
    EXPECT_EQ(Pos(), eng::Vec3(2, -5, 2));

    Broadcast(GameState::Summary, SummaryType::GiveUp);
    EXPECT_FALSE(player->IsGameStarted());
    engine->StepFrames(61);
    EXPECT_EQ(Pos(), layout.MainMenuPosition);
}

TEST_F(PlayerTest, AStateChangeDuringTheGlideIntoPlayCancelsIt) {
    // Give up at once: the glide into play position must not turn the clamp on afterwards.
    Broadcast(GameState::StartMessage);
    Broadcast(GameState::Start);
    engine->StepFrames(20);
    Broadcast(GameState::Summary, SummaryType::GiveUp);
    // Longer than what remained of either glide, so a glide into play that survived would have
    // completed by now and turned the clamp on.
    engine->StepFrames(90);
    EXPECT_FALSE(player->IsGameStarted());
    EXPECT_EQ(Pos(), ShipLayout::Default().MainMenuPosition) << "only the glide back ran to its end";
}

TEST_F(PlayerTest, StartMessageEndsTheGlideIntoPlayButNotTheGlideBack) {
    const ShipLayout layout = ShipLayout::Default();
    // Restart at once: the ship stops where it was and the clamp stays off.
    Broadcast(GameState::StartMessage);
    Broadcast(GameState::Start);
    engine->StepFrames(20);
    Broadcast(GameState::StartMessage);
    // Read right after the broadcast with no frame between, so any later movement shows as a
    // difference.
    const eng::Vec3 stopped = Pos();
    engine->StepFrames(90);
    EXPECT_FALSE(player->IsGameStarted());
    EXPECT_EQ(Pos(), stopped);

    // Battle pressed while the ship still glides back: it reaches the menu position.
    Broadcast(GameState::MainMenu);
    engine->StepFrames(20);
    Broadcast(GameState::StartMessage);
    // With the 20 frames before StartMessage this makes 65, enough for the full glide back.
    engine->StepFrames(45);
    EXPECT_EQ(Pos(), layout.MainMenuPosition);
}

TEST_F(PlayerTest, HitsCountOnlyDuringARunAndTheLossComesOnce) {
    Defense::DefenseSystem* d = player->DefenseSystem;
    Broadcast(GameState::StartMessage);
    EXPECT_FLOAT_EQ(d->CurrentHealth(), 100.f);
    EXPECT_FLOAT_EQ(d->CurrentShield(), 50.f);
    // Goes through the player, which lets no damage pass to the defense before Start.
    player->TakeDamage(30.f);
    EXPECT_FLOAT_EQ(d->CurrentShield(), 50.f) << "no hits before the run starts";
    EXPECT_EQ(hits, 0);

    Broadcast(GameState::Start);
    // No frame has run since Start, so the hit counts although the glide has not finished.
    player->TakeDamage(30.f);
    EXPECT_FLOAT_EQ(d->CurrentShield(), 20.f);
    EXPECT_EQ(hits, 1);
    eng::LogCapture log;
    // Far more than the 20 shield and 100 health left, so this one hit destroys the ship.
    player->TakeDamage(200.f);
    player->TakeDamage(200.f);  // a second hit in the same frame
    EXPECT_EQ(Losses(), 1);
    EXPECT_EQ(log.Count(eng::LogLevel::Info, "Player died!"), 1);

    // After the loss a late enemy shot meets a ship that is out of the run.
    player->TakeDamage(10.f);
    // Leaving for the menu does not bring the ship back into the run; the next hit must not add a
    // loss either.
    Broadcast(GameState::MainMenu);
    player->TakeDamage(10.f);
    EXPECT_EQ(Losses(), 1);
    Broadcast(GameState::StartMessage);
    EXPECT_FALSE(d->IsDestroyed()) << "the next run starts with a whole ship";
    EXPECT_FLOAT_EQ(d->CurrentHealth(), 100.f);
}

TEST_F(PlayerTest, InvincibleOrDestroyedDefenseStillRaisesTheHit) {
    Broadcast(GameState::StartMessage);
    Broadcast(GameState::Start);
    // A level-up makes the defense invincible for a while: the shield stays at 50, yet the hit
    // event is still raised.
    EventManager::OnPlayerLevelUpEvent();
    player->TakeDamage(30.f);
    EXPECT_FLOAT_EQ(player->DefenseSystem->CurrentShield(), 50.f);
    EXPECT_EQ(hits, 1);
}

TEST_F(PlayerTest, CollectRangeGrowsByEachPayloadAndResetsAtStartMessage) {
    Broadcast(GameState::StartMessage);
    EXPECT_FLOAT_EQ(player->CollectItemRange(), 1.5f);
    UpgradedAbility a{AbilityName::CollectItemRange, 0.1f}, b{AbilityName::CollectItemRange, 0.2f}, other{AbilityName::Shield, 5.f};
    EventManager::OnAbilityUpgradedEvent(a);
    EventManager::OnAbilityUpgradedEvent(b);
    EventManager::OnAbilityUpgradedEvent(other);
    // 1.5 + 0.1 + 0.2; the Shield payload of 5 must not leak into the range.
    EXPECT_FLOAT_EQ(player->CollectItemRange(), 1.8f);
    Broadcast(GameState::StartMessage);
    EXPECT_FLOAT_EQ(player->CollectItemRange(), 1.5f);
}

// Owned upgrades announcing their stats at Start, heard before or after the ship.
struct Announcer {
    UpgradeData rows[3];
    Announcer() {
        rows[0].AbilityName = AbilityName::HealthRechargeRate;
        rows[0].Stat = 0.5f;
        rows[1].AbilityName = AbilityName::Health;
        rows[1].Stat = 20.f;
        rows[2].AbilityName = AbilityName::Laser;  // any kind refills
        rows[2].Stat = 3.f;
    }
    void OnGameStateChanged(GameStateData& d) {
        if (d.GameState != GameState::Start) return;
        // Raised from inside the Start broadcast, so depending on listener order the ship hears
        // these stats before or after its own handling of Start. A reset at Start would wipe them
        // in the first case.
        for (UpgradeData& row : rows) EventManager::OnUnlockedUpgradeSentStatEvent(row);
    }
};

TEST_F(PlayerTest, OwnedUpgradesHoldForTheRunWhicheverListenerHearsStartFirst) {
    for (bool announcerFirst : {true, false}) {
        // Re-subscribe the ship so that the announcer stands before or after it.
        Announcer announcer;
        if (announcerFirst) {
            // Switching the ship off and on again renews its subscription and puts it behind the
            // announcer.
            player->gameObject()->SetActive(false);
            EventManager::OnGameStateChanged.Add(&announcer, &Announcer::OnGameStateChanged);
            player->gameObject()->SetActive(true);
        } else {
            // The ship is already subscribed here, so the announcer lands behind it.
            EventManager::OnGameStateChanged.Add(&announcer, &Announcer::OnGameStateChanged);
        }
        Broadcast(GameState::StartMessage);
        // Hits the defense directly, because the player ignores damage before Start. The 60 take
        // all 50 shield and 10 health, which gives the refill something to restore.
        player->DefenseSystem->TakeDamage(60.f);
        Broadcast(GameState::Start);
        Defense::DefenseSystem* d = player->DefenseSystem;
        EXPECT_FLOAT_EQ(d->BonusHealthRechargeRate(), 0.5f) << announcerFirst;
        EXPECT_FLOAT_EQ(d->MaxHealth(), 120.f) << announcerFirst;
        EXPECT_FLOAT_EQ(d->CurrentHealth(), 120.f) << "every owned upgrade refills";
        EXPECT_FLOAT_EQ(d->CurrentShield(), 50.f);
        // The announcer dies at the end of this pass, so the bus must let go of it first.
        EventManager::OnGameStateChanged.Remove(&announcer, &Announcer::OnGameStateChanged);
        Broadcast(GameState::Summary, SummaryType::GiveUp);
        EXPECT_FLOAT_EQ(d->BonusHealthRechargeRate(), 0.f);
    }
}

TEST_F(PlayerTest, TheFirstShipAndMountTableStayRegistered) {
    eng::Transform* booster = ShipParts::Instance()->GetPart(RequirePart::Booster);
    ASSERT_NE(booster, nullptr);
    EXPECT_EQ(booster->gameObject()->Name(), "Booster");
    EXPECT_EQ(ShipParts::Instance()->GetPart(RequirePart::FrontGunner_1)->gameObject()->Parent(), player->gameObject());

    Player* second = BuildShip(ShipLayout::Default());
    EXPECT_EQ(Player::Instance(), player);
    // A Ref tests false once its object has been destroyed.
    EXPECT_FALSE(eng::Ref<eng::GameObject>(second->gameObject())) << "a second ship destroys its own object";

    // A table with no mounts answers null instead of failing.
    ShipParts empty;
    EXPECT_EQ(empty.GetPart(RequirePart::UnderGunner), nullptr);
}

}  // namespace
}  // namespace Korvane::Test
