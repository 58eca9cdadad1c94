// The pearl leaderboard screen in the game scene against a scripted backend: the reward
// check at sign-in and its listing's reset time, the loads when the screen opens (stale
// answers dropped, earlier rows cleared, names as typed, scores clamped), the failure
// triage, the countdown's end handing over to the reward check, and the nickname hint.
#include "game/screens/leaderboard/PanelLeaderboard.h"

#include <limits>

#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "game/core/ui/UIManager.h"
#include "game/screens/leaderboard/EmptyLeaderboardBoxController.h"
#include "game/screens/leaderboard/LeaderboardLoads.h"
#include "game/screens/settings/PanelSetting.h"
#include "ScreensFixture.h"
#include "support/FakeOnlineBackend.h"

namespace Korvane::Testing {
namespace {

using eng::LogLevel;
using UI::PanelLeaderboard;

// Each test gets a new fixture object, and so a new scripted backend and an empty reset log. No
// request is answered until the test calls Complete or Fail, which lets a test choose both the
// moment and the order of the answers.
class LeaderboardTest : public ScreensTest {
protected:
    void SetUp() override {
        // The fake is installed ahead of the base set-up, so that anything the set-up starts
        // already finds it in place.
        backend.Install();
        ScreensTest::SetUp();
        EventManager::OnLeaderboardResetAction.Add(this, &LeaderboardTest::OnReset);
    }
    // The handler is bound to this fixture object, which dies with its test. Left registered, it
    // would be called on a destroyed object by the next reset.
    void TearDown() override { EventManager::OnLeaderboardResetAction.Remove(this, &LeaderboardTest::OnReset); }
    void OnReset(LeaderboardID id) { resets.push_back(id); }

    PanelLeaderboard& Board() { return *Find<PanelLeaderboard>(); }
    // Walks the two sign-in stages by hand: it waits up to 200 frames for the game to ask for
    // initialisation, answers that, then answers the sign-in. The two frames after each answer let
    // the game act on it. The helper must return void because it uses ASSERT macros, and a failed
    // one leaves this helper only, not the calling test.
    void SignIn() {
        ASSERT_TRUE(game.StepUntil([&] { return backend.InitializeCalls() > 0; }, 200));
        backend.CompleteInitialize();
        game.StepFrames(2);
        ASSERT_TRUE(backend.CompleteSignIn("player-1", "Ace#1234"));
        game.StepFrames(2);
        ASSERT_TRUE(Board().IsAuthenticated());
    }
    // Asks for the panel through the UI manager, then lets 0.4 s pass before it checks that the
    // panel is open.
    void Open() {
        UI::UIManager::Instance()->OpenPanel(PanelName::Leaderboard);
        StepRealSeconds(0.4);
        ASSERT_TRUE(Board().IsOpen);
    }
    void CloseBoard() {
        Board().Close();
        StepRealSeconds(0.4);
    }
    static LeaderboardScoresPage Page(std::vector<LeaderboardEntry> entries) {
        LeaderboardScoresPage page;
        page.Results = std::move(entries);
        return page;
    }
    // Condenses one list row to "rank name score", or "hidden" when it is not shown, so that a
    // single comparison covers visibility and all three labels. An index beyond the row boxes
    // throws through at().
    std::string Row(size_t i) {
        EmptyLeaderboardBoxController* row = Board()._leaderboardBoxes.at(i);
        if (!Shown(row)) return "hidden";
        return TextOf(row->_textRank) + " " + TextOf(row->_textName) + " " + TextOf(row->_textScore);
    }
    // The player's own entry has separate labels outside the list rows and is joined in the same
    // order, without a visibility check.
    std::string OwnRow() {
        return TextOf(Board()._textPlayerRank) + " " + TextOf(Board()._textPlayerName) + " " +
               TextOf(Board()._textPlayerScore);
    }

    FakeOnlineBackend backend;
    // Every reset event in order of arrival, so a comparison with a one-element vector also proves
    // that the event did not fire twice.
    std::vector<LeaderboardID> resets;
};

TEST(LeaderboardResetTime, IsTheNextMondayAfterTodayAtOneMinutePastMidnight) {
    using eng::DateTime;
    struct Case {
        DateTime now, reset;
    };
    // The reset day is strictly later than today. Sunday 23:58 therefore gives a reset three
    // minutes away, while Monday 00:00:30 gives one a whole week later, although 00:01 of that
    // same Monday has still to come.
    const Case cases[] = {
        {DateTime::Make(2025, 3, 9, 23, 58, 0), DateTime::Make(2025, 3, 10, 0, 1, 0)},   // Sunday
        {DateTime::Make(2025, 3, 10, 10, 0, 0), DateTime::Make(2025, 3, 17, 0, 1, 0)},  // Monday
        {DateTime::Make(2025, 3, 10, 0, 0, 30), DateTime::Make(2025, 3, 17, 0, 1, 0)},  // Monday, before 00:01
        {DateTime::Make(2025, 3, 15, 12, 0, 0), DateTime::Make(2025, 3, 17, 0, 1, 0)},  // Saturday
    };
    for (const Case& c : cases) EXPECT_EQ(PanelLeaderboard::NextResetAfter(c.now), c.reset) << c.now.ToIso8601();
    // The sum is 183845 seconds, built from one term per unit so that each part of the text can be
    // traced to its own term.
    EXPECT_EQ(PanelLeaderboard::CountdownText(2 * 86400 + 3 * 3600 + 4 * 60 + 5), "2D 3H 4Min 5Sec");
}

TEST_F(LeaderboardTest, SignInAsksForTheRewardAndTheListingSetsTheCountdown) {
    Open();
    EXPECT_EQ(backend.PlayerScore.Count() + backend.Scores.Count(), 0) << "nothing is loaded before sign-in";
    CloseBoard();
    SignIn();
    EXPECT_TRUE(game.Log().Contains(LogLevel::Info, "Leaderboard loaded"));
    ASSERT_EQ(backend.Versions.Count(), 1);
    EXPECT_EQ(backend.Versions.Requests()[0].LeaderboardId, "Leaderboard_Pearl");

    LeaderboardVersions versions;
    versions.Results.push_back({.Id = "2025-02-24T00:01:00"});
    // The extra 30.5 s keep the minute stable: the few frames and the 1.1 s stepped below use up
    // under two seconds, so the label still begins with 1D 2H 3Min. Only that prefix is compared,
    // as the seconds depend on the exact step.
    versions.NextReset = eng::Clock::Now().AddSeconds(86400 + 2 * 3600 + 3 * 60 + 30.5);
    backend.Versions.Complete(versions);
    game.StepFrames(2);
    EXPECT_EQ(Board().NextResetDate(), versions.NextReset) << "the listing's reset, as delivered";
    ASSERT_TRUE(backend.VersionScores.Complete(Page({})));  // the check settles: nothing due
    StepRealSeconds(1.1);
    EXPECT_EQ(TextOf(Board()._textDayLeft).rfind("1D 2H 3Min ", 0), 0u) << TextOf(Board()._textDayLeft);
}

TEST_F(LeaderboardTest, OpeningLoadsTheOwnEntryAndThePageAsTyped) {
    SignIn();
    Open();
    ASSERT_EQ(backend.PlayerScore.Count(), 1);
    ASSERT_EQ(backend.Scores.Count(), 1);
    EXPECT_EQ(backend.Scores.Requests()[0].Limit, 50);
    // Ranks arrive counted from zero, so 9 is shown as 10. The score 1e12 does not fit an int and
    // ends at 2147483647, and the "#1234" tag is cut from the name.
    backend.PlayerScore.Complete(LeaderboardEntry{"player-1", "<color=red>Ace</color>#1234", 9, 1e12});
    // The score 240.9 must come out as 240, which tells truncation from rounding. The player's own
    // entry with score 1 is skipped, but its place is not closed up: row 2 stays hidden and the
    // next entry keeps row 3 and rank 4.
    backend.Scores.Complete(Page({{"a", "Vega#0001", 0, 240.9},
                                  {"b", "<b>Bold</b>", 1, 150.0},
                                  {"player-1", "Ace#1234", 2, 1.0},  // the placeholder: not shown
                                  {"c", "Lyra#0003", 3, 5e12}}));
    game.StepFrames(2);
    EXPECT_EQ(OwnRow(), "10 &lt;color=red&gt;Ace&lt;/color&gt; 2147483647") << "markup escaped, the score clamped";
    // TextOf returns the stored text with its escapes, while PlainText gives what a reader sees.
    // Both are checked, because escaping must not alter the visible name.
    EXPECT_EQ(Board()._textPlayerName->PlainText(), "<color=red>Ace</color>") << "shows as typed";
    EXPECT_EQ(Row(0), "1 Vega 240");
    EXPECT_EQ(Board()._leaderboardBoxes[1]->_textName->PlainText(), "<b>Bold</b>");
    EXPECT_EQ(Row(2), "hidden");
    EXPECT_EQ(Row(3), "4 Lyra 2147483647");
    EXPECT_EQ(Row(4), "hidden");

    // Two more openings: the newer answer arrives first and the older one is dropped; the
    // rows of the first load do not stay under the new page.
    CloseBoard();
    Open();
    CloseBoard();
    Open();
    // Neither of the last two openings has been answered yet. Index 0 is the older request and
    // index 1 the newer one.
    ASSERT_EQ(backend.Scores.PendingCount(), 2);
    backend.Scores.Complete(Page({{"a", "Nova#0009", 0, 99.0}}), 1);
    backend.PlayerScore.Complete(LeaderboardEntry{"player-1", "Ace#1234", 1, 50.0}, 1);
    game.StepFrames(2);
    // Had this late answer been accepted, row 0 would read "1 Old 500", row 1 would be visible and
    // the own entry would read "8 Ace 1".
    backend.Scores.Complete(Page({{"x", "Old#1", 0, 500.0}, {"y", "Old#2", 1, 400.0}}), 0);
    backend.PlayerScore.Complete(LeaderboardEntry{"player-1", "Ace#1234", 7, 1.0}, 0);
    game.StepFrames(2);
    EXPECT_EQ(Row(0), "1 Nova 99");
    EXPECT_EQ(Row(1), "hidden");
    // Row 3 held Lyra after the first load, so finding it hidden shows that rows beyond a shorter
    // page are cleared.
    EXPECT_EQ(Row(3), "hidden");
    EXPECT_EQ(OwnRow(), "2 Ace 50");

    // A new week on which the player has no place yet: the last place does not stay.
    CloseBoard();
    Open();
    backend.PlayerScore.Complete(std::nullopt);
    backend.Scores.Complete(Page({{"a", "Nova#0009", 0, 99.0}}));
    game.StepFrames(2);
    EXPECT_EQ(OwnRow(), "- - -");
    EXPECT_EQ(Row(0), "1 Nova 99");
}

// Each case fails one of the two loads and checks the order and level of the log entries that
// follow. The own entry logs 1015 for a leaderboard exception and 1016 for another kind; the page
// logs 1017, followed by 1018 for the reason 99.
TEST_F(LeaderboardTest, FailedLoadsAreTriagedByKindAndReason) {
    using Reason = LeaderboardExceptionReason;
    struct Case {
        bool ownEntry;
        std::exception_ptr failure;
        const char* code;         // information entry
        const char* secondCode;   // or nullptr
        LogLevel level;           // of the entry after the code
    };
    auto board = [](int reason) { return std::make_exception_ptr(LeaderboardException(reason, "down")); };
    // A missing player id, version or entry only warns, while an unavailable service or too many
    // requests is an error. An aggregate is judged by the exception inside it, so a wrapped
    // NotFound still warns, and an empty aggregate counts as an error.
    const Case cases[] = {
        {true, board(int(Reason::PlayerIdMissing)), "1015", nullptr, LogLevel::Warning},
        {true, board(int(Reason::ServiceUnavailable)), "1015", nullptr, LogLevel::Error},
        {true, std::make_exception_ptr(std::runtime_error("odd")), "1016", nullptr, LogLevel::Error},
        {false, board(int(Reason::VersionNotFound)), "1017", nullptr, LogLevel::Warning},
        {false, board(int(Reason::TooManyRequests)), "1017", nullptr, LogLevel::Error},
        {false, board(99), "1017", "1018", LogLevel::Error},
        {false, std::make_exception_ptr(AggregateException({board(int(Reason::NotFound))})), "1017", nullptr,
         LogLevel::Warning},
        {false, std::make_exception_ptr(AggregateException({})), "1017", nullptr, LogLevel::Error},
    };
    SignIn();
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i++);
        Open();
        // Clearing after the opening drops what the opening itself logged, so the first entry seen
        // belongs to the failure.
        game.Log().Clear();
        // The other load is answered normally, which leaves one failure per case to explain the
        // log.
        if (c.ownEntry) {
            backend.PlayerScore.Fail(c.failure);
            backend.Scores.Complete(Page({}));
        } else {
            backend.PlayerScore.Complete(std::nullopt);
            backend.Scores.Fail(c.failure);
        }
        game.StepFrames(2);
        const auto entries = game.Log().Entries();
        std::vector<std::pair<LogLevel, std::string>> seen;
        for (const auto& e : entries) seen.push_back({e.level, e.message});
        ASSERT_GE(seen.size(), 2u);
        EXPECT_EQ(seen[0], std::make_pair(LogLevel::Info, std::string(c.code)));
        if (c.secondCode) {
            EXPECT_EQ(seen[1], std::make_pair(LogLevel::Info, std::string(c.secondCode)));
            // With a second code the error comes after both information entries, so it is looked
            // for at the end instead of at index 1.
            EXPECT_EQ(seen.back().first, LogLevel::Error);
        } else {
            EXPECT_EQ(seen[1].first, c.level) << seen[1].second;
        }
        if (c.level == LogLevel::Warning) {
            EXPECT_EQ(seen[1].second.rfind("[Leaderboards] ", 0), 0u) << seen[1].second;
        }
        // Closing lets the next case open the board again and so issue a fresh pair of requests.
        CloseBoard();
    }
}

TEST_F(LeaderboardTest, TheCountdownsEndAsksTheRewardCheckWhichZeroesThePearlsOnce) {
    SignIn();
    LeaderboardVersions first;
    first.Results.push_back({.Id = "week-1"});
    first.NextReset = eng::Clock::Now().AddSeconds(3);
    // This has to be stored before the listing is answered. The check then finds week-1 already
    // handled and leaves the pearls alone, so the later zeroing can only come from week-2.
    eng::Prefs::SetString("LastWeeklyIDLeaderboard_Pearl", "week-1");  // handled at an earlier launch
    backend.Versions.Complete(first);
    game.StepFrames(2);
    Profile().Pearl = 70;
    Profile().SaveData();

    // The reset was set 3 s ahead, so 4.5 s carries the countdown past its end.
    StepRealSeconds(4.5);
    EXPECT_EQ(TextOf(Board()._textDayLeft), "Processing");
    EXPECT_EQ(Profile().Pearl, 70) << "the screen leaves the pearls to the reward check";
    ASSERT_EQ(backend.Versions.PendingCount(), 1) << "the check asks the board again";
    StepRealSeconds(3);
    EXPECT_EQ(backend.Versions.Count(), 2) << "asked once while processing";

    LeaderboardVersions next;
    // The newest version comes first. Its id differs from the stored week-1, which is what makes a
    // reset due.
    next.Results.push_back({.Id = "week-2"});
    next.Results.push_back({.Id = "week-1"});
    next.NextReset = eng::Clock::Now().AddSeconds(7 * 86400.0);
    backend.Versions.Complete(next);
    game.StepFrames(2);
    ASSERT_EQ(backend.VersionScores.PendingCount(), 1);
    backend.VersionScores.Complete(Page({}));
    game.StepFrames(2);
    EXPECT_EQ(Profile().Pearl, 0);
    EXPECT_EQ(resets, std::vector<LeaderboardID>{LeaderboardID::Leaderboard_Pearl}) << "zeroed once";
    StepRealSeconds(1.1);
    // Just over a second of the seven days has gone by, so the label has already dropped to 6D
    // 23H.
    EXPECT_EQ(TextOf(Board()._textDayLeft).rfind("6D 23H ", 0), 0u) << TextOf(Board()._textDayLeft);
    EXPECT_FALSE(Board().IsProcessing());
}

TEST_F(LeaderboardTest, TheNicknameHintShowsOnceAndItsChangeButtonOpensTheSettings) {
    Open();
    const auto shown = popUps.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Title, "Nickname Change");
    EXPECT_EQ(shown[0].Message, "Your nickname can be changed in settings.");
    EXPECT_EQ(shown[0].RedText, "Close");
    EXPECT_EQ(shown[0].GreenText, "Change");
    EXPECT_EQ(eng::Prefs::GetInt(PanelLeaderboard::kNickNameCheckedKey, 0), 1);
    popUps.PressGreen(0);
    StepRealSeconds(0.5);
    EXPECT_TRUE(Find<UI::PanelSetting>()->IsOpen);
    Find<UI::PanelSetting>()->Close();
    CloseBoard();
    // The recorded pop-ups are emptied so that the last check speaks for the second opening alone.
    popUps.Clear();
    Open();
    EXPECT_TRUE(popUps.Shown().empty());
}

}  // namespace
}  // namespace Korvane::Testing
