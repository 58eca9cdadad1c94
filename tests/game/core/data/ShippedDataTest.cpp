// The designer data that ships with the game: it loads, and it holds together.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/SpriteLibrary.h"
#include "game/art/Art.h"
#include "game/core/data/DataLoader.h"
#include "game/core/data/GameData.h"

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

// An owned DropChance upgrade adds its percent to every drop entry of every item, so a
// rare drop grows many times over. Energy is what a run costs: were it to drop from the
// ordinary enemies, the upgrades would make every run pay its energy back and more. It
// comes only as a certain drop of the enemies that appear once a run, which no bonus
// changes, and never covers the entry cost.
TEST_F(ShippedDataTest, NoUpgradeMakesARunPayItsEnergyBack) {
    using EnemyGroup::EnemyName;
    const ItemData* energy = data->ItemDatabase->GetItemData(ItemName::Energy);
    ASSERT_NE(energy, nullptr);
    int perRun = 0;
    for (const EnemyDropItem& drop : energy->EnemyDropItem) {
        EXPECT_TRUE(drop.EnemyName == EnemyName::ShipCruiser02 || drop.EnemyName == EnemyName::ShipBoss)
            << ToString(drop.EnemyName) << " comes many times a run";
        EXPECT_GE(drop.BaseDropRate, 100.f) << ToString(drop.EnemyName) << ": a bonus would multiply it";
        perRun += drop.DropAmount;
    }
    EXPECT_LT(perRun, data->PlayerData->EntryEnergyCost);
}

// A won run pays about 1,500 gold before any upgrade (the autopilot's runs through the
// spawn list take 1,200 to 1,500). A player who spends each day's energy and does the
// day's missions should own the whole table only after a few weeks.
TEST_F(ShippedDataTest, TheWholeUpgradeTableTakesWeeksOfRuns) {
    constexpr int kGoldOfAWonRun = 1500;
    int missionGold = 0;
    for (const auto& row : data->MissionDatabase->Missions)
        for (const ItemWithAmount& reward : row->Rewards)
            if (reward.ItemName == ItemName::Gold) missionGold += reward.Amount;
    const int runsADay = data->PlayerData->DailyMaxEnergy / data->PlayerData->EntryEnergyCost;
    const std::int64_t goldADay = std::int64_t(runsADay) * kGoldOfAWonRun + missionGold;

    std::int64_t total = 0;
    for (const auto& row : data->UpgradeDatabase->UpgradeDatas) total += row->UnlockCost;
    EXPECT_GE(total, 14 * goldADay) << "the table is owned within two weeks";
}

// The calendar pays a tile a day, one per weekday. Energy counts at what it buys: a
// run's share of a won run's gold. A whole week of tiles is worth about one good run.
TEST_F(ShippedDataTest, AWeekOfCalendarTilesIsWorthAboutOneGoodRun) {
    constexpr double kGoldOfAWonRun = 1500;
    const double goldPerEnergy = kGoldOfAWonRun / data->PlayerData->EntryEnergyCost;
    std::set<DayOfWeek> days;
    double week = 0;
    for (const DailyRewardTile& tile : data->DailyRewardDatabase->DailyRewards) {
        days.insert(tile.SelectedDay);
        ASSERT_TRUE(tile.Reward.ItemName == ItemName::Gold || tile.Reward.ItemName == ItemName::Energy)
            << "tile " << tile.ID << " pays " << ToString(tile.Reward.ItemName);
        week += tile.Reward.ItemName == ItemName::Gold ? tile.Reward.Amount : tile.Reward.Amount * goldPerEnergy;
    }
    EXPECT_EQ(days.size(), 7u);
    EXPECT_EQ(data->DailyRewardDatabase->DailyRewards.size(), 7u);
    EXPECT_GE(week, 0.75 * kGoldOfAWonRun);
    EXPECT_LE(week, 1.25 * kGoldOfAWonRun);
}

// The free offers are a small daily help: the gold offer a tenth of a good run or so, the
// energy offer less than one run's entry cost, so it never pays for a run by itself.
TEST_F(ShippedDataTest, TheFreeOffersAreASmallDailyHelpNotAWayAroundEnergy) {
    constexpr int kGoldOfAWonRun = 1500;
    const FreeOfferData& offers = *data->FreeOfferData;
    auto total = [](const std::vector<ItemWithAmount>& list, ItemName item) {
        int sum = 0;
        for (const ItemWithAmount& entry : list)
            if (entry.ItemName == item) sum += entry.Amount;
        return sum;
    };
    EXPECT_GT(total(offers.GoldMaxReward, ItemName::Gold), 0);
    EXPECT_LE(total(offers.GoldMaxReward, ItemName::Gold), kGoldOfAWonRun / 5);
    EXPECT_EQ(total(offers.GoldMaxReward, ItemName::Energy), 0);
    const int energy = total(offers.EnergyMaxReward, ItemName::Energy);
    EXPECT_GT(energy, 0);
    EXPECT_LT(energy, data->PlayerData->EntryEnergyCost);
    EXPECT_EQ(offers.FreeGoldCountMax, 3);
    EXPECT_EQ(offers.FreeEnergyCountMax, 3);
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
