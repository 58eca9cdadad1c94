/*
 * Runs a table of dated events against a set calendar day and watches what it changes: stored
 * claims, the player's eggs, a reset event and leaderboard posts. The fixture reads two events
 * from text, links a player profile to the manager and enables the table, so that broadcasts and
 * sign-in events reach it. A test then sets the day, raises one of those events and looks at the
 * profile, the stored preferences and a reset counter. One test builds its own table by hand and
 * calls the reset directly, to get a date that the reader refuses.
 */
#include "game/core/data/GameEventDatabase.h"

#include "game/core/data/PlayerData.h"
#include "game/core/data/TablesTest.h"
#include "game/services/online/OnlineManager.h"
#include "support/FakeOnlineBackend.h"

namespace Korvane::Testing {
namespace {

using eng::LogLevel;
using eng::Prefs;

class GameEventDatabaseTest : public TablesTest {
protected:
    void SetUp() override {
        // The base goes first, since the lines after it use the manager. The manager gets a plain
        // pointer to the profile, which this fixture owns and must keep alive while the table can
        // reach it.
        TablesTest::SetUp();
        PlayerData::Read(Data(R"({"DailyMaxEnergy": 20, "EntryEnergyCost": 5})"), profile);
        manager->PlayerData = &profile;
        events = GameEventDatabase::Read(Data(R"({"GameEventDatas": [
            {"GameEventName": "Pearl", "StartDate": "2025-01-01", "EndDate": "2025-12-31"},
            {"GameEventName": "EnergyParadise", "StartDate": "2025-03-01", "EndDate": "2025-03-07",
             "GameEventLevels": [
                {"SlotID": "Slot_1", "RequireAmount": 10, "Rewards": [{"ItemName": "Gold", "Amount": 200}]},
                {"SlotID": "Slot_2", "RequireAmount": 25, "Rewards": [{"ItemName": "Energy", "Amount": 5}]}],
             "LeaderboardRewards": [
                {"LevelA": 1, "LevelB": 1, "Rewards": [{"ItemName": "Gold", "Amount": 5000}]},
                {"LevelA": 2, "LevelB": 10, "Rewards": [{"ItemName": "Gold", "Amount": 1500}]}]}]})"));
        events->Enable();
        EventManager::OnEventReset.Add(this, &GameEventDatabaseTest::OnEventReset);
    }
    // The event was given a pointer to this fixture, so the handler is taken off before the
    // fixture goes away. The name OnEventReset stands for both the event and the handler; the
    // class prefix tells them apart.
    void ReleaseAssets() override {
        EventManager::OnEventReset.Remove(this, &GameEventDatabaseTest::OnEventReset);
        events.reset();
    }
    void OnEventReset() { ++resets; }

    // The lookup can return null, and it is dereferenced without a check because SetUp puts this
    // event in the table. A test that swaps the table must keep that row.
    GameEventData& Paradise() { return *events->GetGameEventData(GameEventName::EnergyParadise); }

    PlayerData profile;
    std::unique_ptr<GameEventDatabase> events;
    int resets = 0;
};

TEST_F(GameEventDatabaseTest, TheWindowHoldsFromTheFirstToTheLastDayIncluded) {
    struct Case {
        int month, day;
        bool active;
    } cases[] = {{2, 28, false}, {3, 1, true}, {3, 5, true}, {3, 7, true}, {3, 8, false}};
    // The days stand on both sides of each edge: 28 February is out and 1 March in, 7 March is in
    // and 8 March out.
    for (auto [month, day, active] : cases) {
        SetToday(2025, month, day);
        EXPECT_EQ(Paradise().IsEventActive(), active) << "2025-" << month << "-" << day;
    }
}

TEST_F(GameEventDatabaseTest, TheDayAfterTheEndEveryMainMenuResetsClaimsAndEggs) {
    Paradise().GameEventLevels[0].SetClaim(true);
    profile.MysteryEgg = 40;
    // The eggs are saved as 40 first, so the stored 0 checked later must come from the reset.
    profile.SaveData();

    Broadcast(GameState::MainMenu);  // 7 March, the last day: nothing happens
    EXPECT_TRUE(Paradise().GameEventLevels[0].Claim());
    EXPECT_EQ(profile.MysteryEgg, 40);
    EXPECT_EQ(resets, 0);

    SetToday(2025, 3, 8);
    Broadcast(GameState::MainMenu);
    EXPECT_FALSE(Paradise().GameEventLevels[0].Claim());
    // The default of -1 separates a stored 0 from a missing key. Slot_2 was never claimed, yet 0
    // is expected for it too, so the reset writes every level of the event and not just the
    // claimed ones.
    EXPECT_EQ(Prefs::GetInt("GameEventLevelSlot_1", -1), 0);
    EXPECT_EQ(Prefs::GetInt("GameEventLevelSlot_2", -1), 0);
    EXPECT_EQ(profile.MysteryEgg, 0);
    EXPECT_EQ(Prefs::GetInt(PlayerData::kMysteryEggKey, -1), 0);
    EXPECT_EQ(resets, 1);

    profile.MysteryEgg = 15;  // eggs granted after the event
    // No mark is kept that the event has already been reset: the eggs go again and the counter
    // rises to 2, weeks after the end.
    SetToday(2025, 4, 2);
    Broadcast(GameState::MainMenu);
    EXPECT_EQ(profile.MysteryEgg, 0);
    EXPECT_EQ(resets, 2);
}

TEST_F(GameEventDatabaseTest, AnEndDateThatIsNotADateStopsTheResetAtItsRow) {
    // Files with such a date do not load, so the table is made here.
    GameEventDatabase table;
    // The row with month 13 comes first, so the valid row behind it shows whether the pass went
    // on.
    for (const char* end : {"2025-13-07", "2025-03-07"}) {
        auto row = std::make_unique<GameEventData>();
        row->GameEventName = GameEventName::EnergyParadise;
        row->StartDate = "2025-03-01";
        row->EndDate = end;
        row->GameEventLevels.push_back({SlotID::Slot_9, {}, ItemName::MysteryEgg, 1});
        table.GameEventDatas.push_back(std::move(row));
    }
    // Both rows were made with Slot_9, and claims are stored under the slot's name. Another slot
    // gives the second row a key of its own. Its event ended two days before the set day, so a
    // pass that reached it would clear the claim.
    table.GameEventDatas[1]->GameEventLevels[0].SlotID = SlotID::Slot_10;
    table.GameEventDatas[1]->GameEventLevels[0].SetClaim(true);
    SetToday(2025, 3, 9);

    // The failure is not remembered: the second call meets the same row and logs again, hence the
    // count of 2.
    table.ControlGameEvent();
    table.ControlGameEvent();
    EXPECT_EQ(game.Log().Count(LogLevel::Info, "1009"), 2);
    EXPECT_TRUE(game.Log().Contains(LogLevel::Error, "2025-13-07"));
    EXPECT_TRUE(table.GameEventDatas[1]->GameEventLevels[0].Claim()) << "rows after the failing one are not reset";
    EXPECT_EQ(resets, 0);
}

// The post goes to the online manager and on to the backend.
TEST_F(GameEventDatabaseTest, ASignInGivesTheBoardOfARunningEventThePlaceholderScore) {
    Testing::FakeOnlineBackend backend;
    backend.Install();
    backend.SetState(ServicesInitializationState::Initialized);
    backend.SetSignedIn("player-1", "Player#1234");
    eng::GameObject::Create("OnlineManager")->AddComponent<OnlineManager>();
    // Counts requests for one board with a score of exactly 1. The comparison adds 1 or 0 to the
    // sum. The requests are not cleared between steps, so the expected numbers are running totals.
    auto posts = [&](const char* board) {
        int n = 0;
        for (const Testing::BackendRequest& r : backend.AddScore.Requests()) n += r.LeaderboardId == board && r.Score == 1.0;
        return n;
    };

    SetToday(2025, 3, 5);
    // Neither of these two statuses may post a score; Authenticated is the one that does.
    EventManager::OnAuthenticationActionEvent(AuthenticationStatus::Initialized);
    EventManager::OnAuthenticationActionEvent(AuthenticationStatus::LeaderboardValueChanged);
    EXPECT_EQ(posts("Leaderboard_Energy_Paradise") + posts("Leaderboard_Pearl"), 0);
    EventManager::OnAuthenticationActionEvent(AuthenticationStatus::Authenticated);
    EXPECT_EQ(posts("Leaderboard_Energy_Paradise"), 1);
    EXPECT_EQ(posts("Leaderboard_Pearl"), 1);

    SetToday(2025, 3, 8);
    // Signing in again posts again for an event still running, so Pearl goes from 1 to 2. The
    // other event ended the day before and stays at 1.
    EventManager::OnAuthenticationActionEvent(AuthenticationStatus::Authenticated);
    EXPECT_EQ(posts("Leaderboard_Energy_Paradise"), 1) << "the egg event is over";
    EXPECT_EQ(posts("Leaderboard_Pearl"), 2);
}

TEST_F(GameEventDatabaseTest, ClaimsAndBands) {
    Prefs::SetInt("GameEventLevelSlot_2", 2);
    EXPECT_FALSE(Paradise().GameEventLevels[1].Claim()) << "only a stored 1 is claimed";
    Paradise().GameEventLevels[1].SetClaim(true);
    EXPECT_EQ(Prefs::GetInt("GameEventLevelSlot_2"), 1);

    // A null here ends the test, because the next line dereferences the result. The bands include
    // both ends: rank 1 is in 1 to 1, rank 10 in 2 to 10, and ranks 0 and 11 are in neither.
    ASSERT_NE(Paradise().GetRewardsForRank(1), nullptr);
    EXPECT_EQ((*Paradise().GetRewardsForRank(1))[0].Amount, 5000);
    EXPECT_EQ((*Paradise().GetRewardsForRank(10))[0].Amount, 1500);
    EXPECT_EQ(Paradise().GetRewardsForRank(11), nullptr);
    EXPECT_EQ(Paradise().GetRewardsForRank(0), nullptr);
}

// Month and day need two digits, so 2025-3-1 is refused while the table is read. The message gives
// the row and the field, so the text can be found in a long file.
TEST(GameEventDatabaseData, ADateThatIsNotADayIsABrokenFile) {
    try {
        GameEventDatabase::Read(DataLoader::Parse(
            R"({"GameEventDatas": [{"GameEventName": "Pearl", "StartDate": "2025-3-1", "EndDate": "2025-12-31"}]})",
            "events.json"));
        FAIL() << "loaded";
    } catch (const DataError& e) {
        EXPECT_STREQ(e.what(),
                     "events.json: GameEventDatas[0].StartDate: '2025-3-1' is not a date of the form yyyy-MM-dd");
    }
}

}  // namespace
}  // namespace Korvane::Testing
