// The last period's leaderboard reward through a scripted backend and the shipped reward
// bands (pearl board: ranks 1, 2-3, 4-10, 11-50): paid once per archived version, the
// version recorded only in the frame that settles it, overlapping checks paying once.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/platform/Prefs.h"
#include "game/core/data/PlayerData.h"
#include "game/core/events/EventManager.h"
#include "game/core/state/GameManager.h"
#include "game/services/online/OnlineManager.h"
#include "support/FakeOnlineBackend.h"
#include "support/GameHarness.h"
#include "support/PopUpProbe.h"

namespace Korvane {
namespace {

using eng::LogLevel;

// The preference key is a fixed prefix followed by the board's id; the last test reads the other
// board's key, built the same way.
constexpr const char* kPearlKey = "LastWeeklyIDLeaderboard_Pearl";

// Signs a player in through the scripted backend, then lets each test answer the two requests of a
// reward check itself: first the board's archived versions, then the scores of the newest one. The
// results are read from the profile, the preferences, the log, the pop-ups and the recorded
// resets.
class LeaderboardRewardTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend.Install();
        EventManager::OnLeaderboardResetAction.Add(this, &LeaderboardRewardTest::OnReset);
        manager = game.Find<OnlineManager>();
        ASSERT_NE(manager, nullptr);
        // The order matters: the services are started and answered, a frame lets the manager
        // react, and only then can the sign-in be completed.
        manager->InitializeOnlineServices();
        backend.CompleteInitialize();
        game.Step();
        ASSERT_TRUE(backend.CompleteSignIn("player-1", "Ace#1234"));
        // The leaderboard screen's own check at sign-in: a board without finished periods.
        ASSERT_TRUE(game.StepUntil([&] { return backend.Versions.PendingCount() > 0; }, 10));
        // That request has to be answered here. Answer() completes the oldest pending one, so a
        // leftover would take the reply meant for a test's own check.
        backend.Versions.Complete(LeaderboardVersions{});
        game.Step();
        // Tests compare against this count, which leaves the requests made during sign-in out of
        // their sums.
        checksBefore = backend.Versions.Count();
        profile = GameManager::Instance()->PlayerData;
        ASSERT_NE(profile, nullptr);
        // Starts above zero so that clearing the pearls, or leaving them alone, can be seen.
        profile->Pearl = 40;
        game.Log().Clear();
    }
    void TearDown() override { EventManager::OnLeaderboardResetAction.Remove(this, &LeaderboardRewardTest::OnReset); }
    void OnReset(LeaderboardID id) { resets.push_back(id); }

    // Counts entries that equal the whole text, not those that merely contain it.
    int InfoCount(const std::string& text) {
        const auto info = game.Log().Messages(LogLevel::Info);
        return int(std::count(info.begin(), info.end(), text));
    }
    // The newest version comes first. The second entry is there to show that a check asks for the
    // scores of the first one only.
    static LeaderboardVersions Versions(std::string newest) {
        LeaderboardVersions v;
        v.Results.push_back({.Id = std::move(newest)});
        v.Results.push_back({.Id = "older"});
        return v;
    }
    static LeaderboardScoresPage Page(std::vector<LeaderboardEntry> entries) {
        LeaderboardScoresPage page;
        page.Results = std::move(entries);
        return page;
    }
    // Answers the oldest pending versions request and then its scores request.
    void Answer(std::string version, std::vector<LeaderboardEntry> entries) {
        // The frame between the two replies is needed: the game sends the scores request only
        // after it has seen the versions, and completing it earlier would find nothing pending.
        ASSERT_TRUE(backend.Versions.Complete(Versions(version)));
        game.Step();
        ASSERT_TRUE(backend.VersionScores.Complete(Page(std::move(entries))));
        game.Step();
    }

    Testing::FakeOnlineBackend backend;
    Testing::GameHarness game;
    Testing::PopUpProbe popUps;
    OnlineManager* manager = nullptr;
    PlayerData* profile = nullptr;
    std::vector<LeaderboardID> resets;
    int checksBefore = 0;
};

TEST_F(LeaderboardRewardTest, ANewVersionPaysTheBandOfTheRankOnceAndTheSameVersionAgainPaysNothing) {
    const int goldBefore = profile->Gold;
    int actionCalls = 0;
    manager->SentLastMonthLeaderboardReward(LeaderboardID::Leaderboard_Pearl,
                                            [&](const LeaderboardVersions&) { ++actionCalls; });
    ASSERT_EQ(backend.Versions.Count(), checksBefore + 1);
    EXPECT_EQ(backend.Versions.Requests().back().LeaderboardId, "Leaderboard_Pearl");
    // Backend ranks start at 0, so the player's 0 is place 1 and earns 2000 gold. The rival is
    // listed first on purpose: the player has to be found by id, not by position.
    Answer("v7", {{.PlayerId = "rival", .Rank = 1, .Score = 900}, {.PlayerId = "player-1", .Rank = 0, .Score = 250}});

    EXPECT_EQ(actionCalls, 1);
    EXPECT_EQ(backend.VersionScores.Requests().at(0).VersionId, "v7");
    EXPECT_EQ(eng::Prefs::GetString(kPearlKey), "v7");
    EXPECT_EQ(resets, std::vector<LeaderboardID>{LeaderboardID::Leaderboard_Pearl});
    // Settling a period clears the pearls that counted towards it, so all 40 are gone.
    EXPECT_EQ(profile->Pearl, 0);
    EXPECT_EQ(profile->Gold, goldBefore + 2000);
    EXPECT_EQ(InfoCount("Ödül gönderilen oyuncu (1): player-1"), 1);
    const auto shown = popUps.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Title, "Leaderboard Reward - <color=#FF7979>Rank 1</color>");
    EXPECT_TRUE(shown[0].RewardList);

    manager->SentLastMonthLeaderboardReward(LeaderboardID::Leaderboard_Pearl,
                                            [&](const LeaderboardVersions&) { ++actionCalls; });
    // Only the versions are answered. "v7" matches the recorded version, so the check must end
    // there without a scores request.
    ASSERT_TRUE(backend.Versions.Complete(Versions("v7")));
    game.Step();
    EXPECT_EQ(actionCalls, 2) << "the answer reaches the caller before the version check";
    EXPECT_EQ(InfoCount("Bu hafta zaten ödül gönderildi."), 1);
    EXPECT_EQ(backend.VersionScores.Count(), 1);
    EXPECT_EQ(resets.size(), 1u);
    EXPECT_EQ(profile->Gold, goldBefore + 2000);
}

TEST_F(LeaderboardRewardTest, RanksMeetTheirBandsOrAreSettledWithoutAReward) {
    struct Case {
        std::vector<LeaderboardEntry> entries;
        int gold;               // gold granted
        const char* logged;     // the information entry that ends the check
    };
    // Rank 10 is place 11, the first of the 11-50 band, and pays 200. Rank 50 is place 51, just
    // past the last band. A player on the board with a score of 1 is handled like one who is
    // absent, even at rank 0. The last row is an empty page.
    const std::vector<Case> cases = {
        {{{.PlayerId = "player-1", .Rank = 10, .Score = 30}}, 200, "Ödül gönderilen oyuncu (11): player-1"},
        {{{.PlayerId = "player-1", .Rank = 0, .Score = 1.0}}, 0, "Mevcut oyuncu liderlik tablosunda bulunamadı."},
        {{{.PlayerId = "rival", .Rank = 0, .Score = 80}}, 0, "Mevcut oyuncu liderlik tablosunda bulunamadı."},
        {{{.PlayerId = "player-1", .Rank = 50, .Score = 12}}, 0, "Ödül kazanamadınız"},
        {{}, 0, "Liderlik bilgisi bulunamadı."},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // Each case needs a version of its own; a repeated one would be turned away as already
        // paid before its scores were asked for.
        const std::string version = "v" + std::to_string(++n);
        // The profile is shared by the cases and its gold adds up, so the baseline is taken afresh
        // each time.
        const int goldBefore = profile->Gold;
        game.Log().Clear();
        manager->SentLastMonthLeaderboardReward(LeaderboardID::Leaderboard_Pearl);
        Answer(version, c.entries);
        EXPECT_EQ(InfoCount(c.logged), 1);
        EXPECT_EQ(profile->Gold, goldBefore + c.gold);
        EXPECT_EQ(eng::Prefs::GetString(kPearlKey), version) << "settled: the version is recorded";
        // The reset is raised once per case, also for those that pay nothing.
        EXPECT_EQ(resets.size(), size_t(n));
    }
}

TEST_F(LeaderboardRewardTest, AFailedScoresRequestLeavesTheVersionToTheNextCheck) {
    const int goldBefore = profile->Gold;
    manager->SentLastMonthLeaderboardReward(LeaderboardID::Leaderboard_Pearl);
    ASSERT_TRUE(backend.Versions.Complete(Versions("v3")));
    game.Step();
    ASSERT_TRUE(backend.VersionScores.Fail(std::make_exception_ptr(std::runtime_error("signed out"))));
    game.Step();
    EXPECT_EQ(InfoCount("1002"), 1);
    EXPECT_EQ(InfoCount("Hata: signed out"), 1);
    // Nothing is recorded after a failure, and this is what lets the second check below go through
    // with the same "v3".
    EXPECT_FALSE(eng::Prefs::HasKey(kPearlKey));
    EXPECT_TRUE(resets.empty()) << "the pearls stay until the period is settled";
    EXPECT_EQ(profile->Pearl, 40);

    manager->SentLastMonthLeaderboardReward(LeaderboardID::Leaderboard_Pearl);
    // Rank 2 is place 3, the lower end of the 2-3 band, which pays 1200.
    Answer("v3", {{.PlayerId = "player-1", .Rank = 2, .Score = 75}});
    EXPECT_EQ(profile->Gold, goldBefore + 1200);
    EXPECT_EQ(eng::Prefs::GetString(kPearlKey), "v3");
    EXPECT_EQ(profile->Pearl, 0);
}

TEST_F(LeaderboardRewardTest, TwoOverlappingChecksPayOnceAndTheBoardsAreIndependent) {
    const int goldBefore = profile->Gold;
    // All three checks start before any reply, so the two for the pearl board are under way at the
    // same time.
    manager->SentLastMonthLeaderboardReward(LeaderboardID::Leaderboard_Pearl);
    manager->SentLastMonthLeaderboardReward(LeaderboardID::Leaderboard_Pearl);
    manager->SentLastMonthLeaderboardReward(LeaderboardID::Leaderboard_Energy_Paradise);
    // Index 0 names the oldest request still pending. A completed one leaves the queue, so the
    // same index reaches the three requests in turn.
    ASSERT_TRUE(backend.Versions.Complete(Versions("p1"), 0));
    ASSERT_TRUE(backend.Versions.Complete(Versions("p1"), 0));
    ASSERT_TRUE(backend.Versions.Complete(Versions("e1"), 0));
    game.Step();
    // The second pearl check is turned away while the first still waits for its scores. The claim
    // on a version therefore has to be made before the payment, not after it.
    EXPECT_EQ(InfoCount("Bu hafta zaten ödül gönderildi."), 1);
    ASSERT_EQ(backend.VersionScores.Count(), 2);
    // Two scores requests remain, pearl first. Place 1 there pays 2000, and rank 3 on the other
    // board is place 4 and pays 1500.
    ASSERT_TRUE(backend.VersionScores.Complete(Page({{.PlayerId = "player-1", .Rank = 0, .Score = 300}}), 0));
    ASSERT_TRUE(backend.VersionScores.Complete(Page({{.PlayerId = "player-1", .Rank = 3, .Score = 20}}), 0));
    game.Step();
    EXPECT_EQ(profile->Gold, goldBefore + 2000 + 1500);
    EXPECT_EQ(eng::Prefs::GetString(kPearlKey), "p1");
    EXPECT_EQ(eng::Prefs::GetString("LastWeeklyIDLeaderboard_Energy_Paradise"), "e1");
    EXPECT_EQ(profile->Pearl, 0);
    // One reset for each board, not one for each check.
    EXPECT_EQ(resets.size(), 2u);
}

}  // namespace
}  // namespace Korvane
