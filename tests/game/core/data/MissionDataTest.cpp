/*
 * Feeds game events to an enabled table of eight missions, one per mission type, and checks how
 * far each row advances. The events go out on the shared bus, the rows react to those of their own
 * kind, and the assertions then read the rows in memory and their keys in the preference store.
 * Memory and store are separate on purpose: a change made directly to a row lasts through a reload
 * only after SaveMission. The table is created and enabled before each test and destroyed before
 * the base fixture counts the listeners left on the bus.
 */
#include "game/core/data/MissionData.h"

#include "game/core/data/MissionDatabase.h"
#include "game/core/data/TablesTest.h"

namespace Korvane::Testing {
namespace {

using EnemyGroup::EnemyName;
using eng::Prefs;

class MissionDataTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        // The rows stand in the order of their IDs, so the number given to Row is also the digit
        // in the mission's name and in its preference keys.
        missions = MissionDatabase::Read(Data(R"({"Missions": [
            {"MissionID": "Mission_0", "MissionType": "DestroyEnemy", "MissionName": "Hunter", "TargetObjective": 5},
            {"MissionID": "Mission_1", "MissionType": "DestroyAsteroid", "MissionName": "Rocks", "TargetObjective": 3},
            {"MissionID": "Mission_2", "MissionType": "CollectGold", "MissionName": "Gold", "TargetObjective": 10,
             "Rewards": [{"ItemName": "Gold", "Amount": 100}]},
            {"MissionID": "Mission_3", "MissionType": "WinGame", "MissionName": "Win", "TargetObjective": 2},
            {"MissionID": "Mission_4", "MissionType": "PlayGame", "MissionName": "Play", "TargetObjective": 2},
            {"MissionID": "Mission_5", "MissionType": "DestroyBoss", "MissionName": "Boss", "TargetObjective": 1},
            {"MissionID": "Mission_6", "MissionType": "DestroyCruiserShip", "MissionName": "Cruiser", "TargetObjective": 1},
            {"MissionID": "Mission_7", "MissionType": "WatchAd", "MissionName": "Ads", "TargetObjective": 1}]})"));
        missions->Enable();
        EventManager::OnMissionCompleted.Add(this, &MissionDataTest::OnMissionCompleted);
    }
    // The base TearDown calls this before it compares listener counts, so both the fixture's own
    // listener and those of the rows must be gone when it returns.
    void ReleaseAssets() override {
        EventManager::OnMissionCompleted.Remove(this, &MissionDataTest::OnMissionCompleted);
        missions.reset();
    }
    void OnMissionCompleted() { ++completions; }

    MissionData& Row(int id) { return *missions->GetMission(MissionID(id)); }
    static void Kill(EnemyName name) { EventManager::OnEnemyDestroyedEvent(name, {}); }
    static void Collect(ItemName item, float amount) {
        ItemCollectRequest request;
        request.ItemName = item;
        request.Amount = amount;
        EventManager::OnItemCollectedEvent(request);
    }

    std::unique_ptr<MissionDatabase> missions;
    int completions = 0;
};

TEST_F(MissionDataTest, KillsCountUpToTheTargetAndAnnounceEachSaveOfAFinishedRow) {
    // Two kills more than the target of 5 show that progress stops at the target while every
    // further kill still saves the row, which gives announcements at kills 5, 6 and 7.
    for (int i = 0; i < 7; ++i) Kill(EnemyName::ShipBomber);
    EXPECT_EQ(Row(0).CurrentObjective, 5);
    EXPECT_TRUE(Row(0).Finish);
    EXPECT_EQ(completions, 3) << "at the fifth, sixth and seventh kill";
    // The objective key has no underscore before its suffix, while the finish and claim keys do.
    // Saved progress is found only under these exact spellings.
    EXPECT_EQ(Prefs::GetInt("Mission_0Objective"), 5);
    EXPECT_EQ(Prefs::GetInt("Mission_0_Finish"), 1);
    EXPECT_EQ(Prefs::GetInt("Mission_0_Claim"), 0);
    EXPECT_EQ(Row(1).CurrentObjective, 0) << "bombers are no asteroids";
    EXPECT_TRUE(Prefs::HasKey("Mission_1Objective")) << "every row saves at every kill";

    // A claimed row keeps its target through further counting, silently.
    Row(0).Claim = true;
    Row(0).SaveMission();
    // Drops the three announcements counted above, so the zero below speaks for the claimed row
    // alone.
    completions = 0;
    // An asteroid also counts as a destroyed enemy, so this kill reaches the claimed row 0 as well
    // as row 1.
    Kill(EnemyName::Asteroid);
    EXPECT_EQ(Row(0).CurrentObjective, 5);
    EXPECT_TRUE(Row(0).Claim);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Row(1).CurrentObjective, 1);
}

TEST_F(MissionDataTest, EachTypeCountsItsOwnEvents) {
    Kill(EnemyName::ShipBoss);
    Kill(EnemyName::ShipCruiser02);
    Kill(EnemyName::Asteroid);
    Collect(ItemName::Gold, 2.9f);
    Collect(ItemName::Energy, 20.f);
    // Bought or granted gold is not collected gold: these 50 must leave the CollectGold row at the
    // 2 it got from the pickup.
    const ItemWithAmount doubleGold[] = {{ItemName::Gold, 50}};
    EventManager::OnPlayerBuyItemEvent(doubleGold);
    UI::AdAction ad;
    ad.AdActionType = AdActionType::RequestAd;
    EventManager::OnAdActionEvent(ad);
    Broadcast(GameState::Summary, SummaryType::GiveUp);

    struct Expect {
        // The three kills all count for row 0 and once each for rows 1, 5 and 6. The 2.9 gold is
        // cut to 2, and the energy adds nothing. Giving up counts as a game played but not as a
        // win, and merely requesting an ad leaves row 7 at 0.
        int id, progress;
    } expected[] = {{0, 3}, {1, 1}, {2, 2}, {3, 0}, {4, 1}, {5, 1}, {6, 1}, {7, 0}};
    for (auto [id, progress] : expected) EXPECT_EQ(Row(id).CurrentObjective, progress) << "Mission_" << id;

    Broadcast(GameState::Summary, SummaryType::Win);
    ad.AdActionType = AdActionType::Successful;
    EventManager::OnAdActionEvent(ad);
    EXPECT_EQ(Row(3).CurrentObjective, 1) << "a win counts as a win";
    EXPECT_EQ(Row(4).CurrentObjective, 2) << "and as a game";
    EXPECT_TRUE(Row(7).Finish) << "a successful rewarded ad counts";
}

TEST_F(MissionDataTest, ANewDayZeroesEveryRowAndTheStoreKeepsIt) {
    // Five asteroids fill row 0 exactly to 5 and carry row 1 past its target of 3, so both are
    // finished before the day changes.
    for (int i = 0; i < 5; ++i) Kill(EnemyName::Asteroid);
    Row(1).Claim = true;
    // The main menu reloads the rows from the store, so a claim that was not saved would be lost
    // there.
    Row(1).SaveMission();
    Broadcast(GameState::MainMenu);  // same day: the reload reads what was saved
    EXPECT_EQ(Row(0).CurrentObjective, 5);
    EXPECT_TRUE(Row(1).Claim);

    // The reload after the reset is what proves the store was zeroed too: had only memory been
    // cleared, the old progress would come back.
    EventManager::OnDailyResetEvent();
    Broadcast(GameState::MainMenu);
    for (const auto& row : missions->Missions) {
        EXPECT_EQ(row->CurrentObjective, 0);
        EXPECT_FALSE(row->Finish);
        EXPECT_FALSE(row->Claim);
        // The default of -1 tells a stored zero from a missing key.
        EXPECT_EQ(Prefs::GetInt(row->ObjectiveKey(), -1), 0);
        EXPECT_EQ(Prefs::GetInt(row->ClaimKey(), -1), 0);
    }
}

TEST_F(MissionDataTest, AFlagIsSetOnlyByAStoredOne) {
    Prefs::SetInt("Mission_2Objective", 4);
    // A stored 2 is neither 0 nor 1, and the load must read it as false. Only the claim, stored as
    // 1, comes back as true.
    Prefs::SetInt("Mission_2_Finish", 2);
    Prefs::SetInt("Mission_2_Claim", 1);
    Row(2).LoadMission();
    EXPECT_EQ(Row(2).CurrentObjective, 4);
    EXPECT_FALSE(Row(2).Finish);
    EXPECT_TRUE(Row(2).Claim);
}

TEST(MissionDatabase, RejectsTwoRowsWithOneId) {
    try {
        MissionDatabase::Read(DataLoader::Parse(R"({"Missions": [
            {"MissionID": "Mission_3", "MissionType": "WinGame", "MissionName": "a", "TargetObjective": 1},
            {"MissionID": "Mission_3", "MissionType": "PlayGame", "MissionName": "b", "TargetObjective": 1}]})",
                                                "missions.json"));
        // Reached only when Read accepts the duplicate. The expected message names the second row
        // by its index and points back to the first.
        FAIL() << "loaded";
    } catch (const DataError& e) {
        EXPECT_STREQ(e.what(), "missions.json: Missions[1].MissionID: Mission_3 is already used by Missions[0]");
    }
}

}  // namespace
}  // namespace Korvane::Testing
