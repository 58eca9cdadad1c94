// The designer tables inside the game scene: loaded with it, shared through the game
// manager, heard on the bus in the order the game needs, and gone with the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Prefs.h"
#include "game/core/data/GameData.h"
#include "game/core/events/EventManager.h"
#include "game/core/state/GameManager.h"
#include "support/GameHarness.h"

namespace Korvane::Testing {
namespace {

struct Order {
    std::vector<std::string> heard;
    void OnTime(float) { heard.push_back("clock"); }
    void OnSentStat(UpgradeData&) { heard.push_back("upgrade"); }
};

TEST(TablesInGameScene, LoadWithTheSceneAndAnnounceUpgradesAfterTheScenesComponentsHeardStart) {
    Order order;
    {
        GameHarness game;
        eng::Prefs::SetInt("Slot_1Unlocked", 1);  // before the start-up loads the upgrades
        ASSERT_TRUE(game.RunUntilMainMenu());

        GameData* data = GameData::Current();
        ASSERT_NE(data, nullptr);
        GameManager* manager = GameManager::Instance();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->PlayerData, data->PlayerData.get());
        EXPECT_EQ(manager->GameEventDatabase, data->GameEventDatabase.get());
        EXPECT_EQ(manager->ProductDatabase, data->ProductDatabase.get());
        EXPECT_EQ(data->PlayerData->Energy, data->PlayerData->DailyMaxEnergy) << "the first day's energy";
        EXPECT_EQ(eng::Prefs::GetString("LastEnergyGrantDateNew"), "2025-03-07");

        // The game manager is a component of the scene: its Start handler sets the clock.
        GameManager::OnCurrentTimeChanged.Add(&order, &Order::OnTime);
        EventManager::OnUnlockedUpgradeSentStat.Add(&order, &Order::OnSentStat);
        game.Broadcast(GameState::StartMessage);
        game.Broadcast(GameState::Start);
        GameManager::OnCurrentTimeChanged.Remove(&order, &Order::OnTime);
        EventManager::OnUnlockedUpgradeSentStat.Remove(&order, &Order::OnSentStat);
        ASSERT_FALSE(order.heard.empty());
        EXPECT_EQ(order.heard.front(), "clock");
        EXPECT_EQ(order.heard.back(), "upgrade");
    }
    EXPECT_EQ(GameData::Current(), nullptr);
    EXPECT_EQ(EventManager::TotalListenerCount(), 0u) << "the tables leave the bus with their scene";
}

}  // namespace
}  // namespace Korvane::Testing
