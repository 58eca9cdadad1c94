// The online backend's wrapper through a scripted backend: the start, the sign-in and its
// announcements, score posts and their failure triage, the name update and the account
// deletion.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "game/core/events/EventManager.h"
#include "game/services/online/OnlineManager.h"
#include "support/FakeServices.h"
#include "support/GameHarness.h"
#include "support/PopUpProbe.h"

namespace Korvane {
namespace {

using eng::LogLevel;

// Each test scripts one conversation between the manager and a fake backend. It asks the manager
// for something, answers with a Complete, Fail or Raise call, steps the game so that the answer is
// handled, and then reads the log, the pop-ups and the recorded announcements. The fixture listens
// to the authentication event for the whole test and keeps the frame and phase of each delivery.
// Posts need a finished start and a sign-in first, so most tests of posts begin with
// StartAndSignIn, which also empties the log and the action list. The date test stands apart and
// needs only a clock.
struct Announcement {
    AuthenticationStatus Status;
    int64_t Frame;
    eng::FramePhase Phase;
};

class OnlineManagerTest : public ::testing::Test {
protected:
    // The assertion on the manager ends the set-up, and googletest then skips the test body, so
    // the tests can use the pointer without checking it.
    void SetUp() override {
        backend.Install();
        EventManager::OnAuthenticationAction.Add(this, &OnlineManagerTest::OnAuthenticationAction);
        manager = game.Find<OnlineManager>();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override {
        // The event is static and outlives the fixture, so a handler left on it would be called on
        // a destroyed object by a later test.
        EventManager::OnAuthenticationAction.Remove(this, &OnlineManagerTest::OnAuthenticationAction);
    }
    void OnAuthenticationAction(AuthenticationStatus status) {
        actions.push_back(status);
        // Frame and phase are read inside the handler, because after the step they would no longer
        // tell when the announcement was delivered.
        announcements.push_back({status, game.Frame(), game.Engine().CurrentPhase()});
    }
    // Counts since the last actions.clear(). The announcements list is not emptied there and keeps
    // the whole history.
    int CountOf(AuthenticationStatus status) const { return int(std::count(actions.begin(), actions.end(), status)); }
    // The information entries exactly equal to the text (the codes are whole entries).
    int InfoCount(const std::string& text) {
        // Only whole entries match, so "1000" is not found inside a longer message that happens to
        // contain it.
        const auto info = game.Log().Messages(LogLevel::Info);
        return int(std::count(info.begin(), info.end(), text));
    }
    // Starts the services and signs in: Initialized and then Authenticated.
    void StartAndSignIn() {
        // The order is fixed: the sign-in request is made only after the start has completed and a
        // frame has run, so CompleteSignIn would have nothing to answer before that step.
        manager->InitializeOnlineServices();
        backend.CompleteInitialize();
        game.Step();
        ASSERT_TRUE(backend.CompleteSignIn("player-1", "Ace#1234"));
        game.Step();
        ASSERT_EQ(CountOf(AuthenticationStatus::Authenticated), 1);
        // Drops the Initialized and Authenticated entries, so a test can compare the list with
        // exactly what its own calls caused.
        actions.clear();
        game.Log().Clear();
    }

    // Declared before the harness and therefore destroyed after it, so the backend still exists
    // while the game is torn down.
    Testing::FakeOnlineBackend backend;
    Testing::GameHarness game;
    Testing::PopUpProbe popUps;
    // Points into the harness's scene and is not owned here.
    OnlineManager* manager = nullptr;
    std::vector<AuthenticationStatus> actions;
    std::vector<Announcement> announcements;
};

// Follows the whole start one answer at a time, checking after each step that nothing runs ahead
// of the backend.
TEST_F(OnlineManagerTest, SignsInAnonymouslyAndAnnouncesItAtTheEndOfTheNoticesFrame) {
    manager->InitializeOnlineServices();
    EXPECT_EQ(backend.InitializeCalls(), 1);
    game.Step();
    EXPECT_TRUE(actions.empty()) << "not before the backend answers";
    EXPECT_EQ(backend.SignIn.Count(), 0);

    backend.CompleteInitialize();
    game.Step();
    EXPECT_EQ(actions, std::vector<AuthenticationStatus>{AuthenticationStatus::Initialized});
    EXPECT_EQ(InfoCount("Initialized"), 1);
    EXPECT_EQ(backend.SignIn.Count(), 1) << "the sign-in starts when the player is signed out";

    backend.CompleteSignIn();
    // Taken before the step, which runs the next frame. If the current frame is 12, the
    // announcement must carry 13: the same frame that handles the notice, at its end.
    const int64_t noticeFrame = game.Frame() + 1;
    game.Step();
    // The first entry is Initialized, so index 1 is the sign-in.
    ASSERT_EQ(announcements.size(), 2u);
    EXPECT_EQ(announcements[1].Status, AuthenticationStatus::Authenticated);
    EXPECT_EQ(announcements[1].Frame, noticeFrame);
    EXPECT_EQ(announcements[1].Phase, eng::FramePhase::EndOfFrame);
    EXPECT_EQ(InfoCount("Sign in anonymously succeeded!"), 1);

    // Every later signed-in notice (the backend signing in again) announces again.
    backend.RaiseSignedIn();
    game.Step();
    EXPECT_EQ(CountOf(AuthenticationStatus::Authenticated), 2);
}

TEST_F(OnlineManagerTest, ACachedSignInIsAnnouncedWithoutANewSignIn) {
    manager->InitializeOnlineServices();
    // Must come before CompleteInitialize, since the manager looks at the sign-in state when the
    // start completes and would otherwise request a sign-in.
    backend.SetSignedIn("player-1", "Ace#1234");  // restored while the services started
    backend.CompleteInitialize();
    game.StepFrames(2);
    EXPECT_EQ(backend.SignIn.Count(), 0);
    EXPECT_EQ(actions, (std::vector<AuthenticationStatus>{AuthenticationStatus::Initialized, AuthenticationStatus::Authenticated}));
}

// A second start must not add the notice handlers again, or one sign-in would be announced twice.
// The sign-in request is left unanswered here, so the single Authenticated can only come from the
// raised notice.
TEST_F(OnlineManagerTest, TheNoticesAreSubscribedOnceHoweverOftenTheStartIsAsked) {
    manager->InitializeOnlineServices();
    backend.CompleteInitialize();
    game.Step();
    manager->InitializeOnlineServices();
    backend.CompleteInitialize();
    game.Step();
    EXPECT_EQ(backend.SignedIn.Count(), 1);
    EXPECT_EQ(backend.SignedOut.Count(), 1);
    backend.RaiseSignedIn();
    game.Step();
    EXPECT_EQ(CountOf(AuthenticationStatus::Authenticated), 1);
    // No step follows these two, because both notices are logged during the raise itself.
    backend.RaiseSignedOut();
    backend.RaiseExpired();
    EXPECT_EQ(InfoCount("Player signed out!"), 1);
    EXPECT_EQ(InfoCount("Player session expired!"), 1);
}

// The logged code 1003 names the stage that failed. It is not the exception's own code, which is 1
// here.
TEST_F(OnlineManagerTest, AFailedStartLogsItsCodeAndLeavesEveryPostAtTheWarning) {
    manager->InitializeOnlineServices();
    backend.FailInitialize(std::make_exception_ptr(RequestFailedException(1, "no route to host")));
    game.StepFrames(3);
    EXPECT_TRUE(actions.empty());
    EXPECT_EQ(InfoCount("1003"), 1);
    EXPECT_TRUE(game.Log().Contains(LogLevel::Error, "no route to host"));
    EXPECT_EQ(backend.SignIn.Count(), 0);

    manager->AddNewScore(LeaderboardID::Leaderboard_Pearl, 20);
    manager->UpdatePlayerCloudName("Nova7");
    game.Step();
    // One warning from the score and one from the name. Both are turned away before a request
    // reaches the backend, and the refused name opens no box either.
    EXPECT_EQ(game.Log().Count(LogLevel::Warning, "Online services are not initialized!"), 2);
    EXPECT_EQ(backend.AddScore.Count(), 0);
    EXPECT_EQ(backend.UpdateName.Count(), 0);
    EXPECT_TRUE(popUps.Shown().empty());
}

// The type of the exception picks the code: an authentication failure gives 1004 and a failed
// request 1005.
TEST_F(OnlineManagerTest, AFailedSignInIsLoggedByKindAndLeavesThePlayerSignedOut) {
    struct Case {
        std::exception_ptr failure;
        const char* code;
    };
    const Case cases[] = {
        {std::make_exception_ptr(AuthenticationException(401, "token refused")), "1004"},
        {std::make_exception_ptr(RequestFailedException(1, "offline")), "1005"},
    };
    manager->InitializeOnlineServices();
    backend.CompleteInitialize();
    game.Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        game.Log().Clear();
        // The first case answers the request left by the start above. That failure uses it up, so
        // the second case finds none pending and goes through the start again to get a new one.
        if (backend.SignIn.PendingCount() == 0) manager->InitializeOnlineServices(), backend.CompleteInitialize(), game.Step();
        ASSERT_TRUE(backend.FailSignIn(c.failure));
        game.StepFrames(2);
        EXPECT_EQ(InfoCount(c.code), 1);
        EXPECT_EQ(game.Log().Count(LogLevel::Error, "Sign in failed with error code:"), 1);
        // The actions are not cleared between the cases, so this covers the earlier failures too.
        EXPECT_EQ(CountOf(AuthenticationStatus::Authenticated), 0);
        manager->AddNewScore(LeaderboardID::Leaderboard_Pearl, 20);
        EXPECT_TRUE(game.Log().Contains(LogLevel::Warning, "You are not signed in!"));
    }
}

// Both scores are posted and both are announced as a changed value, but only 1.5 gets a log entry.
// The score of exactly 1.0 is the placeholder and stays out of the log.
TEST_F(OnlineManagerTest, AScoreAboveThePlaceholderIsLoggedOnceTheBoardTookIt) {
    StartAndSignIn();
    manager->AddNewScore(LeaderboardID::Leaderboard_Pearl, 1.0);
    manager->AddNewScore(LeaderboardID::Leaderboard_Energy_Paradise, 1.5);
    ASSERT_EQ(backend.AddScore.Count(), 2);
    EXPECT_EQ(backend.AddScore.Requests()[0].LeaderboardId, "Leaderboard_Pearl");
    EXPECT_EQ(backend.AddScore.Requests()[1].LeaderboardId, "Leaderboard_Energy_Paradise");
    EXPECT_EQ(backend.AddScore.Requests()[1].Score, 1.5);
    // The second answers first: the posts do not wait for one another.
    backend.AddScore.Complete(LeaderboardEntry{}, 1);
    game.Step();
    EXPECT_EQ(actions, std::vector<AuthenticationStatus>{AuthenticationStatus::LeaderboardValueChanged});
    EXPECT_EQ(InfoCount("New leaderboard score added: 1.5"), 1);
    backend.AddScore.Complete(LeaderboardEntry{});
    game.Step();
    EXPECT_EQ(CountOf(AuthenticationStatus::LeaderboardValueChanged), 2);
    EXPECT_FALSE(game.Log().Contains(LogLevel::Info, "New leaderboard score added: 1\n"));
    // Still the one entry of 1.5, after both posts have been answered.
    EXPECT_EQ(game.Log().Count(LogLevel::Info, "New leaderboard score added"), 1);
}

// A board failure logs 1000 and then goes by its reason: 15 becomes a warning, 17 an error, and
// the undefined 99 also falls through to 1001. An aggregate is searched for a board failure and
// treated as that failure when it holds one. Other failures log 1001 alone, except the aggregate
// without a board failure, which logs 1000 first and leaves two errors.
TEST_F(OnlineManagerTest, AFailedScorePostIsSortedByItsKind) {
    // The message is the same for all reasons, so differences between the cases come from the
    // number alone.
    auto board = [](int32_t reason) {
        return std::make_exception_ptr(LeaderboardException(reason, "board says no"));
    };
    struct Case {
        const char* name;
        std::exception_ptr failure;
        std::vector<std::string> codes;  // the information codes, in order
        const char* warning;             // "" when none
        int errors;
    };
    const Case cases[] = {
        {"not found", board(15), {"1000"}, "[Leaderboards] NotFound: board says no", 0},
        {"other reason", board(17), {"1000"}, "", 1},
        {"undefined reason", board(99), {"1000", "1001"}, "", 1},
        {"aggregate with a board failure",
         std::make_exception_ptr(AggregateException({std::make_exception_ptr(std::runtime_error("x")), board(15)})),
         {"1000"}, "[Leaderboards] NotFound: board says no", 0},
        {"aggregate without", std::make_exception_ptr(AggregateException({std::make_exception_ptr(std::runtime_error("x"))})),
         {"1000", "1001"}, "", 2},
        {"request failure", std::make_exception_ptr(RequestFailedException(1, "offline")), {"1001"}, "", 1},
    };
    StartAndSignIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.Log().Clear();
        actions.clear();
        manager->AddNewScore(LeaderboardID::Leaderboard_Pearl, 30);
        ASSERT_TRUE(backend.AddScore.Fail(c.failure));
        game.Step();
        std::vector<std::string> codes;
        // Keeps the order of the log, so {"1000", "1001"} also proves which came first.
        for (const std::string& m : game.Log().Messages(LogLevel::Info))
            if (m == "1000" || m == "1001") codes.push_back(m);
        EXPECT_EQ(codes, c.codes);
        std::vector<std::string> warnings;
        for (const std::string& m : game.Log().Messages(LogLevel::Warning))
            if (m.find("Leaderboards") != std::string::npos) warnings.push_back(m);
        EXPECT_EQ(warnings.size(), std::string(c.warning).empty() ? 0u : 1u);
        if (!warnings.empty()) {
            EXPECT_EQ(warnings[0], c.warning);
        }
        // Counts all error entries whatever their text, so an unexpected extra one fails the case.
        EXPECT_EQ(int(game.Log().Messages(LogLevel::Error).size()), c.errors);
        // A failed post must not announce a changed value.
        EXPECT_TRUE(actions.empty());
    }
}

TEST_F(OnlineManagerTest, ANameUpdateReportsInABox) {
    StartAndSignIn();
    manager->UpdatePlayerCloudName("Nova7");
    ASSERT_EQ(backend.UpdateName.Count(), 1);
    EXPECT_EQ(backend.UpdateName.Requests()[0].Name, "Nova7");
    backend.UpdateName.Complete(std::string("Nova7#1234"));
    game.Step();
    // A new name is announced with the same status as a new score.
    EXPECT_EQ(actions, std::vector<AuthenticationStatus>{AuthenticationStatus::LeaderboardValueChanged});
    ASSERT_EQ(popUps.Shown().size(), 1u);
    EXPECT_EQ(popUps.Shown()[0].Title, "Success");
    EXPECT_EQ(popUps.Shown()[0].Message, "Player name updated successfully");
    EXPECT_EQ(popUps.Shown()[0].RedText, "Close");
    EXPECT_EQ(popUps.Shown()[0].GreenText, "Ok");

    popUps.Clear();
    manager->UpdatePlayerCloudName("Nova8");
    backend.UpdateName.Fail(std::make_exception_ptr(AuthenticationException(10001, "name refused")));
    game.Step();
    ASSERT_EQ(popUps.Shown().size(), 1u);
    EXPECT_EQ(popUps.Shown()[0].Title, "Error");
    EXPECT_EQ(popUps.Shown()[0].Message, "Player name update failed");

    // Signed out: a warning and no box.
    popUps.Clear();
    backend.RaiseSignedOut();
    manager->UpdatePlayerCloudName("Nova9");
    game.Step();
    EXPECT_TRUE(popUps.Shown().empty());
    EXPECT_TRUE(game.Log().Contains(LogLevel::Warning, "You are not signed in!"));
    // Two requests from the signed-in calls; the third name never reached the backend.
    EXPECT_EQ(backend.UpdateName.Count(), 2);
}

// Deletion cannot be undone, so the local data, the session and the running game stay untouched
// until the backend says yes. A refusal and a dropped connection are handled alike, and the player
// can ask again afterwards.
TEST_F(OnlineManagerTest, TheStoreIsWipedOnlyOnceTheBackendConfirmedTheDeletion) {
    StartAndSignIn();
    // A key that nothing of the game writes (the review counter counts main menus).
    constexpr const char* kProbeKey = "DeletionProbe";
    const std::exception_ptr failures[] = {
        std::make_exception_ptr(AuthenticationException(10003, "no such account")),
        std::make_exception_ptr(std::runtime_error("the connection dropped")),
    };
    for (const std::exception_ptr& failure : failures) {
        game.Log().Clear();
        // Written anew for each failure, so a wipe in an earlier pass cannot hide one in this
        // pass.
        eng::Prefs::SetInt(kProbeKey, 1500);
        manager->DeleteAccount();
        game.Step();
        EXPECT_EQ(eng::Prefs::GetInt(kProbeKey), 1500) << "nothing before the answer";
        ASSERT_TRUE(backend.Delete.Fail(failure));
        game.Step();
        EXPECT_EQ(eng::Prefs::GetInt(kProbeKey), 1500);
        EXPECT_FALSE(eng::Application::IsQuitRequested());
        EXPECT_EQ(InfoCount("1006"), 1);
        EXPECT_EQ(game.Log().Count(LogLevel::Error, "Account deletion failed"), 1);
        EXPECT_EQ(backend.SessionTokenClears, 0);
        EXPECT_TRUE(backend.IsSignedIn());
    }
    // The same manager accepts another request after two failures. Success then wipes the store,
    // clears the session token once, signs the player out and asks the game to quit.
    manager->DeleteAccount();
    backend.Delete.Complete();
    game.Step();
    EXPECT_FALSE(eng::Prefs::HasKey(kProbeKey));
    EXPECT_TRUE(eng::Application::IsQuitRequested());
    EXPECT_EQ(backend.SessionTokenClears, 1);
    EXPECT_FALSE(backend.IsSignedIn());
}

// The clock starts one second before midnight, and sixty frames carry it into March 8. The minimum
// date does not depend on the clock.
TEST(OnlineManagerDateTest, DateTextFollowsTheLocalClock) {
    Testing::GameHarness game({.clock = eng::DateTime::Make(2025, 3, 7, 23, 59, 59), .loadGamePlay = false});
    EXPECT_EQ(OnlineManager::GetDateTimeNowOnlyDate(), "2025-03-07");
    game.StepFrames(60);
    EXPECT_EQ(OnlineManager::GetDateTimeNowOnlyDate(), "2025-03-08");
    EXPECT_EQ(OnlineManager::GetDateTimeMinOnlyDate(), "0001-01-01");
}

}  // namespace
}  // namespace Korvane
