// The screens between runs in the built game scene: upgrades, missions, the weekday
// reward calendar and the free offers, opened from the main menu as a player opens them.
#include <filesystem>

#include "engine/input/Input.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "game/core/data/MissionDatabase.h"
#include "game/core/data/UpgradeDatabase.h"
#include "game/core/ui/UIManager.h"
#include "game/gameplay/defense/DefenseSystem.h"
#include "game/screens/menu/PanelMainMenu.h"
#include "game/screens/progression/DailyRewardItemController.h"
#include "game/screens/progression/MissionDataController.h"
#include "game/screens/progression/PanelAds.h"
#include "game/screens/progression/PanelDailyReward.h"
#include "game/screens/progression/PanelMission.h"
#include "game/screens/progression/PanelUpgrade.h"
#include "game/screens/progression/UpgradeSlotController.h"
#include "ScreensFixture.h"
#include "support/FakeOnlineBackend.h"
#include "support/TempDir.h"

namespace Korvane::Testing {
namespace {

using eng::Prefs;
using namespace UI;

// The game starts on Friday 2025-03-07 at 10:00 (universal time too).
class ProgressionScreensTest : public ScreensTest {
protected:
    PanelMainMenu& Menu() { return *Find<PanelMainMenu>(); }
    void SetGold(int gold) {
        Profile().Gold = gold;
        Profile().SaveData();
    }
    // Opens a screen as its main-menu button does, and lets the fade run.
    template <class T>
    T& Open(void (PanelMainMenu::*button)()) {
        (Menu().*button)();
        // 0.3 s comes to 18 frames at 60 a second.
        StepRealSeconds(0.3);
        T* panel = Find<T>();
        EXPECT_TRUE(panel && panel->IsOpen);
        return *panel;
    }
    // The key is injected and one frame stepped to consume it. The screen then still has its
    // closing fade to run, so callers wait before they check that the root is inactive.
    void PressBack() {
        eng::RawInput raw;
        raw.backPressed = true;
        eng::Input::Inject(raw);
        game.Step();
    }
    // Slots are numbered from 1 here while SlotID counts from 0, so Slot(4) looks for SlotID(3).
    // Inactive children are searched too, which keeps the lookup independent of what the screen
    // currently shows.
    UpgradeSlotController& Slot(int n) {
        std::vector<UpgradeSlotController*> slots;
        Find<PanelUpgrade>()->gameObject()->GetComponentsInChildren(slots, true);
        for (UpgradeSlotController* slot : slots)
            if (slot->_upgradeData->SlotID == SlotID(n - 1)) return *slot;
        // A fatal assertion needs a function returning void, so this records a plain failure and
        // hands back the first slot to have something to refer to.
        ADD_FAILURE() << "no slot " << n;
        return *slots.front();
    }
    static bool Covered(const UpgradeSlotController& s) { return s._hidePanel->ActiveSelf(); }
    // at(0) throws for a slot without signs, such as slot 1 with no requirement, so ask this only
    // of a slot that depends on another.
    static eng::Color SignColour(const UpgradeSlotController& s) { return s._imageProgressSign.at(0)->GetColor(); }
    // A day later, back at the main menu.
    void NextDay() {
        // The clock moves before the broadcast, because the offers look at the date when MainMenu
        // arrives and would otherwise still find the old day.
        eng::Clock::SetFixed(eng::Clock::Now().AddDays(1), 0);
        game.Broadcast(GameState::MainMenu);
        game.StepFrames(2);
    }
};

// Buys slot 1, then slot 4 which depends on it, and follows each purchase through the counter, the
// slots, the stored flag and finally the player's health in two runs.
TEST_F(ProgressionScreensTest, BuyingAnUpgradeUncoversWhatItOpensAtTheEndOfTheFrameAndTheNextRunHasIt) {
    SetGold(12000);
    PanelUpgrade& upgrades = Open<PanelUpgrade>(&PanelMainMenu::OnUpgradeButtonClicked);
    EXPECT_EQ(TextOf(upgrades._textGoldAmount), "12,000");
    EXPECT_EQ(upgrades._rectContentUpgrade->AnchoredPosition(), (eng::Vec2{0.f, 0.f}));

    UpgradeSlotController& health = Slot(1);  // no requirement
    UpgradeSlotController& next = Slot(4);    // needs Slot_1
    EXPECT_EQ(TextOf(health._textUpgradeName), "Health +10");
    EXPECT_EQ(TextOf(health._textGoldCost), "120");
    EXPECT_TRUE(health._buttonSlot->Interactable());
    EXPECT_FALSE(Covered(health));
    EXPECT_TRUE(health._imageProgressSign.empty());
    EXPECT_TRUE(Covered(next));
    EXPECT_FALSE(next._buttonSlot->Interactable());
    EXPECT_EQ(SignColour(next), UpgradeSlotController::kSignLocked);

    // The click only asks; gold is spent when the green button of the pop-up is pressed.
    health._buttonSlot->Click();
    auto shown = popUps.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Title, "Are you sure");
    EXPECT_EQ(shown[0].Message, "Are you sure you want to upgrade?");
    EXPECT_EQ(shown[0].RedText, "Close");
    EXPECT_EQ(shown[0].GreenText, "Upgrade");
    popUps.PressGreen(0);
    EXPECT_EQ(Profile().Gold, 12000 - 120);
    EXPECT_EQ(TextOf(upgrades._textGoldAmount), "11,880") << "the counter follows at once";
    EXPECT_EQ(TextOf(health._textGoldCost), "120") << "the slots redraw at the end of the frame";
    EXPECT_TRUE(Covered(next));
    // Ends the frame in which the purchase was made. Until then the bought slot still shows its
    // price of 120 and slot 4 stays covered, although the gold is already gone.
    game.Step();
    EXPECT_EQ(TextOf(health._textGoldCost), "Unlocked");
    EXPECT_FALSE(health._buttonSlot->Interactable());
    EXPECT_TRUE(Shown(health._imageUnlockBorder));
    EXPECT_FALSE(Covered(next));
    EXPECT_TRUE(next._buttonSlot->Interactable());
    EXPECT_EQ(TextOf(next._textGoldCost), "190");

    // Forgets the purchase pop-up, so that an empty list after the next click can only mean the
    // owned slot stayed silent.
    popUps.Clear();
    health._buttonSlot->Click();  // owned: the button does not answer
    EXPECT_TRUE(popUps.Shown().empty());

    next._buttonSlot->Click();
    popUps.PressGreen(0);
    game.Step();
    EXPECT_EQ(SignColour(next), UpgradeSlotController::kSignUnlocked);
    EXPECT_EQ(Prefs::GetInt("Slot_4Unlocked"), 1);

    PressBack();
    StepRealSeconds(0.3);
    EXPECT_FALSE(upgrades.Root()->ActiveSelf()) << "the back key closes the upgrades";

    BeginRun();
    auto* defense = Player::Instance()->gameObject()->GetComponent<Defense::DefenseSystem>();
    // Takes the 10 and 15 health of the two upgrades off the first run's maximum. If a second run
    // added them on top of the first instead of starting afresh, it would show base + 50 and not
    // base + 25.
    const float base = defense->MaxHealth() - 10.f - 15.f;
    EXPECT_GT(base, 0.f);
    // Ends the run and returns to the menu, so the next BeginRun is a complete second start on the
    // same player.
    game.Broadcast(GameState::Summary, SummaryType::GiveUp);
    game.Broadcast(GameState::MainMenu);
    BeginRun();
    EXPECT_EQ(defense->MaxHealth(), base + 25.f) << "both owned upgrades, once each";
}

TEST_F(ProgressionScreensTest, UpgradeCountersGroupThousandsAndTheBuyGoldButtonLeavesTheScreenOpen) {
    PanelUpgrade& upgrades = Open<PanelUpgrade>(&PanelMainMenu::OnUpgradeButtonClicked);
    // Raises the event by hand with chosen amounts, so the label is tested without changing the
    // profile's gold.
    EventManager::OnGoldValueChangedEvent(0);
    EXPECT_EQ(TextOf(upgrades._textGoldAmount), "0");
    EventManager::OnGoldValueChangedEvent(1234567);
    EXPECT_EQ(TextOf(upgrades._textGoldAmount), "1,234,567");
    upgrades.OnButtonBuyGoldClicled();
    // Leaves enough frames for a closing fade to finish, so a screen that had begun to close would
    // be noticed.
    StepRealSeconds(0.3);
    EXPECT_TRUE(upgrades.IsOpen);
}

TEST_F(ProgressionScreensTest, MissionRowsAreMadeOnceAndAClaimPaysOnceWithThePearlTotalPostedAtTheEndOfTheFrame) {
    FakeOnlineBackend backend;
    backend.Install();
    // The backend is ready and signed in before anything is claimed, so the empty request list
    // checked later is a matter of timing and not of a missing sign-in.
    backend.SetState(ServicesInitializationState::Initialized);
    backend.SetSignedIn("player-1", "Player#1234");

    auto& missions = GameData::Current()->MissionDatabase->Missions;
    // A reference into the live database: changes made here are what the rows show at their next
    // opening.
    MissionData& first = *missions[0];
    first.CurrentObjective = 3;
    PanelMission& screen = Open<PanelMission>(&PanelMainMenu::OnMissionButtonClicked);
    ASSERT_EQ(screen.Rows().size(), missions.size());
    MissionDataController* row = screen.Rows()[0].Get();
    EXPECT_EQ(TextOf(row->_textMissionProgress), "3/" + std::to_string(first.TargetObjective));
    EXPECT_EQ(row->_sliderMissionProgress->Value(), 3.f);
    EXPECT_FALSE(row->_buttonClaim->Interactable());
    EXPECT_FALSE(row->_panelClaim->ActiveSelf());
    // Calls the handler directly, past the disabled button, to show that the handler itself
    // refuses an unfinished mission.
    row->ClaimReward();  // a running mission pays nothing, whoever asks
    EXPECT_FALSE(first.Claim);

    // Finished during a run; the next opening shows it, on the same rows.
    screen.Close();
    StepRealSeconds(0.3);
    // Fixed rewards make the sums below exact and put both currencies into one claim.
    first.Rewards = {{ItemName::Gold, 100}, {ItemName::Pearl, 50}};
    first.CurrentObjective = first.TargetObjective;
    first.Finish = true;
    // The menu's badge must appear from this save alone, before the mission screen is opened
    // again.
    first.SaveMission();
    EXPECT_TRUE(Menu()._missionNotifiy->ActiveSelf());
    Open<PanelMission>(&PanelMainMenu::OnMissionButtonClicked);
    ASSERT_EQ(screen.Rows().size(), missions.size());
    // Compares the pointer taken at the first opening. An unchanged count would not be enough,
    // since the rows could have been destroyed and rebuilt.
    EXPECT_EQ(screen.Rows()[0].Get(), row) << "no row is made twice";
    EXPECT_TRUE(row->_buttonClaim->Interactable());
    EXPECT_TRUE(row->_panelClaim->ActiveSelf());

    const int gold = Profile().Gold, pearls = Profile().Pearl;
    popUps.Clear();
    // Three attempts in one frame, two by the button and one straight to the handler. Only the
    // first may pay, so gold rises by 100 and not by 300, and a single pop-up lists both rewards.
    row->_buttonClaim->Click();
    row->_buttonClaim->Click();
    row->ClaimReward();
    EXPECT_EQ(Profile().Gold, gold + 100);
    EXPECT_EQ(Profile().Pearl, pearls + 50);
    EXPECT_EQ(Prefs::GetInt("Gold"), gold + 100);
    EXPECT_EQ(Prefs::GetInt(first.ClaimKey()), 1);
    EXPECT_FALSE(Menu()._missionNotifiy->ActiveSelf()) << "the badge goes";
    EXPECT_FALSE(Shown(row->_sliderMissionProgress));
    EXPECT_TRUE(Shown(row->_imageComplete));
    const auto shown = popUps.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Title, "Mission Complete");
    EXPECT_EQ(shown[0].Items.size(), 2u);
    EXPECT_TRUE(backend.AddScore.Requests().empty()) << "posted at the end of the frame";
    // The post waits for the end of the frame and carries the player's new pearl total, pearls +
    // 50, rather than the 50 just earned.
    game.Step();
    ASSERT_EQ(backend.AddScore.Requests().size(), 1u);
    EXPECT_EQ(backend.AddScore.Requests()[0].LeaderboardId, "Leaderboard_Pearl");
    EXPECT_EQ(backend.AddScore.Requests()[0].Score, double(pearls + 50));

    // A new day: the claimed row runs again at the next opening.
    screen.Close();
    StepRealSeconds(0.3);
    // The day changes while the screen is closed; the checks after the reopening show the claimed
    // row running again from 0.
    NextDay();
    Open<PanelMission>(&PanelMainMenu::OnMissionButtonClicked);
    EXPECT_TRUE(Shown(row->_sliderMissionProgress));
    EXPECT_FALSE(row->_panelClaim->ActiveSelf());
    EXPECT_EQ(TextOf(row->_textMissionProgress), "0/" + std::to_string(first.TargetObjective));
    PressBack();
    StepRealSeconds(0.3);
    EXPECT_FALSE(screen.Root()->ActiveSelf()) << "the back key closes the missions";
}

// The fixture has seen the calendar open a second after the first main menu, and closed it.
TEST_F(ProgressionScreensTest, TheCalendarPaysTodaysTileOnlyAndStaysClaimed) {
    PanelDailyReward& calendar = Open<PanelDailyReward>(&PanelMainMenu::OnDailyRewardButtonClicked);
    ASSERT_EQ(calendar.DailyRewardItems.size(), 7u);
    DailyRewardItemController* friday = nullptr;
    for (DailyRewardItemController* tile : calendar.DailyRewardItems) {
        // The fixture's date is a Friday, so exactly one of the seven tiles should be focused and
        // claimable.
        const bool today = tile->SelectedDay == DayOfWeek::Friday;
        EXPECT_EQ(tile->_buttonClaim->Interactable(), today) << ToString(tile->SelectedDay);
        EXPECT_EQ(tile->_rectFocus->ActiveSelf(), today);
        if (today) friday = tile;
    }
    // Stops here if no tile was today's, as the pointer is used from now on.
    ASSERT_NE(friday, nullptr);
    const int gold = Profile().Gold, energy = Profile().Energy;
    friday->_buttonClaim->Click();
    const ItemWithAmount reward = friday->_reward;
    // The tile may grant gold or energy, so the two are added up and the check holds for either
    // without knowing which.
    EXPECT_EQ(Profile().Gold + Profile().Energy, gold + energy + reward.Amount);
    EXPECT_TRUE(friday->_rectComplete->ActiveSelf());
    EXPECT_FALSE(friday->_rectFocus->ActiveSelf());
    ASSERT_EQ(popUps.Shown().size(), 1u);
    EXPECT_EQ(popUps.Shown()[0].Title, "Daily Bonus");

    // Closes through the button in the scene, found by its object name, so its wiring to the panel
    // is tested as well.
    auto* close = calendar.Root()->Find("CloseButton");
    ASSERT_NE(close, nullptr);
    close->GetComponent<eng::Button>()->Click();
    StepRealSeconds(0.3);
    EXPECT_FALSE(calendar.Root()->ActiveSelf());
    Menu().OnDailyRewardButtonClicked();
    StepRealSeconds(0.3);
    EXPECT_TRUE(calendar.IsOpen);
    EXPECT_FALSE(friday->_buttonClaim->Interactable()) << "claimed stays claimed";
}

// One press uses up all three of the day's views: the count jumps from 0/3 to 3/3 and the full
// reward is paid. Gold and energy keep separate counts.
TEST_F(ProgressionScreensTest, EachOfferPaysItsWholeDayOnceAndComesBackOnANewDay) {
    PanelAds& offers = Open<PanelAds>(&PanelMainMenu::OnAdButtonClicked);
    EXPECT_EQ(TextOf(offers._textGoldCount), "0/3");
    EXPECT_EQ(TextOf(offers._textEnergyCount), "0/3");
    const int gold = Profile().Gold, energy = Profile().Energy;

    offers._buttonFreeGold->Click();
    EXPECT_EQ(Profile().Gold, gold + offers._goldMaxReward.at(0).Amount);
    EXPECT_EQ(Profile().Energy, energy) << "the energy offer is its own";
    EXPECT_EQ(TextOf(offers._textGoldCount), "3/3");
    EXPECT_TRUE(offers._rectGoldCompleted->ActiveSelf());
    EXPECT_FALSE(offers._rectEnergyCompleted->ActiveSelf());
    EXPECT_EQ(Prefs::GetInt("ADGoldCount"), 3);
    // The second press pays nothing and raises the limit pop-up. With the energy press after it,
    // the three pop-ups are success, limit, success, in that order.
    offers._buttonFreeGold->Click();
    EXPECT_EQ(Profile().Gold, gold + offers._goldMaxReward.at(0).Amount) << "used up";
    offers._buttonFreeEnergy->Click();
    EXPECT_EQ(Profile().Energy, energy + offers._energMaxReward.at(0).Amount);
    auto shown = popUps.Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].Title, "Ad Successful");
    EXPECT_TRUE(shown[0].RewardList);
    EXPECT_EQ(shown[1].Title, "Ad Limit");
    EXPECT_EQ(shown[1].Message, "You have reached the ad limit for today.");
    EXPECT_EQ(shown[1].RedText, "Close");
    EXPECT_EQ(shown[1].GreenText, "Ok");
    EXPECT_EQ(shown[2].Title, "Ad Successful");

    // The same day keeps them used up; a stored count above the maximum counts as used up.
    game.Broadcast(GameState::MainMenu);
    EXPECT_EQ(TextOf(offers._textEnergyCount), "3/3");
    // Writes the count behind the panel's back; the MainMenu broadcast makes it read the store
    // again. With 5 of 3 the offer must still be complete, so testing for exactly 3 would not do.
    Prefs::SetInt("ADGoldCount", 5);
    game.Broadcast(GameState::MainMenu);
    EXPECT_EQ(TextOf(offers._textGoldCount), "5/3");
    EXPECT_TRUE(offers._rectGoldCompleted->ActiveSelf());

    NextDay();
    EXPECT_EQ(TextOf(offers._textGoldCount), "0/3");
    EXPECT_EQ(TextOf(offers._textEnergyCount), "0/3");
    EXPECT_FALSE(offers._rectGoldCompleted->ActiveSelf());
    // The default of -1 tells a count that was reset and stored as 0 from a key that is missing.
    EXPECT_EQ(Prefs::GetInt("ADEnergyCount", -1), 0);

    PressBack();
    StepRealSeconds(0.3);
    EXPECT_FALSE(offers.Root()->ActiveSelf()) << "the back key closes the offers";
}

// The store commits once at the end of a frame: a claim's grant and its flag reach the
// file together, so a game killed at any moment has either both or neither.
TEST_F(ProgressionScreensTest, AClaimAndItsGrantReachTheFileInTheSameCommit) {
    testsupport::TempDir dir;
    const std::filesystem::path file = dir / "prefs.db";
    ASSERT_EQ(Prefs::Open(file), eng::PrefsOpenResult::Created);
    // Opens the file afresh with a separate store on each call, so it sees only what has been
    // committed, while Prefs would answer with values still waiting. A missing key gives -1.
    auto committed = [&](std::string_view key) {
        eng::PrefsStore reader;
        reader.Open(file);
        return reader.HasKey(key) ? reader.GetInt(key) : -1;
    };

    PanelAds& offers = Open<PanelAds>(&PanelMainMenu::OnAdButtonClicked);
    const int gold = Profile().Gold;
    offers._buttonFreeGold->Click();
    // Within the frame neither half is in the file: the count's key is missing and the gold there
    // is not yet the profile's new amount.
    EXPECT_EQ(committed("ADGoldCount"), -1);
    EXPECT_NE(committed("Gold"), Profile().Gold);
    // The end of this frame is the commit, after which the count and the gold must both be found.
    game.Step();
    EXPECT_EQ(committed("ADGoldCount"), 3);
    EXPECT_EQ(committed("Gold"), gold + offers._goldMaxReward.at(0).Amount);

    PanelDailyReward& calendar = Open<PanelDailyReward>(&PanelMainMenu::OnDailyRewardButtonClicked);
    // Clicks every tile, but only today's answers, so just Friday's flag, DailyRewardID5, is
    // expected.
    for (DailyRewardItemController* tile : calendar.DailyRewardItems) tile->_buttonClaim->Click();
    EXPECT_EQ(committed("DailyRewardID5"), -1);
    game.Step();
    EXPECT_EQ(committed("DailyRewardID5"), 1);
    // Gold and energy are summed again because the tile's reward may be either of them.
    EXPECT_EQ(committed("Gold") + committed("Energy"), Profile().Gold + Profile().Energy);
    // Closes the store while the temporary directory object still exists.
    Prefs::Close();
}

}  // namespace
}  // namespace Korvane::Testing
