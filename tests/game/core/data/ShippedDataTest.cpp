// The designer data that ships with the game: it loads, and it holds together.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/SpriteLibrary.h"
#include "game/core/data/DataLoader.h"
#include "game/core/data/GameData.h"
#include "game/scenes/Art.h"

namespace Korvane {
namespace {

class ShippedDataTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        DataLoader::SetDirectory(KORVANE_SOURCE_DIR "/data");
        data = GameData::Load().release();
    }
    static void TearDownTestSuite() {
        delete data;
        DataLoader::SetDirectory(KORVANE_DEFAULT_ASSET_DIR);
    }
    static inline GameData* data = nullptr;
};

TEST_F(ShippedDataTest, EveryItemHasOneRowAndTheEconomyIsSet) {
    std::set<ItemName> items;
    for (const auto& row : data->ItemDatabase->ItemDatas) {
        EXPECT_TRUE(items.insert(row->ItemName).second) << ToString(row->ItemName);
    }
    EXPECT_EQ(items.size(), EnumEntries<ItemName>().size());
    EXPECT_GT(data->PlayerData->DailyMaxEnergy, data->PlayerData->EntryEnergyCost);
    EXPECT_GT(data->PlayerData->EntryEnergyCost, 0);
}

TEST_F(ShippedDataTest, EveryPictureIsASpriteOfTheCatalogue) {
    eng::SpriteLibrary library;
    Art::RegisterGameArt(library);
    for (const auto& row : data->ItemDatabase->ItemDatas)
        for (const std::string& sprite : {row->ItemSprite, row->ItemBorder})
            EXPECT_TRUE(library.Has(sprite)) << ToString(row->ItemName) << ": " << sprite;
    for (const auto& row : data->MissionDatabase->Missions)
        for (const std::string& sprite : {row->MissionSprite, row->OnMissionBackground, row->CompleteBackground})
            EXPECT_TRUE(library.Has(sprite)) << ToString(row->MissionID) << ": " << sprite;
}

TEST_F(ShippedDataTest, ElevenMissionsOfKindsThatCanAdvance) {
    ASSERT_EQ(data->MissionDatabase->Missions.size(), 11u);
    for (const auto& row : data->MissionDatabase->Missions) {
        EXPECT_NE(row->MissionType, MissionType::WatchAd) << "nothing offers a rewarded ad";
        EXPECT_GT(row->TargetObjective, 0);
        EXPECT_FALSE(row->Rewards.empty());
    }
}

// Sixty slots, every one reachable: its requirements are rows listed before it (so a
// row's requirements are owned before it can be), and each costs more than what it needs.
TEST_F(ShippedDataTest, SixtyUpgradesInChainsOfRisingPrices) {
    const auto& rows = data->UpgradeDatabase->UpgradeDatas;
    ASSERT_EQ(rows.size(), 60u);
    std::set<const UpgradeData*> before;
    int roots = 0;
    float lastDropChance = 0.f;
    for (const auto& row : rows) {
        if (row->UnlockRequirement.empty()) ++roots;
        for (const UpgradeData* required : row->UnlockRequirement) {
            ASSERT_NE(required, nullptr) << ToString(row->SlotID);
            EXPECT_TRUE(before.count(required)) << ToString(row->SlotID) << " needs a later row";
            EXPECT_GT(row->UnlockCost, required->UnlockCost) << ToString(row->SlotID);
        }
        if (row->AbilityName == AbilityName::DropChance) {
            // The bonus replaces the one before, so each tier must hold the whole bonus.
            EXPECT_GT(row->Stat, lastDropChance);
            lastDropChance = row->Stat;
        }
        before.insert(row.get());
    }
    EXPECT_GE(roots, 1);
    EXPECT_LE(rows.front()->UnlockCost, 200) << "the first upgrade comes after a run or two";
}

TEST_F(ShippedDataTest, BothDatedEventsAndTenStorePacks) {
    const GameEventData* paradise = data->GameEventDatabase->GetGameEventData(GameEventName::EnergyParadise);
    const GameEventData* pearl = data->GameEventDatabase->GetGameEventData(GameEventName::Pearl);
    ASSERT_NE(paradise, nullptr);
    ASSERT_NE(pearl, nullptr);
    EXPECT_FALSE(paradise->GameEventLevels.empty());
    EXPECT_FALSE(paradise->LeaderboardRewards.empty());
    EXPECT_FALSE(pearl->LeaderboardRewards.empty());
    EXPECT_LE(paradise->StartDateTime(), paradise->EndDateTime());

    std::set<ProductName> packs;
    std::set<std::string> identifiers;
    for (const auto& row : data->ProductDatabase->ProductDatas) {
        packs.insert(row->ProductName);
        EXPECT_TRUE(identifiers.insert(row->GooglePlayGamesProductID).second);
        EXPECT_TRUE(identifiers.insert(row->AppleAppStoreProductID).second);
    }
    EXPECT_EQ(packs.size(), 10u);
}

}  // namespace
}  // namespace Korvane
