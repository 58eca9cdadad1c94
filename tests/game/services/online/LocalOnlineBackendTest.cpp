// The online stand-in on a file of its own: answers a frame later, accounts and the cached
// sign-in, best scores per period, archived periods on the game's clock, remote
// configuration and the failures table.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/platform/Clock.h"
#include "game/services/online/LocalOnlineBackend.h"
#include "support/GameHarness.h"
#include "support/SqlFile.h"
#include "support/TempDir.h"

namespace Korvane {
namespace {

using Options = LocalOnlineBackendOptions;

using testsupport::Sql;

// Runs the backend on a database file in a temporary folder, with the harness supplying both the
// frames and the clock. The helpers wait for a task by stepping the game, since nothing completes
// unless frames pass.
class LocalOnlineBackendTest : public ::testing::Test {
protected:
    // Sunday 2025-03-09 at 23:58: the pearl board resets three minutes later.
    Testing::GameHarness game{{.clock = eng::DateTime::Make(2025, 3, 9, 23, 58, 0), .loadGamePlay = false}};
    testsupport::TempDir dir;

    // Every call names the same file, so a second backend built from these options behaves like
    // the next launch of the game and finds the accounts, scores and session of the first.
    Options MakeOptions() const {
        Options o;
        o.File = dir / Options::kFileName;
        o.Boards = {{"Leaderboard_Pearl", Options::ResetRule::Weekly, {}},
                    {"Leaderboard_Energy_Paradise", Options::ResetRule::AfterDate, eng::DateTime::Make(2025, 3, 10)}};
        // The rival's 50 points lie between the scores the tests submit, so a player can be placed
        // behind it with 30 and ahead of it with 80.
        o.Rivals = {{"Leaderboard_Pearl", "Vega", 50.0}};
        // Small enough to show up in the archived page when a request gives no limit of its own.
        o.DefaultVersionPageLimit = 2;
        return o;
    }
    template <class T>
    T Await(Task<T> task) {
        // Expects a task that is still open, so an answer given inside the call itself fails the
        // test. It may then take one frame and the few more allowed below.
        EXPECT_FALSE(task.IsCompleted()) << "never inside the call";
        game.Step();
        EXPECT_TRUE(game.StepUntil([&] { return task.IsCompleted(); }, 3));
        // Result is called in the void branch as well, because that is where a failed task throws.
        if constexpr (!std::is_void_v<T>) return task.Result();
        else task.Result();
    }
    template <class T>
    std::exception_ptr FailureOf(Task<T> task) {
        // Gives back the exception a task ended with, or null if it succeeded, so callers have to
        // compare the result with nullptr.
        game.StepUntil([&] { return task.IsCompleted(); }, 3);
        try {
            task.Result();
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    }
    void SignIn(LocalOnlineBackend& backend) {
        Await(backend.InitializeAsync());
        // Starting the services may already bring back a cached sign-in; the anonymous one is
        // requested only if it did not.
        if (!backend.IsSignedIn()) Await(backend.SignInAnonymouslyAsync());
        ASSERT_TRUE(backend.IsSignedIn());
    }
};

TEST_F(LocalOnlineBackendTest, AnswersComeAFrameLaterAndTheSignInIsReusedAtTheNextLaunch) {
    std::string firstId;
    {
        // The scope destroys the first backend before another opens the file, as when the game is
        // closed and started again.
        LocalOnlineBackend backend(MakeOptions());
        int signedIn = 0;
        backend.SignedIn.Add([&] { ++signedIn; });
        Task<> start = backend.InitializeAsync();
        // One frame must not be enough for the start; Await then steps on until it is done.
        game.Step();
        EXPECT_FALSE(start.IsCompleted()) << "a frame or more later";
        Await(start);
        EXPECT_EQ(backend.StateName(), "Initialized");
        EXPECT_FALSE(backend.IsSignedIn());
        Await(backend.SignInAnonymouslyAsync());
        EXPECT_EQ(signedIn, 1);
        firstId = backend.PlayerId();
        EXPECT_EQ(firstId.size(), 24u);
        EXPECT_TRUE(backend.PlayerName().starts_with("Player#"));
        // The backend adds a separator and a suffix to the chosen name. "Ace <b>7</b>" has 12
        // characters, so the first 13 take in the separator, and the markup must come back as it
        // was entered.
        EXPECT_EQ(Await(backend.UpdatePlayerNameAsync("Ace <b>7</b>")).substr(0, 13), "Ace <b>7</b>#");
    }
    LocalOnlineBackend again(MakeOptions());
    int signedIn = 0;
    // Subscribed before the start, because the cached sign-in is announced while the services
    // initialise.
    again.SignedIn.Add([&] { ++signedIn; });
    Await(again.InitializeAsync());
    EXPECT_TRUE(again.IsSignedIn()) << "the cached sign-in comes back with the services";
    EXPECT_EQ(signedIn, 1);
    EXPECT_EQ(again.PlayerId(), firstId);
    EXPECT_TRUE(again.PlayerName().starts_with("Ace <b>7</b>#"));
    // Rivals are kept in the same table, so they are filtered out. One remaining row shows that
    // the relaunch made no second account.
    EXPECT_EQ(Sql(dir / Options::kFileName, "SELECT count(*) FROM accounts WHERE rival = 0"), "1");

    // Names the backend refuses: empty, with its separator, with control characters.
    for (const char* bad : {"", "Ace#1", "Ace\n", "\x7f"}) {
        SCOPED_TRACE(bad);
        // The refusal has to come through the task. An exception thrown by the call itself would
        // escape before FailureOf is entered.
        EXPECT_NE(FailureOf(again.UpdatePlayerNameAsync(bad)), nullptr);
    }
    // Signed out keeping the credentials, the next sign-in takes the same account;
    // forgetting them makes a new one.
    again.SignOut(false);
    Await(again.SignInAnonymouslyAsync());
    EXPECT_EQ(again.PlayerId(), firstId);
    again.SignOut(true);
    Await(again.SignInAnonymouslyAsync());
    EXPECT_NE(again.PlayerId(), firstId);
}

TEST_F(LocalOnlineBackendTest, ABoardKeepsEachPlayersBestScoreOfThePeriodInRankOrder) {
    LocalOnlineBackend backend(MakeOptions());
    SignIn(backend);
    // The rival is already on the board, yet the player has no entry until a score is sent.
    EXPECT_EQ(Await(backend.GetPlayerScoreAsync("Leaderboard_Pearl")), std::nullopt);
    LeaderboardEntry entry = Await(backend.AddPlayerScoreAsync("Leaderboard_Pearl", 30));
    EXPECT_EQ(entry.Rank, 1) << "behind the rival";
    entry = Await(backend.AddPlayerScoreAsync("Leaderboard_Pearl", 80));
    EXPECT_EQ(entry.Rank, 0);
    // A lower score is accepted without an error but changes nothing: the returned entry still
    // carries 80.
    entry = Await(backend.AddPlayerScoreAsync("Leaderboard_Pearl", 10));
    EXPECT_EQ(entry.Score, 80.0) << "the best of the period stays";
    EXPECT_EQ(entry.PlayerId, backend.PlayerId());

    LeaderboardScoresPage page = Await(backend.GetScoresAsync("Leaderboard_Pearl", 0, 50));
    EXPECT_EQ(page.Total, 2);
    ASSERT_EQ(page.Results.size(), 2u);
    EXPECT_EQ(page.Results[0].Score, 80.0);
    EXPECT_TRUE(page.Results[1].PlayerName.starts_with("Vega#"));
    EXPECT_EQ(page.Results[1].Rank, 1);
    // The offset skips the leader, but ranks count from the top of the board, so the first entry
    // of this page has rank 1, not 0.
    page = Await(backend.GetScoresAsync("Leaderboard_Pearl", 1, 50));
    ASSERT_EQ(page.Results.size(), 1u);
    EXPECT_EQ(page.Results[0].Rank, 1);
    EXPECT_EQ(Sql(dir / Options::kFileName, "SELECT rival FROM accounts WHERE name LIKE 'Vega#%'"), "1");

    // The exception is kept in a variable and not passed on as a temporary, since the pointer
    // found in it is read afterwards.
    const std::exception_ptr missing = FailureOf(backend.AddPlayerScoreAsync("Leaderboard_Gold", 5));
    const LeaderboardException* board = FindLeaderboardFailure(missing);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->Reason(), LeaderboardExceptionReason::LeaderboardNotFound);
}

// The moment of the reset already belongs to the new period: at exactly 00:01 on a Monday the
// answer is a week later, while half a minute past midnight still gives the same day.
TEST(LocalOnlineBackendReset, TheWeeklyResetIsTheFirstMondayAtOneMinutePastMidnightAfterTheMoment) {
    using eng::DateTime;
    const std::pair<DateTime, DateTime> cases[] = {
        {DateTime::Make(2025, 3, 9, 23, 58, 0), DateTime::Make(2025, 3, 10, 0, 1, 0)},   // Sunday: 3 minutes on
        {DateTime::Make(2025, 3, 10, 10, 0, 0), DateTime::Make(2025, 3, 17, 0, 1, 0)},  // Monday: a week on
        {DateTime::Make(2025, 3, 10, 0, 0, 30), DateTime::Make(2025, 3, 10, 0, 1, 0)},  // Monday before it: today
        {DateTime::Make(2025, 3, 10, 0, 1, 0), DateTime::Make(2025, 3, 17, 0, 1, 0)},   // at it: the next one
    };
    for (const auto& [now, reset] : cases) EXPECT_EQ(LocalOnlineBackend::NextWeeklyReset(now), reset) << now.ToIso8601();
}

// Takes both boards through their period ends by moving the clock. No timer does the archiving;
// the next request for a board finds that its period is over and closes it first.
TEST_F(LocalOnlineBackendTest, PeriodsAreArchivedOnTheGamesClockWhenTheBoardIsNextAsked) {
    LocalOnlineBackend backend(MakeOptions());
    SignIn(backend);
    Await(backend.AddPlayerScoreAsync("Leaderboard_Pearl", 120));
    Await(backend.AddPlayerScoreAsync("Leaderboard_Energy_Paradise", 9));
    LeaderboardVersions versions = Await(backend.GetVersionsAsync("Leaderboard_Pearl"));
    EXPECT_TRUE(versions.Results.empty());
    EXPECT_EQ(versions.NextReset, eng::DateTime::Make(2025, 3, 10, 0, 1, 0));
    // The end date counts as a full day. With 10 March configured, the board closes when the 11th
    // begins.
    EXPECT_EQ(Await(backend.GetVersionsAsync("Leaderboard_Energy_Paradise")).NextReset, eng::DateTime::Make(2025, 3, 11));

    // Monday 00:01 passes: the week is archived, the new one starts empty but for the
    // rival.
    eng::Clock::SetFixed(eng::DateTime::Make(2025, 3, 10, 0, 1, 0), 0);
    versions = Await(backend.GetVersionsAsync("Leaderboard_Pearl"));
    ASSERT_EQ(versions.Results.size(), 1u);
    // Kept for two later checks: reading the archived scores, and finding this week again behind a
    // newer one.
    const std::string week = versions.Results[0].Id;
    EXPECT_NE(week, "0");
    EXPECT_EQ(versions.Results[0].End, eng::DateTime::Make(2025, 3, 10, 0, 1, 0));
    EXPECT_EQ(versions.NextReset, eng::DateTime::Make(2025, 3, 17, 0, 1, 0));
    // The 120 points went into the archive, so the player starts the new week without an entry.
    EXPECT_EQ(Await(backend.GetPlayerScoreAsync("Leaderboard_Pearl")), std::nullopt);
    LeaderboardScoresPage archived = Await(backend.GetVersionScoresAsync("Leaderboard_Pearl", week));
    // The player's 120 and the rival's 50 are both archived, which exactly fills the default page
    // of two.
    ASSERT_EQ(archived.Results.size(), 2u);
    EXPECT_EQ(archived.Limit, 2) << "the default page";
    EXPECT_EQ(archived.Results[0].PlayerId, backend.PlayerId());
    EXPECT_EQ(archived.Results[0].Score, 120.0);
    EXPECT_TRUE(Await(backend.GetVersionsAsync("Leaderboard_Energy_Paradise")).Results.empty()) << "its end is a day later";

    // Two weeks on without a request: the week that had begun is archived, and the next
    // period lasts to the next reset after now, so no empty weeks come between.
    eng::Clock::SetFixed(eng::DateTime::Make(2025, 3, 26, 12, 0, 0), 0);
    // The week begun on 10 March ended on the 17th, and it is now Wednesday the 26th. The reset of
    // the 24th passed unasked and gets no version of its own, so there are two versions, not
    // three, and the next reset is the 31st.
    versions = Await(backend.GetVersionsAsync("Leaderboard_Pearl"));
    ASSERT_EQ(versions.Results.size(), 2u);
    EXPECT_EQ(versions.Results[1].Id, week) << "newest first";
    EXPECT_EQ(versions.Results[0].End, eng::DateTime::Make(2025, 3, 17, 0, 1, 0));
    EXPECT_EQ(versions.NextReset, eng::DateTime::Make(2025, 3, 31, 0, 1, 0));

    // The event board: archived the day after its end date, then it has no end.
    LeaderboardVersions event = Await(backend.GetVersionsAsync("Leaderboard_Energy_Paradise"));
    ASSERT_EQ(event.Results.size(), 1u);
    EXPECT_EQ(event.Results[0].End, eng::DateTime::Make(2025, 3, 11));
    EXPECT_EQ(event.NextReset, eng::DateTime::MaxValue());
    // "0" is not the id of an archived period, as checked above, so asking for its scores must
    // fail by reason and not return an empty page.
    const std::exception_ptr noVersion = FailureOf(backend.GetVersionScoresAsync("Leaderboard_Pearl", "0"));
    const LeaderboardException* missing = FindLeaderboardFailure(noVersion);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->Reason(), LeaderboardExceptionReason::VersionNotFound);
}

// Two requests are made together and only one kind is delayed. This shows that a slow operation
// holds back neither the others nor the moment at which its own work is done.
TEST_F(LocalOnlineBackendTest, AnOperationsDelayHoldsItsAnswersOnTheGamesClock) {
    Options options = MakeOptions();
    // From 23:58:00, 185 seconds lead to 00:01:05, five seconds after the weekly reset.
    options.AnswerDelaySeconds = {{"GetVersions", 185.0}};  // past the reset at 00:01
    LocalOnlineBackend backend(options);
    SignIn(backend);
    const eng::DateTime asked = eng::Clock::Now();
    Task<LeaderboardVersions> versions = backend.GetVersionsAsync("Leaderboard_Pearl");
    Task<std::optional<LeaderboardEntry>> own = backend.GetPlayerScoreAsync("Leaderboard_Pearl");
    // Three frames are far less than the delay, so the second request cannot have waited behind
    // the first.
    game.StepFrames(3);
    EXPECT_TRUE(own.IsCompleted()) << "an operation without a delay answers as before";
    // The limit is counted in frames and has to be large enough to cover 185 seconds of game time.
    ASSERT_TRUE(game.StepUntil([&] { return versions.IsCompleted(); }, 12000));
    // Both readings come from the game's clock, so the result does not depend on how fast the test
    // runs.
    const double waited = double(eng::Clock::Now().TotalMillis() - asked.TotalMillis()) / 1000.0;
    EXPECT_GE(waited, 185.0);
    // The small margin allows for the frames an answer takes anyway, but not for a delay applied
    // twice.
    EXPECT_LT(waited, 185.1);
    // Carried out when it was due: the week that ended meanwhile is listed.
    EXPECT_EQ(versions.Result().Results.size(), 1u);
}

// Writes one row after another into the failures table of a running backend and checks which
// exception type each kind turns into. The table is consulted when a request is made, so no
// restart is needed between the rows.
TEST_F(LocalOnlineBackendTest, TheFailuresTableFailsRequestsByKind) {
    LocalOnlineBackend backend(MakeOptions());
    SignIn(backend);
    const std::filesystem::path file = dir / Options::kFileName;
    struct Case {
        const char* kind;
        int code;
        // What the handlers below should see. An authentication failure also counts as a request
        // failure, and leaderboard tells whether a leaderboard exception can be found, directly or
        // inside an aggregate.
        bool request, authentication, leaderboard, aggregate;
    };
    const Case cases[] = {
        {"Request", 7, true, false, false, false},
        {"Authentication", 8, true, true, false, false},
        {"Leaderboard", 17, true, false, true, false},
        {"Aggregate", 15, false, false, true, true},
        {"Other", 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Replacing the row keeps a single failure for the operation, so a case does not meet the
        // kind set by the one before it.
        Sql(file, std::string("INSERT OR REPLACE INTO failures VALUES('AddPlayerScore', '") + c.kind + "', " +
                      std::to_string(c.code) + ", 'scripted')");
        const std::exception_ptr failure = FailureOf(backend.AddPlayerScoreAsync("Leaderboard_Pearl", 3));
        ASSERT_NE(failure, nullptr);
        bool request = false, authentication = false, aggregate = false;
        // The more specific authentication handler comes first and sets both flags, as the general
        // one could take the exception before it. The catch-all leaves every flag false, which is
        // what the "Other" row expects.
        try {
            std::rethrow_exception(failure);
        } catch (const AuthenticationException&) {
            request = authentication = true;
        } catch (const RequestFailedException&) {
            request = true;
        } catch (const AggregateException&) {
            aggregate = true;
        } catch (...) {
        }
        EXPECT_EQ(request, c.request);
        EXPECT_EQ(authentication, c.authentication);
        EXPECT_EQ(aggregate, c.aggregate);
        // For the "Aggregate" row the thrown type is not a leaderboard exception, but the search
        // still has to find the one it carries, with code 15.
        const LeaderboardException* board = FindLeaderboardFailure(failure);
        EXPECT_EQ(board != nullptr, c.leaderboard);
        // Null is the right answer for kinds without a leaderboard failure, so the code is
        // compared only when one was found.
        if (board) {
            EXPECT_EQ(board->RawReason(), c.code);
        }
    }
    // '*' fails everything; the start itself too, at the next launch.
    Sql(file, "DELETE FROM failures; INSERT INTO failures VALUES('*', 'Request', 1, 'offline')");
    int failedSignIns = 0;
    LocalOnlineBackend next(MakeOptions());
    // Counts only failures with code 1, the code of the row just inserted, so an event raised with
    // some other error would not be counted.
    next.SignInFailed.Add([&](const RequestFailedException& e) { failedSignIns += e.ErrorCode() == 1; });
    EXPECT_NE(FailureOf(next.InitializeAsync()), nullptr);
    // A failed start must return to the initial state; the same object is started again below and
    // has to succeed.
    EXPECT_EQ(next.StateName(), "Uninitialized");
    // Narrows the failure to the sign-in so that the start can pass. The session is deleted as
    // well, because a cached sign-in would otherwise come back with the start and leave nothing to
    // fail.
    Sql(file, "UPDATE failures SET operation = 'SignIn'; DELETE FROM session");
    Await(next.InitializeAsync());
    EXPECT_NE(FailureOf(next.SignInAnonymouslyAsync()), nullptr);
    // The failure is reported twice, through the task and through the event, and the failed start
    // before it raised no sign-in event.
    EXPECT_EQ(failedSignIns, 1);
    EXPECT_FALSE(next.IsSignedIn());
}

TEST_F(LocalOnlineBackendTest, TheRemoteConfigurationComesFromItsTable) {
    LocalOnlineBackend backend(MakeOptions());
    SignIn(backend);
    // Added after the backend has started, so the values must be read when they are fetched, not
    // when the file is opened.
    Sql(dir / Options::kFileName, "INSERT INTO remote_config VALUES('GameVersion', '1.2')");
    std::vector<RemoteConfigResponse> fetched;
    backend.ConfigFetchCompleted.Add([&](const RemoteConfigResponse& r) { fetched.push_back(r); });
    backend.FetchConfigs();
    // The announcement may not come from inside the call; it follows within the next frames.
    EXPECT_TRUE(fetched.empty());
    game.StepFrames(3);
    ASSERT_EQ(fetched.size(), 1u);
    EXPECT_EQ(fetched[0].RequestOrigin, ConfigOrigin::Remote);
    EXPECT_EQ(fetched[0].GetString("GameVersion"), "1.2");
    // The table holds text, and the same "1.2" can be read as a number. The comparison allows for
    // float rounding.
    EXPECT_FLOAT_EQ(fetched[0].GetFloat("GameVersion"), 1.2f);

    Sql(dir / Options::kFileName, "INSERT INTO failures VALUES('FetchConfigs', 'Request', 1, 'offline')");
    // No task is awaited here, so the test looks for the failure in the log and checks that the
    // count of announcements has not moved.
    backend.FetchConfigs();
    game.StepFrames(3);
    EXPECT_EQ(fetched.size(), 1u) << "a failed fetch announces nothing";
    EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Warning, "offline"));
}

}  // namespace
}  // namespace Korvane
