// What a player trips over in the game scene itself: a restart from the pause menu while
// the boss dies or lives, a health pickup on a hurt ship, a lost ship, and where a
// collected coin's icon sets off.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/core/camera/CameraManager.h"
#include "game/core/data/ItemRequestData.h"
#include "game/core/events/EventManager.h"
#include "game/core/state/GameManager.h"
#include "game/gameplay/defense/DefenseSystem.h"
#include "game/gameplay/enemies/Enemy.h"
#include "game/gameplay/enemies/EnemyDatabase.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/spawn/EnemyManager.h"
#include "game/screens/inrun/PanelGamePlay.h"
#include "game/screens/inrun/PanelPause.h"
#include "support/GameHarness.h"

namespace Korvane::Test {
namespace {

using EnemyGroup::Enemy;
using EnemyGroup::EnemyName;

// Googletest builds a new fixture for each test, so every test here has a game of its own, already
// at the main menu.
struct InGameScene : ::testing::Test {
    Testing::GameHarness game;

    void SetUp() override { ASSERT_TRUE(game.RunUntilMainMenu()) << game.LoadError(); }

    // From the battle's StartMessage to the first frame of play.
    void StartRun() {
        // Both states are sent, in this order, as at the start of a real run. The wait comes after
        // Start, so positions read later are those of a ship in play.
        game.Broadcast(GameState::StartMessage);
        game.Broadcast(GameState::Start);
        game.StepSeconds(1.5);  // the ship glides into play position
    }

    // Spawns through the scene's own database and returns the first active enemy of that name.
    // With two of the same name out, that may be the older one. Null means that there was no
    // spawner or that nothing of the name became active, so callers check it before use.
    Enemy* Spawn(EnemyName name) {
        auto* spawner = game.Find<Spawn::EnemyManager>();
        EXPECT_NE(spawner, nullptr);
        if (!spawner || !spawner->_enemyDatabase) return nullptr;
        spawner->_enemyDatabase->SpawnEnemy(name);
        for (Enemy* e : Enemy::Active())
            if (e->EnemyName() == name) return e;
        return nullptr;
    }

    // Asks for the item through the event, so the scene's own listeners create it. An item dropped
    // at the ship's position is collected within a few frames.
    static void Drop(ItemName item, eng::Vec3 at, float amount) {
        ItemRequestData drop{item, at, amount};
        EventManager::OnItemRequestedEvent(drop);
    }

    static eng::Vec3 ShipPosition() { return Player::Instance()->transform().Position(); }
    static Defense::DefenseSystem& ShipDefense() { return *Player::Instance()->DefenseSystem; }

    // Counts the Summary states the harness has recorded since it was made, across a restart too.
    size_t SummariesOf(SummaryType type) const {
        size_t n = 0;
        for (const auto& s : game.StatesOf(GameState::Summary)) n += s.SummaryType == type;
        return n;
    }

    // Restart as the player does: the pause button, then "Restart".
    void RestartFromThePauseMenu() {
        UI::PanelPause* pause = UI::PanelPause::Instance();
        ASSERT_NE(pause, nullptr);
        pause->ButtonOpenPausePanel();
        game.StepFrames(20);
        pause->ButtonRestartGame();
    }
};

TEST_F(InGameScene, ARestartClearsTheFieldAndTheOldBossWinsNothing) {
    StartRun();
    Enemy* boss = Spawn(EnemyName::ShipBoss);
    ASSERT_NE(boss, nullptr);
    // A second enemy and a coin are out as well, so the restart has more to clear than the boss.
    Spawn(EnemyName::ShipFighter3);
    Drop(ItemName::Gold, {0.f, 4.f, 0.f}, 5.f);
    game.StepFrames(5);
    // The victory waits a second after the death, and the restart comes 20 frames later, a third
    // of a second at 60 frames a second. The old win is therefore still pending when the new run
    // is asked for.
    boss->GetComponent<Defense::DefenseSystem>()->TakeDamage(1e6f);  // its victory is a second away
    ASSERT_TRUE(boss->IsDestroyed);

    RestartFromThePauseMenu();
    EXPECT_TRUE(Enemy::Active().empty()) << "the old run's enemies, the dead boss among them, leave at the restart";
    game.StepFrames(300);  // the pause menu's fade, the start message, then the new run
    // One Start from StartRun and one from the restart; without the second, the checks below would
    // be looking at the old run.
    ASSERT_EQ(game.StatesOf(GameState::Start).size(), 2u);
    // Long enough for a win left over from the old boss to arrive. The clock has to pass 40 of
    // these 45 seconds, which a clock held by a boss would not.
    game.StepSeconds(45);
    EXPECT_EQ(SummariesOf(SummaryType::Win), 0u) << "the old boss's death wins the new run";
    EXPECT_GT(GameManager::Instance()->CurrentTime(), 40.f) << "the new run's clock is not held by the old boss";
    EXPECT_EQ(game.Log().Count(eng::LogLevel::Warning, "AbilityStat or AbilityLevel is null or out of range."), 0);
}

// The same restart with the boss alive. While it lives the run's clock stands still, and that hold
// must not reach the new run.
TEST_F(InGameScene, ALiveBossAtTheRestartLeavesAndTheNewClockRuns) {
    StartRun();
    ASSERT_NE(Spawn(EnemyName::ShipBoss), nullptr);
    game.StepSeconds(2);
    // Read after two seconds, when the boss has taken hold of the clock; one more second must then
    // change nothing.
    const float held = GameManager::Instance()->CurrentTime();
    game.StepSeconds(1);
    EXPECT_FLOAT_EQ(GameManager::Instance()->CurrentTime(), held) << "the boss holds the clock";

    RestartFromThePauseMenu();
    EXPECT_TRUE(Enemy::Active().empty());
    const float atRestart = GameManager::Instance()->CurrentTime();
    game.StepFrames(120);
    // Two seconds after the restart the new run has not begun, and the old clock must not have
    // moved either.
    EXPECT_FLOAT_EQ(GameManager::Instance()->CurrentTime(), atRestart) << "the old clock stops at the restart";
    game.StepFrames(420);
    // 540 frames, or 9 seconds, have passed since the restart, which leaves about 6 for the fade
    // and the start message before the clock has to pass 3.
    EXPECT_GT(GameManager::Instance()->CurrentTime(), 3.f);
    EXPECT_TRUE(game.StatesOf(GameState::Summary).empty());
}

TEST_F(InGameScene, AHealthPickupHealsTheShipUpToItsMaximum) {
    StartRun();
    Defense::DefenseSystem& defense = ShipDefense();
    // The shield takes damage first, so its current value is added to have exactly 40 reach the
    // health.
    defense.TakeDamage(defense.CurrentShield() + 40.f);  // shield gone, 40 health lost
    const float hurt = defense.CurrentHealth();
    ASSERT_NEAR(hurt, defense.MaxHealth() - 40.f, 0.1f);

    Drop(ItemName::Health, ShipPosition(), 15.f);
    game.StepFrames(3);
    // The tolerance leaves room for the ship's own recharge during the three frames.
    EXPECT_NEAR(defense.CurrentHealth(), hurt + 15.f, 0.1f);

    // After the first pickup 25 health is still missing, so 500 is far more than fits.
    Drop(ItemName::Health, ShipPosition(), 500.f);
    game.StepFrames(3);
    EXPECT_FLOAT_EQ(defense.CurrentHealth(), defense.MaxHealth()) << "no more than the maximum";
}

TEST_F(InGameScene, ALostShipIsShownDestroyedUntilTheMainMenu) {
    StartRun();
    Player* player = Player::Instance();
    ASSERT_NE(player->_destroyVFX, nullptr);
    // Taken before the damage, so the explosion can be compared with the place where the ship was
    // lost.
    const eng::Vec3 lostAt = ShipPosition();
    ShipDefense().TakeDamage(1e6f);
    // No frame is stepped after the damage: the loss is announced within the TakeDamage call
    // itself.
    ASSERT_EQ(SummariesOf(SummaryType::Lose), 1u);
    EXPECT_FALSE(player->IsShown());
    EXPECT_FALSE(player->Ship->gameObject()->ActiveInHierarchy()) << "the hull is hidden under YOU ARE DESTROYED";
    EXPECT_TRUE(player->_destroyVFX->ActiveInHierarchy()) << "the explosion plays";
    EXPECT_EQ(player->_destroyVFX->transform().Position(), lostAt);
    // The extra tenth of a second puts the check past the end of the explosion instead of on its
    // last frame.
    game.StepSeconds(Player::kExplosionSeconds + 0.1);
    EXPECT_FALSE(player->_destroyVFX->ActiveInHierarchy());
    // The end of the explosion does not bring the ship back; the MainMenu state below does.
    EXPECT_FALSE(player->IsShown());

    game.Broadcast(GameState::MainMenu);
    EXPECT_TRUE(player->IsShown());
    EXPECT_TRUE(player->Ship->gameObject()->ActiveInHierarchy());
}

TEST_F(InGameScene, ACollectedCoinsIconSetsOffFromTheShip) {
    StartRun();
    auto* display = game.Find<UI::PanelGamePlay>();
    ASSERT_NE(display, nullptr);
    eng::GameObject* target = display->_targetGoldImage->gameObject();
    // The flying icons become children of this image. It has to start empty, or the first child
    // found below might not be this coin's icon.
    ASSERT_TRUE(target->Children().empty());

    Drop(ItemName::Gold, ShipPosition(), 1.f);
    // Stops at the first frame with an icon, before the icon has travelled far from where it set
    // off.
    ASSERT_TRUE(game.StepUntil([&] { return !target->Children().empty(); }, 10));
    // The ship stands in world units and the icon in screen pixels, so the ship's position is
    // converted before the two are compared.
    const eng::Vec3 ship = CameraManager::Instance()->Camera->WorldToScreenPoint(ShipPosition());
    const eng::Vec3 icon = target->Children().front()->transform().Position();
    EXPECT_NEAR(icon.x, ship.x, 40.f);
    EXPECT_NEAR(icon.y, ship.y, 40.f);
    // With a sum above 300, at least one coordinate is above 150. An icon that set off from the
    // screen's origin would then miss the tolerance of 40, so the two checks above cannot pass by
    // accident.
    EXPECT_GT(ship.x + ship.y, 300.f) << "the ship stands well away from the screen's origin";
}

}  // namespace
}  // namespace Korvane::Test
