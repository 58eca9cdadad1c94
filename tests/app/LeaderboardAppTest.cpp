// The weekly pearl board, the egg event's board and their rewards played from outside:
// launches of the game binary on one data folder, each at its own --clock, against the
// stand-in backend of a copy of the designer data whose pearl board has no rivals and
// whose egg board has one weak one (the player's run puts them first on both).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Prefs.h"
#include "support/KorvaneProcess.h"
#include "support/SqlFile.h"
#include "support/TempDir.h"
#include "support/UiDumpFile.h"

namespace Korvane::Testing {
namespace {

constexpr const char* kPearlKey = "LastWeeklyIDLeaderboard_Pearl";
constexpr const char* kEventKey = "LastWeeklyIDLeaderboard_Energy_Paradise";

class LeaderboardApp : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(KORVANE_SOURCE_DIR "/data", assets, std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(saves);
    }
    // The stand-in's settings for the next launches.
    void WriteOnlineSettings(const std::string& extra = "") {
        std::ofstream(assets / "online.json")
            << R"({"Rivals": [{"Leaderboard": "Leaderboard_Energy_Paradise", "Name": "Rigel", "Score": 25}])" << extra
            << "}";
    }
    ProcessOutcome Launch(const std::string& clock, int frames, std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"--headless", "--frames", std::to_string(frames), "--clock", clock,
                                         "--asset-dir", assets.string(), "--data-dir", saves.string(), "--log", "-"};
        args.insert(args.end(), more.begin(), more.end());
        ProcessOutcome o = RunKorvane(args);
        EXPECT_EQ(o.exitCode, 0) << clock << ": " << o.err;
        return o;
    }
    static int Count(const std::string& log, const std::string& infoLine) {
        int n = 0;
        for (size_t at = log.find("info: " + infoLine + "\n"); at != std::string::npos;
             at = log.find("info: " + infoLine + "\n", at + 1))
            ++n;
        return n;
    }
    struct Profile {
        int Gold = 0, Energy = 0, Pearl = 0;
        bool HasVersion = false;
        std::string Version;
    };
    Profile Stored() const {
        eng::PrefsStore store;
        store.Open(saves / "prefs.db");
        return {store.GetInt("Gold", -1), store.GetInt("Energy", -1), store.GetInt("Pearl", -1), store.HasKey(kPearlKey),
                store.GetString(kPearlKey)};
    }
    std::optional<std::string> StoredKey(const char* key) const {
        eng::PrefsStore store;
        store.Open(saves / "prefs.db");
        if (!store.HasKey(key)) return std::nullopt;
        return store.GetString(key);
    }
    std::string Online(const std::string& sql) const { return testsupport::Sql(saves / "online.db", sql); }
    std::string PlayerScore(const std::string& board) const {
        return Online("SELECT s.score FROM scores s JOIN accounts a ON a.id = s.player_id WHERE a.rival = 0 AND s.board = '" +
                      board + "'");
    }

    testsupport::TempDir dir;
    const std::filesystem::path assets = dir / "assets";
    const std::filesystem::path saves = dir / "saves";
};

TEST_F(LeaderboardApp, EachBoardsLastPeriodIsPaidOnceEvenWhenALaunchEndsBeforeTheGrant) {
    WriteOnlineSettings();
    // Sunday: the sign-in posts the dated events' placeholder to both boards.
    Launch("2026-12-20T10:00:00", 200);
    EXPECT_EQ(PlayerScore("Leaderboard_Pearl"), "1.0");
    EXPECT_EQ(PlayerScore("Leaderboard_Energy_Paradise"), "1.0");
    const std::string player = Online("SELECT id FROM accounts WHERE rival = 0");
    ASSERT_FALSE(player.empty());

    // A run later that Sunday: its pearls are posted one second after it ends.
    const ProcessOutcome run = Launch("2026-12-20T11:00:00", 52000, {"--autopilot", "--seed", "21"});
    ASSERT_NE(run.out.find("info: Autopilot: the run ended: "), std::string::npos) << "no run's end";
    const Profile afterRun = Stored();
    ASSERT_GT(afterRun.Pearl, 1) << "the run picked up pearls";
    EXPECT_EQ(Count(run.out, "New leaderboard score added: " + std::to_string(afterRun.Pearl)), 1);
    EXPECT_EQ(PlayerScore("Leaderboard_Pearl"), std::to_string(afterRun.Pearl) + ".0");
    EXPECT_FALSE(afterRun.HasVersion) << "no week has ended yet";

    // Monday 00:05, on a slow network: the check finds the archived week, and the launch
    // ends while the scores of that week are still on their way.
    WriteOnlineSettings(R"(, "AnswerDelaySeconds": {"GetVersionScores": 60})");
    const ProcessOutcome cut = Launch("2026-12-21T00:05:00", 600);
    EXPECT_EQ(Count(cut.out, "Leaderboard loaded"), 1);
    EXPECT_EQ(Count(cut.out, "Liderlik tablosu sürümleri bulunamadı."), 0) << "the week is listed";
    EXPECT_EQ(Count(cut.out, "Bu hafta zaten ödül gönderildi."), 0);
    EXPECT_EQ(cut.out.find("Ödül gönderilen oyuncu"), std::string::npos);
    const Profile cutShort = Stored();
    EXPECT_FALSE(cutShort.HasVersion) << "nothing settled: the week stays due";
    EXPECT_EQ(cutShort.Pearl, afterRun.Pearl) << "the pearls go with the settling";
    EXPECT_EQ(cutShort.Gold, afterRun.Gold);

    // The next launch pays the first band once, zeroes the pearls and shows the reward.
    WriteOnlineSettings();
    const std::string box = (dir / "reward.json").string();
    const ProcessOutcome paid = Launch("2026-12-21T00:10:00", 400, {"--dump-ui", "300:" + box});
    EXPECT_EQ(Count(paid.out, "Ödül gönderilen oyuncu (1): " + player), 1) << paid.out;
    const Profile rewarded = Stored();
    EXPECT_EQ(rewarded.Gold, cutShort.Gold + 2000) << "the first band of the pearl row";
    EXPECT_EQ(rewarded.Energy, cutShort.Energy + 40);
    EXPECT_EQ(rewarded.Pearl, 0);
    EXPECT_TRUE(rewarded.HasVersion);
    EXPECT_EQ(rewarded.Version,
              Online("SELECT id FROM periods WHERE board = 'Leaderboard_Pearl' AND archived = 1 ORDER BY ends DESC"));
    const std::vector<DumpedPanel> shown = ReadUiDump(box);
    const DumpedPanel* popUp = FindPanel(shown, "PopUP");
    ASSERT_NE(popUp, nullptr) << "the reward box";
    EXPECT_EQ(popUp->Labels, (std::vector<std::string>{"Leaderboard Reward - Rank 1", "Gold", "2,000", "Energy", "40", "Claim"}));

    // Pearls gathered since stay: the week is not settled a second time.
    {
        eng::PrefsStore store;
        store.Open(saves / "prefs.db");
        store.SetInt("Pearl", 9);
        store.Close();
    }
    const ProcessOutcome again = Launch("2026-12-21T00:20:00", 300);
    EXPECT_EQ(Count(again.out, "Bu hafta zaten ödül gönderildi."), 1) << again.out;
    const Profile unchanged = Stored();
    EXPECT_EQ(unchanged.Gold, rewarded.Gold);
    EXPECT_EQ(unchanged.Energy, rewarded.Energy);
    EXPECT_EQ(unchanged.Pearl, 9);

    // The egg event's last day is 2027-01-15: its board is archived at 00:00 of the next
    // day, and a sign-in of the week after pays the player's rank on it (the run's eggs
    // against one rival).
    Launch("2027-01-15T22:00:00", 200);
    EXPECT_EQ(Online("SELECT count(*) FROM periods WHERE board = 'Leaderboard_Energy_Paradise' AND archived = 1"), "0");
    const Profile lastEventDay = Stored();
    EXPECT_EQ(StoredKey(kEventKey), std::nullopt);
    const std::string eventBox = (dir / "event-reward.json").string();
    const ProcessOutcome eventPaid = Launch("2027-01-16T10:00:00", 400, {"--dump-ui", "300:" + eventBox});
    EXPECT_EQ(Count(eventPaid.out, "Ödül gönderilen oyuncu (1): " + player), 1) << eventPaid.out;
    const Profile eventRewarded = Stored();
    EXPECT_EQ(eventRewarded.Gold, lastEventDay.Gold + 5000) << "the first band of the egg event's row";
    EXPECT_EQ(eventRewarded.Energy, lastEventDay.Energy + 100);
    EXPECT_EQ(StoredKey(kEventKey),
              Online("SELECT id FROM periods WHERE board = 'Leaderboard_Energy_Paradise' AND archived = 1"));
    const std::vector<DumpedPanel> eventShown = ReadUiDump(eventBox);
    const DumpedPanel* eventPopUp = FindPanel(eventShown, "PopUP");
    ASSERT_NE(eventPopUp, nullptr) << "the event's reward box";
    EXPECT_EQ(eventPopUp->Labels,
              (std::vector<std::string>{"Leaderboard Reward - Rank 1", "Gold", "5,000", "Energy", "100", "Claim"}));
}

}  // namespace
}  // namespace Korvane::Testing
