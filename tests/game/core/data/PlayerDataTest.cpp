/*
 * Checks what the player profile does with game states and events: which amounts change in memory,
 * when they reach the preference store and what is announced. A test prepares the fields and the
 * stored keys, broadcasts a state or raises an event, and then compares the profile, the store and
 * a recorder listening on the bus. The order of these steps matters, because many changes stay in
 * memory until a later event saves them, and the recorder hears only what is raised after it was
 * constructed.
 */
#include "game/core/data/PlayerData.h"

#include <optional>
#include <string>
#include <vector>

#include "game/core/data/TablesTest.h"

namespace Korvane::Testing {
namespace {

using eng::LogLevel;
using eng::Prefs;

// What the profile announced on the bus while it was listened to.
struct Heard {
    std::vector<float> collectedEnergy;
    int dailyResets = 0;
    // Values in the order they were announced, so comparing a whole vector also checks how often
    // each one was raised.
    std::vector<int> gold, energy, eggs;

    // The bus keeps this object's address, so a recorder must stay where it was built until its
    // destructor runs.
    Heard() {
        EventManager::OnItemCollected.Add(this, &Heard::OnItemCollected);
        EventManager::OnDailyReset.Add(this, &Heard::OnDailyReset);
        EventManager::OnGoldValueChanged.Add(this, &Heard::OnGold);
        EventManager::OnEnergyValueChanged.Add(this, &Heard::OnEnergy);
        EventManager::OnEventItemValueChanged.Add(this, &Heard::OnEggs);
    }
    // Every Add above needs its Remove here. A recorder local to a test is gone before TearDown
    // compares the listener counts.
    ~Heard() {
        EventManager::OnItemCollected.Remove(this, &Heard::OnItemCollected);
        EventManager::OnDailyReset.Remove(this, &Heard::OnDailyReset);
        EventManager::OnGoldValueChanged.Remove(this, &Heard::OnGold);
        EventManager::OnEnergyValueChanged.Remove(this, &Heard::OnEnergy);
        EventManager::OnEventItemValueChanged.Remove(this, &Heard::OnEggs);
    }
    // Keeps energy only, since gold and other pickups travel through the same event.
    void OnItemCollected(ItemCollectRequest& r) {
        if (r.ItemName == ItemName::Energy) collectedEnergy.push_back(r.Amount);
    }
    void OnDailyReset() { ++dailyResets; }
    void OnGold(std::int32_t v) { gold.push_back(v); }
    void OnEnergy(std::int32_t v) { energy.push_back(v); }
    void OnEggs(std::int32_t v) { eggs.push_back(v); }
};

class PlayerDataTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        PlayerData::Read(Data(R"({"DailyMaxEnergy": 20, "EntryEnergyCost": 5})"), profile);
        profile.Enable();
        manager->PlayerData = &profile;
    }
    // The profile is a member and outlives TearDown, so it has to be disabled here to leave the
    // bus in time for the listener check.
    void ReleaseAssets() override { profile.Disable(); }

    PlayerData profile;
};

// The daily check at the main menu, on 2025-03-07, with DailyMaxEnergy 20.
TEST_F(PlayerDataTest, DailyCheckTopsUpOncePerLocalDay) {
    // With 7 energy on a new day the check raises one top-up of 20 - 7 = 13, while 25 is above the
    // maximum and is neither raised nor cut. The new-year row has a stored day of 31 against
    // today's 7, so the whole date has to be compared. A stored day in the future changes nothing
    // and is kept.
    struct Case {
        const char* name;
        std::optional<std::string> storedDay;  // "LastEnergyGrantDateNew" before
        int energy;                            // in memory before
        std::vector<float> collected;          // energy top-ups raised
        int energyAfter;
        // Empty means the key must not exist. A new day above the maximum stores the date without
        // saving the profile.
        std::optional<int> storedEnergy;  // "Energy" after: a save happened
        int dailyResets;
        std::string storedDayAfter;
        // False on a first launch, although the reset event is raised there as well.
        bool dailyResetLogged;
    } cases[] = {
        {"first launch", std::nullopt, 0, {20.f}, 20, 20, 1, "2025-03-07", false},
        {"same day again", "2025-03-07", 3, {}, 3, std::nullopt, 0, "2025-03-07", false},
        {"new day above the maximum", "2025-03-06", 25, {}, 25, std::nullopt, 1, "2025-03-07", true},
        {"new day below the maximum", "2025-03-06", 7, {13.f}, 20, 20, 1, "2025-03-07", true},
        {"new year", "2024-12-31", 0, {20.f}, 20, 20, 1, "2025-03-07", true},
        {"clock set back", "2025-03-08", 0, {}, 0, std::nullopt, 0, "2025-03-08", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty store, so a key found afterwards comes from its own row
        // or from the check itself.
        Prefs::DeleteAll();
        if (c.storedDay) Prefs::SetString(PlayerData::kLastEnergyGrantDateKey, *c.storedDay);
        // Set in memory only; an energy key found after the broadcast therefore proves that the
        // check saved.
        profile.Energy = c.energy;
        game.Log().Clear();
        // Built inside the loop, so every case has empty lists and the previous recorder has
        // already left the bus.
        Heard heard;

        Broadcast(GameState::MainMenu);

        EXPECT_EQ(heard.collectedEnergy, c.collected);
        EXPECT_EQ(profile.Energy, c.energyAfter);
        EXPECT_EQ(Prefs::HasKey(PlayerData::kEnergyKey), c.storedEnergy.has_value());
        if (c.storedEnergy) {
            EXPECT_EQ(Prefs::GetInt(PlayerData::kEnergyKey), *c.storedEnergy);
        }
        EXPECT_EQ(heard.dailyResets, c.dailyResets);
        EXPECT_EQ(Prefs::GetString(PlayerData::kLastEnergyGrantDateKey), c.storedDayAfter);
        EXPECT_EQ(game.Log().Contains(LogLevel::Info, "Daily Reset"), c.dailyResetLogged);
        // Every main menu announces gold and energy, whatever the check did.
        ASSERT_FALSE(heard.energy.empty());
        EXPECT_EQ(heard.energy.back(), c.energyAfter);
    }
}

TEST_F(PlayerDataTest, AStoredDayThatIsNotADateStopsEveryDailyCheck) {
    Prefs::SetString(PlayerData::kLastEnergyGrantDateKey, "07/03/2025");
    Heard heard;
    Broadcast(GameState::MainMenu);
    // Two days later the unreadable date still blocks the check: passing time neither repairs nor
    // replaces it.
    SetToday(2025, 3, 9);
    Broadcast(GameState::MainMenu);

    EXPECT_EQ(game.Log().Count(LogLevel::Info, "1008"), 2);
    EXPECT_TRUE(game.Log().Contains(LogLevel::Error, "07/03/2025"));
    EXPECT_TRUE(heard.collectedEnergy.empty());
    EXPECT_EQ(heard.dailyResets, 0);
    EXPECT_EQ(profile.Energy, 0);
}

TEST_F(PlayerDataTest, EntryCostAndGiveUpRefundStayInMemoryAWinOrLossSaves) {
    // Saving 12 first gives the store a known value against which later unsaved changes show up.
    profile.Energy = 12;
    profile.SaveData();

    Broadcast(GameState::StartMessage);
    EXPECT_EQ(profile.Energy, 7);
    Broadcast(GameState::Summary, SummaryType::GiveUp);
    EXPECT_EQ(profile.Energy, 12);
    EXPECT_EQ(Prefs::GetInt(PlayerData::kEnergyKey), 12);

    Broadcast(GameState::StartMessage);
    Broadcast(GameState::StartMessage);  // a restart from the pause menu charges again
    // Memory is down to 12 - 5 - 5 = 2 here, while the store still holds the 12 saved at the top.
    // The loss below is what writes the 2.
    EXPECT_EQ(Prefs::GetInt(PlayerData::kEnergyKey), 12);
    Broadcast(GameState::Summary, SummaryType::Lose);
    EXPECT_EQ(Prefs::GetInt(PlayerData::kEnergyKey), 2);
}

TEST_F(PlayerDataTest, PickupsAddInMemoryAndGrantsSave) {
    Heard heard;
    ItemCollectRequest pickup;
    // The first entry spells out std::pair so that the element type of the list can be deduced;
    // the bare braces after it convert to that type. Fractions are cut on adding: 2.9 gold gives 2
    // and 1.5 pearls give 1.
    for (auto [item, amount] : {std::pair{ItemName::Gold, 2.9f}, {ItemName::Pearl, 1.5f}, {ItemName::MysteryEgg, 3.f},
                                {ItemName::Experince, 50.f}, {ItemName::Health, 10.f}}) {
        pickup.ItemName = item;
        pickup.Amount = amount;
        EventManager::OnItemCollectedEvent(pickup);
    }
    EXPECT_EQ(profile.Gold, 2);
    EXPECT_EQ(profile.Pearl, 1);
    EXPECT_EQ(profile.MysteryEgg, 3);
    EXPECT_FALSE(Prefs::HasKey(PlayerData::kGoldKey)) << "pickups alone never save";

    EventManager::OnPlayerBuyItemEvent({});
    EXPECT_EQ(Prefs::GetInt(PlayerData::kGoldKey), 2) << "an empty grant still saves the whole profile";
    EXPECT_EQ(Prefs::GetInt(PlayerData::kPearlKey), 1);
    // A single entry shows that the pickups announced no new totals and that the grant did so
    // once.
    EXPECT_EQ(heard.gold, std::vector<int>{2});
    EXPECT_EQ(heard.energy, std::vector<int>{0});
    EXPECT_EQ(heard.eggs, std::vector<int>{3});

    const ItemWithAmount rewards[] = {{ItemName::Gold, 100}, {ItemName::Pearl, 7}, {ItemName::Energy, 4}};
    EventManager::OnPlayerBuyItemEvent(rewards);
    EXPECT_EQ(profile.Pearl, 8) << "a grant adds pearls";
    // The same list now goes through the other path. Gold reaches 2 + 100 + 100 = 202 and energy 4
    // + 4 = 8, but pearls stay at the 1 + 7 = 8 of the first grant.
    profile.GetItems(rewards);
    EXPECT_EQ(profile.Gold, 202);
    EXPECT_EQ(profile.Energy, 8);
    EXPECT_EQ(profile.Pearl, 8) << "last-period rewards add no pearls";
    EXPECT_EQ(Prefs::GetInt(PlayerData::kGoldKey), 202);
}

TEST_F(PlayerDataTest, OnlyThePearlBoardsPeriodEndZeroesThePearls) {
    profile.Pearl = 9;
    profile.Gold = 40;
    profile.SaveData();
    // Left unsaved on purpose: if the pearl reset wrote the whole profile, the stored gold would
    // turn from 40 into 50.
    profile.Gold = 50;
    Heard heard;

    EventManager::OnLeaderboardResetActionEvent(LeaderboardID::Leaderboard_Energy_Paradise);
    EXPECT_EQ(profile.Pearl, 9);
    EventManager::OnLeaderboardResetActionEvent(LeaderboardID::Leaderboard_Pearl);
    EXPECT_EQ(profile.Pearl, 0);
    EXPECT_EQ(Prefs::GetInt(PlayerData::kPearlKey, -1), 0);
    EXPECT_EQ(Prefs::GetInt(PlayerData::kGoldKey), 40) << "only the pearl key is written";
    EXPECT_TRUE(heard.gold.empty() && heard.energy.empty() && heard.eggs.empty());
}

TEST_F(PlayerDataTest, StartUpClearsThenLoadsTheStoredProfile) {
    Prefs::SetInt(PlayerData::kGoldKey, 1500);
    Prefs::SetInt(PlayerData::kMysteryEggKey, 4);
    // A leftover that is not in the store, so the zero after SystemReset can come only from the
    // clearing.
    profile.Energy = 9;
    Heard heard;

    Broadcast(GameState::SystemReset);
    EXPECT_EQ(profile.Energy, 0);
    EXPECT_EQ(profile.PlayerName, "Player Name");
    Broadcast(GameState::SystemLoad);
    EXPECT_EQ(profile.Gold, 1500);
    EXPECT_EQ(profile.MysteryEgg, 4);
    EXPECT_EQ(profile.PlayerName, "Player Name") << "a missing name key reads as \"Player Name\"";
    // One entry means that the clearing step announced no gold and the load announced it once.
    EXPECT_EQ(heard.gold, std::vector<int>{1500});
    EXPECT_EQ(heard.eggs, std::vector<int>{4});
}

}  // namespace
}  // namespace Korvane::Testing
