/*
 * Checks how upgrades are loaded, shown, sold and announced, using a five-row table whose
 * requirements point at other rows. Stored flags are written first, StartUp makes the table read
 * them, and purchases then go over the bus and are paid from the fixture's profile. The outcome is
 * read from the rows, the preference store, the pop-ups and two counters fed by bus events.
 * Ownership is stored, while a row shown because its requirements became owned is worked out again
 * at each load.
 */
#include "game/core/data/UpgradeDatabase.h"

#include <vector>

#include "game/core/data/PlayerData.h"
#include "game/core/data/TablesTest.h"
#include "game/core/ui/Panel.h"
#include "game/core/ui/UIManager.h"
#include "game/services/analytics/FirebaseManager.h"
#include "support/FakeServices.h"

namespace Korvane::Testing {
namespace {

using eng::Prefs;

class UpgradeDatabaseTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        ui = eng::GameObject::Create("UIManager")->AddComponent<UI::UIManager>();
        PlayerData::Read(Data(R"({"DailyMaxEnergy": 20, "EntryEnergyCost": 5})"), profile);
        manager->PlayerData = &profile;
        // Slot_3 comes first on purpose: it loads before the rows it needs.
        upgrades = UpgradeDatabase::Read(Data(R"({"UpgradeDatas": [
            {"SlotID": "Slot_3", "AbilityName": "Shield", "UnlockCost": 300, "Stat": 10,
             "UnlockRequirement": ["Slot_1", "Slot_2"]},
            {"SlotID": "Slot_1", "AbilityName": "Health", "UnlockCost": 100, "Stat": 20},
            {"SlotID": "Slot_2", "AbilityName": "Damage", "UnlockCost": 200, "Stat": 1, "UnlockRequirement": ["Slot_1"]},
            {"SlotID": "Slot_4", "AbilityName": "Laser", "UnlockCost": 50, "Stat": 5, "UnlockRequirement": [null]},
            {"SlotID": "Slot_5", "AbilityName": "DropChance", "UnlockCost": 150, "Stat": 4, "UnlockRequirement": ["Slot_1"]}]})"));
        upgrades->Enable();
        EventManager::OnUpgradeChanged.Add(this, &UpgradeDatabaseTest::OnUpgradeChanged);
        EventManager::OnUnlockedUpgradeSentStat.Add(this, &UpgradeDatabaseTest::OnSentStat);
    }
    // The fixture's listeners, the table's and the analytics wrapper's must all be off the bus
    // when this returns, because the base fixture counts them next.
    void ReleaseAssets() override {
        EventManager::OnUpgradeChanged.Remove(this, &UpgradeDatabaseTest::OnUpgradeChanged);
        EventManager::OnUnlockedUpgradeSentStat.Remove(this, &UpgradeDatabaseTest::OnSentStat);
        upgrades.reset();
        // The analytics wrapper hears the run's states while it is enabled.
        if (firebase) firebase->gameObject()->SetActive(false);
    }
    void OnUpgradeChanged(UpgradeData&) { ++changes; }
    void OnSentStat(UpgradeData& row) { announced.push_back(row.SlotID); }

    // Tests number the slots from 1 as their names do, while the enumeration starts at 0. The
    // lookup goes by slot, so Slot(1) is the second row of the table.
    UpgradeData& Slot(int n) { return *upgrades->GetUpgradeData(SlotID(n - 1)); }
    // Clearing comes before loading, as in a real start. Preferences set by a test take effect
    // only through this call.
    void StartUp() {
        Broadcast(GameState::SystemReset);
        Broadcast(GameState::SystemLoad);
    }
    void Buy(int n) { EventManager::OnUpgradeEvent(Slot(n)); }
    // Analytics ready, through the scripted service (one frame).
    void StartAnalytics() {
        // The scripted service has to be in place before the wrapper starts its initialisation.
        // The task stays open until the dependency answer is given and a frame has run.
        analytics.Install();
        firebase = eng::GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
        Task<bool> ready = firebase->InitializeFirebaseSystem();
        analytics.AnswerDependencies(true);
        game.Step();
        ASSERT_TRUE(ready.IsCompleted() && ready.Result());
    }

    FakeAnalyticsSdk analytics;
    // Stays null in tests without analytics, which is why ReleaseAssets checks it.
    FirebaseManager* firebase = nullptr;

    UI::UIManager* ui = nullptr;

    // A stand-in for the shop in the panel registry.
    class ShopStandIn : public UI::Panel {};
    UI::Panel* AddShopStandIn() {
        auto* screen = eng::GameObject::Create("ShopStandIn");
        auto* root = eng::GameObject::Create("Root", screen);
        // The panel sits on the screen object and only this child is switched, so the root's
        // active state tells whether the shop is open.
        root->SetActive(false);
        auto* panel = screen->AddComponent<ShopStandIn>();
        // The name and the entry in the panel list are what let the UI manager find this panel as
        // the shop.
        panel->PanelName = PanelName::Shop;
        panel->SetRoot(root);
        ui->PanelList.push_back(panel);
        return panel;
    }
    PlayerData profile;
    std::unique_ptr<UpgradeDatabase> upgrades;
    int changes = 0;
    std::vector<SlotID> announced;
};

TEST_F(UpgradeDatabaseTest, TheLoadShowsEveryRowWhoseRequirementsAreOwnedWhateverTheOrder) {
    Prefs::SetInt("Slot_1Unlocked", 1);
    Prefs::SetInt("Slot_2Unlocked", 1);
    Prefs::SetInt("Slot_4Unlocked", 2);  // only a stored 1 is true
    StartUp();

    // Slot_3 is the first row, so whether it is shown has to be settled after Slot_1 and Slot_2
    // have loaded.
    EXPECT_TRUE(Slot(3).Unhid) << "shown although it loaded before its requirements";
    EXPECT_TRUE(Slot(5).Unhid);
    EXPECT_FALSE(Slot(4).Unlocked);
    EXPECT_FALSE(Slot(4).Unhid) << "an empty requirement entry keeps the row hidden for good";
    EXPECT_EQ(changes, 5) << "every row announces its load";
}

TEST_F(UpgradeDatabaseTest, BuyingWithExactlyThePriceOwnsTheRowAndShowsWhatNeededIt) {
    StartAnalytics();
    StartUp();
    // A row without requirements is shown from the first load, with nothing owned yet.
    EXPECT_TRUE(Slot(1).Unhid);
    EXPECT_FALSE(Slot(2).Unhid);
    profile.Gold = 100;
    // The load has already announced all five rows; only the purchase should be counted from here
    // on.
    changes = 0;

    Buy(1);

    EXPECT_EQ(profile.Gold, 0);
    EXPECT_EQ(Prefs::GetInt(PlayerData::kGoldKey, -1), 0) << "the payment saves the profile";
    EXPECT_TRUE(Slot(1).Unlocked);
    EXPECT_EQ(Prefs::GetInt("Slot_1Unlocked"), 1);
    EXPECT_EQ(Prefs::GetInt("Slot_1Unhid"), 1);
    // Slot_2 and Slot_5 become visible through this purchase without a change event of their own.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(Slot(2).Unhid);
    EXPECT_TRUE(Slot(5).Unhid);
    EXPECT_FALSE(Prefs::HasKey("Slot_2Unhid")) << "shown in memory only";
    EXPECT_FALSE(Slot(3).Unhid) << "still needs Slot_2";
    EXPECT_TRUE(popUps.Shown().empty());
    // Exactly one event, which carries the ability's name and not the slot.
    EXPECT_EQ(analytics.Events,
              (std::vector<FakeAnalyticsSdk::LoggedEvent>{{"ability_unlocked", "ability_name", "Health"}}));

    // After a restart the load shows them again.
    StartUp();
    // No visibility was stored for Slot_2, so the load must derive it from the stored ownership of
    // Slot_1.
    EXPECT_TRUE(Slot(2).Unhid);
}

TEST_F(UpgradeDatabaseTest, ALockedRequirementOrTooLittleGoldRefusesWithItsPopUp) {
    // With Slot_1 still locked, a check that looked only at the last requirement would wrongly let
    // Slot_3 through.
    Prefs::SetInt("Slot_2Unlocked", 1);  // only the second of Slot_3's requirements
    StartUp();
    // More than the 300 that Slot_3 costs, so the refusal can come only from the requirement.
    profile.Gold = 1000;
    changes = 0;

    Buy(3);
    ASSERT_EQ(popUps.Shown().size(), 1u);
    auto shown = popUps.Shown()[0];
    EXPECT_EQ(shown.Title, "Unlock Requirement");
    EXPECT_EQ(shown.Message, "You cannot unlock this upgrade until you unlock the previous upgrades.");
    EXPECT_EQ(shown.RedText, "Close");
    EXPECT_EQ(shown.GreenText, "Ok");

    popUps.Clear();
    // One below the price of 100, the nearest amount that must be refused.
    profile.Gold = 99;
    Buy(1);
    ASSERT_EQ(popUps.Shown().size(), 1u);
    shown = popUps.Shown()[0];
    EXPECT_EQ(shown.Title, "Insufficient Gold");
    EXPECT_EQ(shown.Message, "You don't have enough gold to unlock this upgrade.");
    EXPECT_EQ(shown.RedText, "Close");
    EXPECT_EQ(shown.GreenText, "Buy Gold");
    // Registered after the pop-up is already showing, so the shop has to be looked up when the
    // button is pressed or later.
    UI::Panel* shop = AddShopStandIn();
    popUps.PressGreen(0);
    // The press only schedules the opening; the root stays inactive until the next step has run
    // its frame.
    EXPECT_FALSE(shop->Root()->ActiveSelf());
    game.Step();
    EXPECT_TRUE(shop->Root()->ActiveSelf()) << "Buy Gold opens the shop at the end of the frame";

    EXPECT_EQ(profile.Gold, 99) << "nothing is charged";
    EXPECT_FALSE(Slot(1).Unlocked);
    EXPECT_FALSE(Slot(3).Unlocked);
    EXPECT_FALSE(Prefs::HasKey(PlayerData::kGoldKey));
    EXPECT_EQ(changes, 0);
}

TEST_F(UpgradeDatabaseTest, AnOwnedUpgradeIsNeverSoldAgain) {
    StartUp();
    // Enough for two purchases at 100, so the second one is refused for ownership and not for lack
    // of gold.
    profile.Gold = 250;
    Buy(1);
    changes = 0;
    Buy(1);
    EXPECT_EQ(profile.Gold, 150) << "charged once";
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(popUps.Shown().empty());
}

TEST_F(UpgradeDatabaseTest, EveryStartAnnouncesTheOwnedRowsInTableOrder) {
    StartUp();
    // With no row owned, a start announces nothing.
    Broadcast(GameState::Start);
    EXPECT_TRUE(announced.empty());

    // Ownership is written straight to the store, without purchases, so the rows learn of it only
    // at the load that follows.
    for (int n : {1, 2, 5}) Prefs::SetInt("Slot_" + std::to_string(n) + "Unlocked", 1);
    StartUp();
    Broadcast(GameState::Start);
    EXPECT_EQ(announced, (std::vector<SlotID>{SlotID::Slot_1, SlotID::Slot_2, SlotID::Slot_5}));
    Broadcast(GameState::StartMessage);  // a restart from the pause menu
    Broadcast(GameState::Start);
    // Each Start repeats the full list of three, giving 3 + 3 = 6; the StartMessage in between
    // adds none.
    EXPECT_EQ(announced.size(), 6u);
}

// Slot_9 is a valid name without a row here, so it loads as an empty entry that keeps its place in
// the list. Slot_61 is no slot name at all and makes the load fail.
TEST(UpgradeDatabaseData, LinksRequirementsBySlot) {
    auto table = UpgradeDatabase::Read(DataLoader::Parse(R"({"UpgradeDatas": [
        {"SlotID": "Slot_1", "AbilityName": "Health", "UnlockCost": 1, "Stat": 1, "VisibleName": "Health", "VisibleSign": "+"},
        {"SlotID": "Slot_2", "AbilityName": "Health", "UnlockCost": 1, "Stat": 1, "UnlockRequirement": ["Slot_1", "Slot_9"]}]})",
                                                         "upgrades.json"));
    ASSERT_EQ(table->UpgradeDatas[1]->UnlockRequirement.size(), 2u);
    // Requirements are plain pointers to rows the table owns, so they hold only as long as the
    // table lives.
    EXPECT_EQ(table->UpgradeDatas[1]->UnlockRequirement[0], table->UpgradeDatas[0].get());
    EXPECT_EQ(table->UpgradeDatas[1]->UnlockRequirement[1], nullptr) << "a slot without a row is a missing entry";
    EXPECT_EQ(table->UpgradeDatas[0]->VisibleName(), "Health");

    try {
        UpgradeDatabase::Read(DataLoader::Parse(R"({"UpgradeDatas": [
            {"SlotID": "Slot_1", "AbilityName": "Health", "UnlockCost": 1, "Stat": 1, "UnlockRequirement": ["Slot_61"]}]})",
                                                "upgrades.json"));
        FAIL() << "loaded";
    } catch (const DataError& e) {
        // Searching backwards from position 0 can match only at the start, so this tests the
        // beginning of the message and leaves the rest of it open.
        EXPECT_EQ(std::string(e.what()).rfind("upgrades.json: UpgradeDatas[0].UnlockRequirement[0]: unknown name 'Slot_61'", 0), 0u)
            << e.what();
    }
}

}  // namespace
}  // namespace Korvane::Testing
