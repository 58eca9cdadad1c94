// The mystery-egg event's screen in the game scene, during the event, against scripted
// backend and analytics services: opening from the main menu (eggs, end date, one box per
// level, claimed marks), claims paid with eggs and refused without them, confirmations
// answered twice paying once, the board pane's fades and loads, and the reward check of
// the seven days after the event.
#include "game/screens/event/PanelEnergyParadise.h"

#include <algorithm>

#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Canvas.h"
#include "game/core/data/GameEventDatabase.h"
#include "game/core/ui/UIManager.h"
#include "game/screens/event/GameEventBoxController.h"
#include "game/screens/leaderboard/EmptyLeaderboardBoxController.h"
#include "game/screens/menu/PanelMainMenu.h"
#include "game/services/online/BackendFailures.h"
#include "ScreensFixture.h"
#include "support/FakeOnlineBackend.h"
#include "support/FakeServices.h"

namespace Korvane::Testing {
namespace {

using eng::LogLevel;
using UI::PanelEnergyParadise;

// Plays the event screen as a player would: it is opened from the main menu, claim buttons and
// pop-ups are pressed, and the results are read from labels, profile, saved preferences and logged
// analytics events. The backend and analytics are fakes that answer when a test tells them to,
// which lets it pick the order of replies and their failures. A claim runs from the box's button
// to a confirmation pop-up and is paid when that is answered. The clock is fixed to a day within
// the event, and the reward test moves it past the end. The helper here flattens a reward list
// into one string for comparison.
std::string Items(const std::vector<ItemWithAmount>& items) {
    std::string s;
    for (const ItemWithAmount& i : items) s += std::string(ToString(i.ItemName)) + " " + std::to_string(i.Amount) + ";";
    return s;
}

class EnergyParadiseTest : public ScreensTest {
protected:
    // Between the start and the end date of 2027-01-15, so the menu shows the event's button.
    EnergyParadiseTest() : ScreensTest(AtDate(2026, 12, 20)) {}

    void SetUp() override {
        // The fakes go in before the base SetUp starts the game, so that it meets them from its
        // first call.
        backend.Install();
        analytics.Install();
        ScreensTest::SetUp();
        // The game asks for the analytics dependencies while it starts. The test waits for the
        // question, answers it, and then drops what was logged so far, so later checks see just
        // their own events.
        ASSERT_TRUE(game.StepUntil([&] { return analytics.DependencyChecks() > 0; }, 200));
        analytics.AnswerDependencies(true);
        game.StepFrames(2);
        analytics.Events.clear();
    }

    PanelEnergyParadise& Screen() { return *Find<PanelEnergyParadise>(); }
    GameEventBoxController& Box(size_t i) { return *Screen()._gameEventBoxControllers.at(i); }
    // Returns the game's own event data by reference, so a test that writes to it changes what the
    // screen reads.
    GameEventData& Event() { return *GameData::Current()->GameEventDatabase->GetGameEventData(GameEventName::EnergyParadise); }
    void SetEggs(int eggs) {
        Profile().MysteryEgg = eggs;
        // Saving is what makes the screen refresh its egg count, as the first test shows; setting
        // the field alone is not enough to rely on.
        Profile().SaveData();
    }
    // The main menu's event button, as a player presses it.
    void OpenFromMenu() {
        auto* menu = Find<PanelMainMenu>();
        ASSERT_FALSE(menu->_gameEventButtons.empty());
        eng::Button* button = menu->_gameEventButtons.front().Button;
        // A failed ASSERT in a helper leaves only the helper. The calling test would run on, with
        // its later checks failing as a result.
        ASSERT_TRUE(Shown(button)) << "the event runs, so its button shows";
        button->Click();
        StepRealSeconds(0.4);
        ASSERT_TRUE(Screen().IsOpen);
    }
    // Presses the button and no more. If the eggs suffice, the claim then waits on a confirmation,
    // which the test answers through popUps.
    void PressClaim(size_t i) {
        ASSERT_TRUE(Box(i)._claimButton->Interactable());
        Box(i)._claimButton->Click();
        game.StepFrames(1);
    }
    // Both signs are required: the finish panel is visible and the button no longer takes a press.
    bool Claimed(size_t i) { return Box(i)._finishPanel->ActiveInHierarchy() && !Box(i)._claimButton->Interactable(); }
    // Sign-in goes in the backend's order: the game asks to initialise, the fake completes that,
    // and only then is there a sign-in to complete. The frames between let the game react.
    void SignIn() {
        ASSERT_TRUE(game.StepUntil([&] { return backend.InitializeCalls() > 0; }, 200));
        backend.CompleteInitialize();
        game.StepFrames(2);
        ASSERT_TRUE(backend.CompleteSignIn("player-1", "Ace#1234"));
        game.StepFrames(3);
    }
    // Counts requests since the start of the test and leaves out those for other boards, so
    // callers compare it before and after a step.
    int EventBoardVersionChecks() {
        const auto& r = backend.Versions.Requests();
        return int(std::count_if(r.begin(), r.end(),
                                 [](const BackendRequest& q) { return q.LeaderboardId == "Leaderboard_Energy_Paradise"; }));
    }
    std::vector<FakeAnalyticsSdk::LoggedEvent> Purchases() const {
        std::vector<FakeAnalyticsSdk::LoggedEvent> out;
        for (const auto& e : analytics.Events)
            if (e.Name == "game_event_buy_product") out.push_back(e);
        return out;
    }
    float PaneAlpha() { return Screen()._panelLeaderboard->GetComponent<eng::CanvasGroup>()->Alpha(); }

    FakeOnlineBackend backend;
    FakeAnalyticsSdk analytics;
};

TEST_F(EnergyParadiseTest, TheMenuButtonOpensTheLevelsWithEggsEndDateAndClaimedMarks) {
    SetEggs(42);
    // Slot numbers start at 1 and box indices at 0, so Slot_2 is box 1, the one expected to be
    // claimed. Written before the opening, which is when the boxes are set up.
    eng::Prefs::SetInt("GameEventLevelSlot_2", 1);
    eng::Prefs::SetInt("GameEventLevelSlot_3", 2);  // only 1 reads as claimed
    OpenFromMenu();

    EXPECT_EQ(TextOf(Screen()._textMysteryEggAmount), "42");
    EXPECT_EQ(TextOf(Screen()._textTitleDate), "End Date <color=#FF7979>2027-01-15</color>");
    ASSERT_EQ(Screen()._gameEventBoxControllers.size(), Event().GameEventLevels.size());
    for (size_t i = 0; i < Event().GameEventLevels.size(); ++i) {
        const GameEventLevel& level = Event().GameEventLevels[i];
        SCOPED_TRACE(i);
        EXPECT_TRUE(Shown(&Box(i)));
        // Compares addresses: a box points into the event's own level list and holds no copy. That
        // list must not be reallocated while boxes are in use.
        EXPECT_EQ(Box(i)._gameEventLevel, &level);
        EXPECT_EQ(TextOf(Box(i)._rewardAmount), std::to_string(level.Rewards.front().Amount));
        EXPECT_EQ(TextOf(Box(i)._reqireAmount), std::to_string(level.RequireAmount));
        EXPECT_EQ(Claimed(i), i == 1);
    }
    EXPECT_FALSE(Shown(Box(1)._claimButton) && Box(1)._claimButton->Interactable());

    SetEggs(7);  // the profile's saves reach the screen while it shows
    EXPECT_EQ(TextOf(Screen()._textMysteryEggAmount), "7");
}

TEST_F(EnergyParadiseTest, AClaimIsPaidWithEggsOrRefusedWhenTheyFallShort) {
    struct Case {
        size_t level;
        int eggs;
        bool pays;
    };
    // Level 1 costs 10 eggs and gives gold 200; level 15 costs 1100 and gives gold 4000
    // and pearls 20.
    const Case cases[] = {{0, 10, true}, {0, 9, false}, {14, 1200, true}};
    OpenFromMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level + 1 << " with " << c.eggs << " eggs");
        const GameEventLevel& level = Event().GameEventLevels[c.level];
        // The first two cases use the same level and the first one claims it. Clearing the claim
        // and setting the box up again makes its button pressable for the second.
        level.SetClaim(false);
        Box(c.level).Setup();
        SetEggs(c.eggs);
        const int gold = Profile().Gold, pearls = Profile().Pearl;
        analytics.Events.clear();
        popUps.Clear();

        PressClaim(c.level);
        // The list as it stands now. Pop-ups that appear later need a new call, which is why it is
        // fetched again after the payment.
        auto shown = popUps.Shown();
        ASSERT_EQ(shown.size(), 1u);
        if (!c.pays) {
            // With too few eggs the refusal comes straight from the claim button, and no
            // confirmation is shown before it.
            EXPECT_EQ(shown[0].Title, "Not Enough");
            EXPECT_EQ(shown[0].Message, "You don't have enough Mystery Egg");
            EXPECT_EQ(shown[0].RedText, "Close");
            EXPECT_EQ(shown[0].GreenText, "Ok");
            popUps.PressGreen(0);
            StepRealSeconds(0.5);
            EXPECT_EQ(Profile().MysteryEgg, c.eggs);
            EXPECT_FALSE(Claimed(c.level));
            EXPECT_TRUE(Purchases().empty());
            continue;
        }
        EXPECT_EQ(shown[0].Title, "Are you sure?");
        EXPECT_EQ(shown[0].Message, "You will claim the reward");
        EXPECT_EQ(shown[0].RedText, "No");
        EXPECT_EQ(shown[0].GreenText, "Buy");
        popUps.PressGreen(0);
        game.StepFrames(1);

        // For level 15 this is 1200 - 1100 = 100; for level 1 with exactly 10 eggs it is 0, so
        // having just enough counts as enough.
        const int left = c.eggs - level.RequireAmount;
        EXPECT_EQ(Profile().MysteryEgg, left);
        EXPECT_EQ(TextOf(Screen()._textMysteryEggAmount), std::to_string(left)) << "the count drops at once";
        EXPECT_EQ(eng::Prefs::GetInt("MysteryEgg", -1), left);
        int goldGranted = 0, pearlsGranted = 0;
        // Added up per currency because a level can give more than one, as level 15 does with gold
        // and pearls.
        for (const ItemWithAmount& r : level.Rewards) {
            if (r.ItemName == ItemName::Gold) goldGranted += r.Amount;
            if (r.ItemName == ItemName::Pearl) pearlsGranted += r.Amount;
        }
        EXPECT_EQ(Profile().Gold, gold + goldGranted);
        EXPECT_EQ(Profile().Pearl, pearls + pearlsGranted);
        EXPECT_EQ(eng::Prefs::GetInt(level.ClaimKey(), 0), 1);
        EXPECT_TRUE(Claimed(c.level));
        shown = popUps.Shown();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[1].Title, "Claimed");
        EXPECT_TRUE(shown[1].RewardList);
        EXPECT_EQ(Items(shown[1].Items), Items(level.Rewards)) << "every line of the level";
        // The analytics event names the first reward line alone, name and amount joined without a
        // space, whatever else the level gives.
        const std::string first = std::string(ToString(level.Rewards.front().ItemName)) +
                                  std::to_string(level.Rewards.front().Amount);
        // Comparing the whole list also shows that the purchase was logged once.
        EXPECT_EQ(Purchases(), (std::vector<FakeAnalyticsSdk::LoggedEvent>{
                                        {"game_event_buy_product", "event_product_name", first}}));
        popUps.PressGreen(1);
        StepRealSeconds(0.5);
    }
}

TEST_F(EnergyParadiseTest, ConfirmationsAnsweredTwiceOrForTheSameEggsPayOnce) {
    OpenFromMenu();
    // One level asked twice: the second "Buy" finds it claimed.
    SetEggs(10);
    const int gold = Profile().Gold;
    PressClaim(0);
    // The button still takes a press because nothing is paid or claimed before an answer, so two
    // confirmations for one level are open together.
    PressClaim(0);
    ASSERT_EQ(popUps.Shown().size(), 2u);
    popUps.PressGreen(0);
    // Paying the first appends its "Claimed" pop-up behind the two confirmations, so index 1 is
    // still the second confirmation.
    popUps.PressGreen(1);
    game.StepFrames(1);
    EXPECT_EQ(Profile().MysteryEgg, 0);
    EXPECT_EQ(eng::Prefs::GetInt("MysteryEgg", -1), 0);
    EXPECT_EQ(Profile().Gold, gold + 200);
    auto shown = popUps.Shown();
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [](const ShownPopUp& p) { return p.Title == "Claimed"; }), 1);
    StepRealSeconds(0.5);

    // Two levels asked with eggs enough for either but not both: the second is refused.
    SetEggs(30);  // level 2 costs 25, level 3 costs 45; level 1 is claimed
    Event().GameEventLevels[2].RequireAmount = 20;  // a cheaper level 3 for this case
    // Closing and opening again sets the boxes up with the lowered cost.
    Screen().Close();
    StepRealSeconds(0.4);
    OpenFromMenu();
    popUps.Clear();
    // Both presses pass with 30 eggs, since 30 covers 25 and also 20. The balance has to be
    // checked again at the answer: after the first payment 30 - 25 = 5 is left, too little for the
    // 20 of the second.
    PressClaim(1);
    PressClaim(2);
    popUps.PressGreen(0);
    popUps.PressGreen(1);
    game.StepFrames(1);
    EXPECT_EQ(Profile().MysteryEgg, 5);
    EXPECT_TRUE(Claimed(1));
    EXPECT_FALSE(Claimed(2));
    shown = popUps.Shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().Title, "Not Enough");
}

TEST_F(EnergyParadiseTest, TheBoardPaneFadesInLoadsAndAReopenStopsTheFadeOut) {
    OpenFromMenu();
    eng::GameObject* pane = Screen()._panelLeaderboard;
    EXPECT_FALSE(pane->ActiveSelf());
    Screen().OnButtonEventLeaderboard(true);
    EXPECT_TRUE(pane->ActiveSelf());
    // Opening the pane sends one request for the player's own entry and one for the page of
    // scores, in the same call and without waiting for a frame.
    ASSERT_EQ(backend.PlayerScore.Count(), 1) << "loads at the opening, before any sign-in check";
    ASSERT_EQ(backend.Scores.Count(), 1);
    EXPECT_EQ(backend.Scores.Requests()[0].LeaderboardId, "Leaderboard_Energy_Paradise");
    EXPECT_EQ(backend.Scores.Requests()[0].Limit, 50);
    // Just over half a second, enough for a fade to complete; the fade-out below is given the same
    // span.
    game.StepFrames(31);
    EXPECT_FLOAT_EQ(PaneAlpha(), 1.f);

    // Close, then open again before the fade-out ends: the pane stays.
    Screen().OnButtonEventLeaderboard(false);
    game.StepFrames(12);
    EXPECT_TRUE(pane->ActiveSelf()) << "hidden only when the fade-out completes";
    Screen().OnButtonEventLeaderboard(true);
    // Long enough for the interrupted fade-out to have run its course. Had it not been stopped,
    // its completion would have hidden the pane by now.
    game.StepFrames(40);
    EXPECT_TRUE(pane->ActiveSelf());
    EXPECT_FLOAT_EQ(PaneAlpha(), 1.f);

    // The two pending loads of each kind: the newer answers first and the older is dropped.
    ASSERT_EQ(backend.Scores.PendingCount(), 2);
    LeaderboardScoresPage page;
    // Three edge cases in one page: a name with markup and a score far beyond 32 bits, a score of
    // 1 that counts as a placeholder, and an ordinary row. The part from the # on is cut from the
    // names.
    page.Results = {{"a", "<b>Vega</b>#0001", 0, 1e12}, {"b", "Lyra#0002", 1, 1.0}, {"c", "Rigel#0003", 2, 9.0}};
    backend.Scores.Complete(page, 1);
    backend.PlayerScore.Complete(LeaderboardEntry{"player-1", "Ace#1234", 4, 88.7}, 1);
    game.StepFrames(2);
    LeaderboardScoresPage old;
    old.Results = {{"x", "Old#1", 0, 500.0}, {"y", "Old#2", 1, 400.0}};
    // With the newer load answered, the older one remains at index 0. If it were applied, the
    // first row would read "Old" and the player's line "10 3".
    backend.Scores.Complete(old, 0);
    backend.PlayerScore.Complete(LeaderboardEntry{"player-1", "Ace#1234", 9, 3.0}, 0);
    game.StepFrames(2);
    EmptyLeaderboardBoxController* first = Screen()._leaderboardBoxes[0];
    EXPECT_EQ(first->_textName->PlainText(), "<b>Vega</b>") << "a name shows as typed";
    EXPECT_EQ(TextOf(first->_textScore), "2147483647") << "clamped to 32 bits";
    EXPECT_FALSE(Shown(Screen()._leaderboardBoxes[1])) << "a placeholder score is not shown";
    EXPECT_EQ(TextOf(Screen()._leaderboardBoxes[2]->_textName), "Rigel");
    // The backend counts ranks from 0, so 4 is shown as 5, and the score loses its fraction: 88.7
    // becomes 88.
    EXPECT_EQ(TextOf(Screen()._textPlayerRank) + " " + TextOf(Screen()._textPlayerScore), "5 88");

    Screen().OnButtonEventLeaderboard(false);
    game.StepFrames(31);
    EXPECT_FALSE(pane->ActiveSelf());
    EXPECT_FLOAT_EQ(PaneAlpha(), 0.f);

    // A shorter page at the next opening: the rows of the earlier page do not stay.
    Screen().OnButtonEventLeaderboard(true);
    // One result where the page before had three. The third row, which showed Rigel, has to be
    // hidden again.
    old.Results = {{"x", "Nova#1", 0, 70.0}};
    backend.Scores.Complete(old);
    game.StepFrames(2);
    EXPECT_EQ(TextOf(first->_textName), "Nova");
    EXPECT_FALSE(Shown(Screen()._leaderboardBoxes[2]));
}

TEST_F(EnergyParadiseTest, FailedBoardLoadsLogTheScreensCodes) {
    using Reason = LeaderboardExceptionReason;
    struct Case {
        bool ownEntry;
        std::exception_ptr failure;
        const char* code;
    };
    auto board = [](Reason reason) { return std::make_exception_ptr(LeaderboardException(int(reason), "down")); };
    // Each of the two loads fails once with the leaderboard's own exception and once with a
    // foreign one, and each of the four pairings has its own code.
    const Case cases[] = {
        {true, board(Reason::PlayerIdMissing), "1011"},
        {true, std::make_exception_ptr(std::runtime_error("odd")), "1012"},
        {false, board(Reason::NotFound), "1013"},
        {false, std::make_exception_ptr(std::runtime_error("odd")), "1014"},
    };
    OpenFromMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Screen().OnButtonEventLeaderboard(true);
        // Cleared once the loads have been sent, so the first entry afterwards comes from their
        // answers.
        game.Log().Clear();
        // The other load is answered normally, with an empty page or with no entry for the player,
        // so that the code can only come from the failing one.
        if (c.ownEntry) {
            backend.PlayerScore.Fail(c.failure);
            backend.Scores.Complete(LeaderboardScoresPage{});
        } else {
            backend.PlayerScore.Complete(std::nullopt);
            backend.Scores.Fail(c.failure);
        }
        game.StepFrames(2);
        const auto entries = game.Log().Entries();
        // The code must be the first entry, at Info level. At least one more has to follow it, but
        // its content is left open.
        ASSERT_GE(entries.size(), 2u);
        EXPECT_EQ(entries[0].level, LogLevel::Info);
        EXPECT_EQ(entries[0].message, c.code);
    }
}

TEST_F(EnergyParadiseTest, SignInsOfTheSevenDaysAfterTheEndAskForTheBoardsReward) {
    SignIn();
    // The real sign-in happens on the fixture's date, within the event, and so must not ask for a
    // reward.
    EXPECT_EQ(EventBoardVersionChecks(), 0) << "the event still runs";
    struct Case {
        eng::DateTime day;
        bool checks;
    };
    // The event ends on the 15th, so the days that ask are the 16th to the 22nd, 15 + 7. Whole
    // dates count, not hours: 0:05 on the 16th is already in, and 23:00 on the 15th is not.
    const Case cases[] = {
        {eng::DateTime::Make(2027, 1, 15, 23, 0, 0), false},  // the end date itself
        {eng::DateTime::Make(2027, 1, 16, 0, 5, 0), true},
        {eng::DateTime::Make(2027, 1, 22, 18, 0, 0), true},   // the seventh day
        {eng::DateTime::Make(2027, 1, 23, 9, 0, 0), false},
        {eng::DateTime::Make(2026, 12, 14, 9, 0, 0), false},  // before the start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day.ToIso8601());
        eng::Clock::SetFixed(c.day, 0);
        const int before = EventBoardVersionChecks();
        // Raised directly, so that a sign-in can be repeated for each date without going through
        // the backend again.
        EventManager::OnAuthenticationActionEvent(AuthenticationStatus::Authenticated);
        EventManager::OnAuthenticationActionEvent(AuthenticationStatus::Initialized);  // ignored
        game.StepFrames(2);
        EXPECT_EQ(EventBoardVersionChecks() - before, c.checks ? 1 : 0);
    }

    // An end date that does not parse: "1015", and no check.
    Event().EndDate = "2027-01-32";
    game.Log().Clear();
    const int before = EventBoardVersionChecks();
    EventManager::OnAuthenticationActionEvent(AuthenticationStatus::Authenticated);
    game.StepFrames(2);
    EXPECT_EQ(EventBoardVersionChecks(), before);
    EXPECT_TRUE(game.Log().Contains(LogLevel::Info, "1015"));
    EXPECT_TRUE(game.Log().Contains(LogLevel::Error, "2027-01-32"));
}

TEST_F(EnergyParadiseTest, ALevelWithoutABoxLogs1010AndKeepsWhatWasWritten) {
    // Done before the opening: boxes point into this list, and push_back may move its elements. No
    // box exists for the added slot, so setting up the levels fails at the last one.
    Event().GameEventLevels.push_back({SlotID::Slot_60, {{ItemName::Gold, 1}}, ItemName::MysteryEgg, 1});
    SetEggs(3);
    game.Log().Clear();
    OpenFromMenu();
    EXPECT_TRUE(game.Log().Contains(LogLevel::Info, "1010"));
    // Eggs and first box were filled in before the failure and must stay as they are.
    EXPECT_EQ(TextOf(Screen()._textMysteryEggAmount), "3");
    EXPECT_TRUE(Shown(&Box(0)));
    // Takes the extra level out of the shared event data again.
    Event().GameEventLevels.pop_back();
}

}  // namespace
}  // namespace Korvane::Testing
