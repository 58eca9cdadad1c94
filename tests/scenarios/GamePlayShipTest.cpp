// The ship in the game scene: built with its mounts, weapons and pickups, it waits at the
// menu position, and a run from StartMessage fires the start weapon with the table's
// abilities.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Prefs.h"
#include "game/gameplay/defense/DefenseSystem.h"
#include "game/gameplay/enemies/Enemy.h"
#include "game/gameplay/exp/ItemManager.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/ShipParts.h"
#include "game/gameplay/weapons/AbilityManager.h"
#include "game/gameplay/weapons/AbilitySO.h"
#include "game/gameplay/weapons/AbilitySODatabase.h"
#include "game/gameplay/weapons/WeaponSystem.h"
#include "game/scenes/BuildGameplayShip.h"
#include "game/scenes/GameplayAssets.h"
#include "support/GameHarness.h"

namespace Korvane::Test {
namespace {

// A target that does nothing of its own: the empty start and update keep it where the test puts
// it. The name it reports is there because the base class asks for one.
class Dummy : public EnemyGroup::Enemy {
public:
    EnemyGroup::EnemyName EnemyName() const override { return EnemyGroup::EnemyName::Asteroid; }
    void BaseStart() override {}
    void BaseUpdate() override {}
};

// Follows the start weapon through a run: at level 1 when play starts, firing at a target within a
// second, and with no shot left active after the run is given up.
TEST(GamePlayShip, TheSceneBuildsTheShipAndARunFiresTheStartWeapon) {
    Testing::GameHarness game;
    ASSERT_TRUE(game.RunUntilMainMenu()) << game.LoadError();
    Player* player = Player::Instance();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(ShipParts::Instance(), nullptr);
    auto* abilities = WeaponSystem::AbilityManager::Instance();
    ASSERT_NE(abilities, nullptr);
    ASSERT_NE(abilities->AbilitySODatabase, nullptr);
    EXPECT_EQ(abilities->AbilitySODatabase->AbilitiesSO.size(), 14u) << "six weapons and the eight stats a level-up changes";
    EXPECT_EQ(abilities->GetThreeAbility().size(), 3u);
    // One second and one frame at 60 frames a second, after which the ship has to stand at its
    // menu position.
    game.StepFrames(61);
    EXPECT_EQ(player->transform().Position(), ShipLayout::Default().MainMenuPosition);

    game.Broadcast(GameState::StartMessage);
    game.Broadcast(GameState::Start);
    auto* assets = game.Find<GameplayAssets>();
    ASSERT_NE(assets, nullptr);
    // The rock is put together by hand instead of being spawned, so nothing adds it to the enemy
    // list; the test does that itself once the rock has its collider and its defense.
    eng::GameObject* rock = eng::GameObject::Create("Rock");
    rock->transform().SetPosition({2.5f, 4.f, 0});
    rock->AddComponent<eng::BoxCollider2D>();
    rock->AddComponent<Defense::DefenseSystem>()->Initialize([] {}, 100.f, 0.f, false);
    rock->AddComponent<Dummy>();
    assets->EnemyList->AddEnemy(&rock->transform());
    WeaponSystem::AbilitySO* plasma = abilities->AbilitySODatabase->GetAbility(AbilityName::Plasma);
    // No level-up has happened yet, so the level comes from the start of the run itself.
    EXPECT_EQ(plasma->AbilityLevel, 1);
    game.StepFrames(60);
    // Asserted first because the pool is dereferenced next.
    ASSERT_TRUE(plasma->HasPool());
    EXPECT_GE(plasma->Pool()->CountActive(), 1u) << "the plasma cannon fires from its mount";

    game.Broadcast(GameState::Summary, SummaryType::GiveUp);
    game.StepFrames(70);
    // The 70 frames leave a little over a second for the shots still in flight to go back to the
    // pool.
    EXPECT_EQ(plasma->Pool()->CountActive(), 0u);
}

// The upgrades are written to the preferences before the game scene is brought to the main menu.
// The values are then compared before and after Start, and once more in a second run.
TEST(GamePlayShip, OwnedUpgradesReachTheShipAtStartAndHoldForTheRun) {
    Testing::GameHarness game;
    eng::Prefs::SetInt("Slot_1Unlocked", 1);   // Health +10
    eng::Prefs::SetInt("Slot_11Unlocked", 1);  // HealthRechargeRate +0.5
    eng::Prefs::SetInt("Slot_3Unlocked", 1);   // Damage +1
    ASSERT_TRUE(game.RunUntilMainMenu()) << game.LoadError();
    Player* player = Player::Instance();
    ASSERT_NE(player, nullptr);
    Defense::DefenseSystem* defense = player->DefenseSystem;
    WeaponSystem::AbilitySO* plasma = WeaponSystem::AbilityManager::Instance()->AbilitySODatabase->GetAbility(AbilityName::Plasma);

    game.Broadcast(GameState::StartMessage);
    // StartMessage still shows the base value; the upgrades are added at Start.
    EXPECT_FLOAT_EQ(defense->MaxHealth(), 100.f);
    game.Broadcast(GameState::Start);
    EXPECT_FLOAT_EQ(defense->MaxHealth(), 110.f);
    EXPECT_FLOAT_EQ(defense->CurrentHealth(), 110.f) << "owned upgrades refill";
    EXPECT_FLOAT_EQ(defense->BonusHealthRechargeRate(), 0.5f);
    // The base damage of 10 and the upgrade's 1.
    EXPECT_FLOAT_EQ(plasma->Damage(), 11.f);

    player->TakeDamage(60.f);  // the shield holds 50
    // 60 damage less the 50 the shield takes leaves 10 for the health: 110 - 10 = 100.
    EXPECT_FLOAT_EQ(defense->CurrentHealth(), 100.f);
    game.StepFrames(60);
    // 60 frames are one second, so the health grows by 0.65. The tolerance covers the rounding of
    // 60 small additions.
    EXPECT_NEAR(defense->CurrentHealth(), 100.65f, 1e-3f) << "recharging at 0.15 + 0.5 per second";

    // The next run starts from the base values and adds the upgrades once again.
    game.Broadcast(GameState::Summary, SummaryType::GiveUp);
    game.Broadcast(GameState::StartMessage);
    game.Broadcast(GameState::Start);
    // Bonuses carried over from the first run would give 120 here, and a recharge bonus of 1
    // below.
    EXPECT_FLOAT_EQ(defense->MaxHealth(), 110.f);
    EXPECT_FLOAT_EQ(defense->BonusHealthRechargeRate(), 0.5f);
}

}  // namespace
}  // namespace Korvane::Test
