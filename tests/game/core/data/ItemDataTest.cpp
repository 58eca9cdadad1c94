/*
 * Kills enemies by raising the destroyed event and records the item requests that the table raises
 * in answer. The fixture loads a small item table with drop rates mostly at 0 or 100, which makes
 * most outcomes independent of the random draw. A main menu broadcast has to come before the
 * kills: it starts the drops and fixes whether mystery eggs take part, from the event dates on
 * that day. Upgrades arrive as events too and change the bonus of the entries already loaded.
 */
#include "game/core/data/ItemData.h"

#include <vector>

#include "engine/platform/Random.h"
#include "game/core/data/GameEventDatabase.h"
#include "game/core/data/ItemDatabase.h"
#include "game/core/data/UpgradeData.h"
#include "game/core/data/TablesTest.h"

namespace Korvane::Testing {
namespace {

using EnemyGroup::EnemyName;

// The rate is base plus bonus, and a drop needs a draw of at least 100 minus that. With 20 + 10
// the limit is 70, so 70 drops and 69.9 does not. A rate of 0 still drops on a draw of exactly
// 100, and 80 + 40 puts the limit at -20, so even 0 drops.
TEST(EnemyDropItem, DropsWhenTheDrawReachesOneHundredMinusTheRate) {
    struct Case {
        float base, bonus, draw;
        bool drops;
    } cases[] = {
        {30, 0, 70, true},   {30, 0, 69.99f, false}, {30, 0, 100, true}, {20, 10, 70, true},
        {20, 10, 69.9f, false}, {0, 0, 100, true},   {0, 0, 99.99f, false}, {100, 0, 0, true},
        {80, 40, 0, true},
    };
    for (const Case& c : cases) {
        EnemyDropItem drop{EnemyName::Asteroid, c.base, c.bonus, 1};
        EXPECT_EQ(drop.Drops(c.draw), c.drops) << c.base << " + " << c.bonus << " at " << c.draw;
    }
}

class ItemDataTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        events = GameEventDatabase::Read(Data(R"({"GameEventDatas": [
            {"GameEventName": "EnergyParadise", "StartDate": "2025-03-01", "EndDate": "2025-03-07"}]})"));
        // The manager is given a plain pointer and the fixture keeps ownership. This event table
        // is not enabled, as it serves here only for its dates.
        manager->GameEventDatabase = events.get();
        // Gold has two Asteroid entries, and the second, with amount 99, would show up if it were
        // ever chosen. Health has nothing but a base rate of 0, while Gold has a 0 for ShipBomber
        // beside a rate of 100. That difference matters in the upgrade test.
        items = ItemDatabase::Read(Data(R"({"ItemDatas": [
            {"ItemName": "Gold", "EnemyDropItem": [
                {"EnemyName": "Asteroid", "BaseDropRate": 100, "DropAmount": 3},
                {"EnemyName": "Asteroid", "BaseDropRate": 0, "DropAmount": 99},
                {"EnemyName": "ShipBomber", "BaseDropRate": 0, "DropAmount": 4}]},
            {"ItemName": "Health", "EnemyDropItem": [{"EnemyName": "Asteroid", "BaseDropRate": 0, "DropAmount": 10}]},
            {"ItemName": "MysteryEgg", "EnemyDropItem": [{"EnemyName": "Asteroid", "BaseDropRate": 100, "DropAmount": 1}]},
            {"ItemName": "Pearl", "EnemyDropItem": [{"EnemyName": "ShipBoss", "BaseDropRate": 20, "DropRateBonus": 5, "DropAmount": 2}]},
            {"ItemName": "Magnet"}]})"));
        items->Enable();
        EventManager::OnItemRequested.Add(this, &ItemDataTest::OnItemRequested);
    }
    void ReleaseAssets() override {
        EventManager::OnItemRequested.Remove(this, &ItemDataTest::OnItemRequested);
        items.reset();
        events.reset();
    }
    // The request is copied, so it can be examined after the event has finished.
    void OnItemRequested(ItemRequestData& request) { requests.push_back(request); }

    void Kill(EnemyName name, eng::Vec3 at = {1.f, 2.f, 0.f}) { EventManager::OnEnemyDestroyedEvent(name, at); }
    void Announce(AbilityName ability, float stat) {
        UpgradeData upgrade;
        upgrade.AbilityName = ability;
        upgrade.Stat = stat;
        EventManager::OnUnlockedUpgradeSentStatEvent(upgrade);
    }
    // Keeps the order of the requests, so the comparisons also check that items are asked for in
    // table order.
    std::vector<ItemName> Requested() const {
        std::vector<ItemName> names;
        for (const auto& r : requests) names.push_back(r.ItemName);
        return names;
    }

    std::unique_ptr<GameEventDatabase> events;
    std::unique_ptr<ItemDatabase> items;
    std::vector<ItemRequestData> requests;
};

TEST_F(ItemDataTest, NothingDropsBeforeTheFirstMainMenu) {
    Kill(EnemyName::Asteroid);
    EXPECT_TRUE(requests.empty());
}

TEST_F(ItemDataTest, EachRowRollsItsFirstEntryForTheEnemy) {
    Broadcast(GameState::MainMenu);  // 2025-03-07: the egg event runs
    Kill(EnemyName::Asteroid, {4.f, -1.f, 0.f});

    // Gold and the egg have a rate of 100 and drop on any draw from 0 to 100. Health also lists
    // the asteroid, but its base rate of 0 keeps it out.
    EXPECT_EQ(Requested(), (std::vector<ItemName>{ItemName::Gold, ItemName::MysteryEgg}));
    ASSERT_FALSE(requests.empty());
    EXPECT_FLOAT_EQ(requests[0].Amount, 3.f) << "the first asteroid entry, never the second";
    EXPECT_FLOAT_EQ(requests[0].Position.x, 4.f);
    EXPECT_FLOAT_EQ(requests[0].Position.y, -1.f);

    requests.clear();
    Kill(EnemyName::ShipFighter3);
    EXPECT_TRUE(requests.empty()) << "no entry for the enemy: no drop";
}

TEST_F(ItemDataTest, ADropChanceUpgradeReplacesTheBonusOfEveryEntry) {
    Announce(AbilityName::DropChance, 10);
    ItemData* pearl = items->GetItemData(ItemName::Pearl);
    // The table gives 20 + 5. The upgrade puts 10 in place of the 5, which makes 30, and the next
    // one makes 20 + 15 = 35; adding them up would give 45.
    EXPECT_FLOAT_EQ(pearl->EnemyDropItem[0].DropRate(), 30.f);
    Announce(AbilityName::DropChance, 15);
    EXPECT_FLOAT_EQ(pearl->EnemyDropItem[0].DropRate(), 35.f) << "replaced, not added";
    Announce(AbilityName::Damage, 50);
    EXPECT_FLOAT_EQ(pearl->EnemyDropItem[0].DropRate(), 35.f);

    // A row whose base rates are all 0 never drops, whatever bonus the upgrade gives it;
    // in a row that can drop, an entry of base 0 drops on its bonus.
    Announce(AbilityName::DropChance, 100);
    Broadcast(GameState::MainMenu);
    Kill(EnemyName::Asteroid);
    EXPECT_EQ(Requested(), (std::vector<ItemName>{ItemName::Gold, ItemName::MysteryEgg})) << "no health";
    requests.clear();
    // The bomber entry is now 0 + 100, so it drops for certain. Its row may drop because the first
    // asteroid entry has a base rate above 0.
    Kill(EnemyName::ShipBomber);
    EXPECT_EQ(Requested(), std::vector<ItemName>{ItemName::Gold});
}

TEST_F(ItemDataTest, MysteryEggsFollowTheEventWindowOfTheLastMainMenu) {
    // The day after the event ends. The answer found at this main menu holds for the kills that
    // follow, even when the date moves back into the window.
    SetToday(2025, 3, 8);
    Broadcast(GameState::MainMenu);
    SetToday(2025, 3, 5);  // the window opens again during the run: too late
    Kill(EnemyName::Asteroid);
    EXPECT_EQ(Requested(), std::vector<ItemName>{ItemName::Gold});

    requests.clear();
    Broadcast(GameState::MainMenu);
    Kill(EnemyName::Asteroid);
    EXPECT_EQ(Requested(), (std::vector<ItemName>{ItemName::Gold, ItemName::MysteryEgg}));

    // Without an event table there is no window: no eggs, and a warning says why.
    manager->GameEventDatabase = nullptr;
    requests.clear();
    Broadcast(GameState::MainMenu);
    Kill(EnemyName::Asteroid);
    EXPECT_EQ(Requested(), std::vector<ItemName>{ItemName::Gold});
    EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Warning, "mystery eggs do not drop"));
}

TEST_F(ItemDataTest, ARollDropsAboutAsOftenAsItsRate) {
    // A set seed gives the same draws on each run, so the result does not vary by chance. ShipBoss
    // appears in the Pearl row alone, so every request is a pearl. The tolerance accepts about 440
    // to 560 drops out of 2000, roughly three standard deviations either way.
    eng::Random::InitState(7);
    Broadcast(GameState::MainMenu);
    for (int i = 0; i < 2000; ++i) Kill(EnemyName::ShipBoss);
    // Pearl drops at 25 %.
    EXPECT_NEAR(double(requests.size()) / 2000.0, 0.25, 0.03);
}

// Each row rolls its own drops: a second row of an item would drop it twice.
TEST(ItemDatabaseData, ASecondRowOfAnItemIsRefused) {
    try {
        // Pearl stands between the two Gold rows, so the check has to look further back than the
        // previous row. The message names both places, counted from 0.
        ItemDatabase::Read(DataLoader::Parse(R"({"ItemDatas": [{"ItemName": "Gold"}, {"ItemName": "Pearl"}, {"ItemName": "Gold"}]})",
                                             "items.json"));
        ADD_FAILURE() << "a duplicate item row loads";
    } catch (const DataError& e) {
        EXPECT_EQ(std::string(e.what()), "items.json: ItemDatas[2].ItemName: Gold is already used by ItemDatas[0]");
    }
}

TEST_F(ItemDataTest, LookupReturnsTheFirstRowOrNone) {
    // The pointer is compared, not the contents: the lookup hands out the table's own row, so
    // changes made through it are changes to the table. An item without a row gives null, which
    // callers have to expect.
    EXPECT_EQ(items->GetItemData(ItemName::Gold), items->ItemDatas[0].get());
    EXPECT_EQ(items->GetItemData(ItemName::Experince), nullptr);
}

}  // namespace
}  // namespace Korvane::Testing
