// The mystery-egg event through the real binary, headless, against the local backend
// stand-in: the replay script tests/scripts/event_buy_levels.txt buys levels with eggs
// during the event, is refused one it cannot afford and answers two confirmations of one
// level, which pay once; and launches in the week after the event's end pay the event
// board's reward band once.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Prefs.h"
#include "support/KorvaneProcess.h"
#include "support/SqlFile.h"
#include "support/TempDir.h"
#include "support/UiDumpFile.h"

namespace Korvane::Testing {
namespace {

// Opens the store anew on each call, so it sees what the last finished launch saved. A missing key
// gives -1, which differs from a stored 0.
int StoredInt(const std::filesystem::path& saves, const std::string& key) {
    eng::PrefsStore store;
    store.Open(saves / eng::DataFolder::kPrefsFileName);
    return store.GetInt(key, -1);
}

// The products bought, in the order of the analytics file, which holds one JSON object a line. A
// line that does not parse, or an event without the expected fields, throws and so fails the test;
// a missing file gives an empty list.
std::vector<std::string> BoughtProducts(const std::filesystem::path& saves) {
    std::vector<std::string> bought;
    std::ifstream in(saves / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        const auto event = nlohmann::json::parse(line);
        if (event.at("event") == "game_event_buy_product")
            bought.push_back(event.at("parameters").at("event_product_name"));
    }
    return bought;
}

// Counts the labels equal to the whole text. A missing panel counts 0.
int Count(const DumpedPanel* panel, const std::string& label) {
    return panel ? int(std::count(panel->Labels.begin(), panel->Labels.end(), label)) : 0;
}

// A pop-up's title is its first label. Pop-ups are counted rather than found, because two with the
// same title can be open at once.
int PopUpsTitled(const std::vector<DumpedPanel>& panels, const std::string& title) {
    return int(std::count_if(panels.begin(), panels.end(), [&](const DumpedPanel& p) {
        return p.Name == "PopUP" && !p.Labels.empty() && p.Labels.front() == title;
    }));
}

// Read from the shipped profile table, so the expected energy follows a change of that table.
int DailyMaxEnergy() {
    std::ifstream in(KORVANE_SOURCE_DIR "/data/profile.json");
    return nlohmann::json::parse(in).at("DailyMaxEnergy").get<int>();
}

// The wallet goes from 40 eggs to 30 with the first level and to 5 with the second, so the levels
// cost 10 and 25. Each stage is dumped, and the stored profile and the analytics are checked at
// the end.
TEST(EventScenario, AReplayBuysLevelsWithEggsIsRefusedOneAndTwoConfirmationsPayOnce) {
    testsupport::TempDir dir;
    {
        eng::PrefsStore store;
        ASSERT_EQ(store.Open(dir / eng::DataFolder::kPrefsFileName), eng::PrefsOpenResult::Created);
        store.SetInt("MysteryEgg", 40);
        store.Close();
    }
    const std::string asked = (dir / "asked.json").string(), claimed = (dir / "claimed.json").string(),
                      refused = (dir / "refused.json").string(), end = (dir / "end.json").string();
    const ProcessOutcome run = RunKorvane(
        {"--headless", "--seed", "7", "--clock", "2026-12-20T10:00:00", "--frames", "620", "--input",
         KORVANE_SOURCE_DIR "/tests/scripts/event_buy_levels.txt", "--dump-ui", "355:" + asked, "--dump-ui",
         "440:" + claimed, "--dump-ui", "490:" + refused, "--dump-ui", "600:" + end, "--data-dir", dir.Path().string(),
         "--log", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Here no tap may miss: a missed one would be logged while the run still exits with 0, and the
    // later numbers would be wrong for a reason hard to see.
    EXPECT_EQ(run.out.find("no visible button reads"), std::string::npos) << "every tap found its button\n" << run.out;

    const auto first = ReadUiDump(asked);
    const DumpedPanel* screen = FindPanel(first, "EnergyParadise");
    ASSERT_NE(screen, nullptr) << "the main menu's Event button opened the screen";
    // The label is read with front(), which is undefined on an empty list.
    ASSERT_FALSE(screen->Labels.empty());
    EXPECT_EQ(screen->Labels.front(), "40") << "the egg wallet";
    EXPECT_EQ(Count(screen, "End Date 2027-01-15"), 1);
    EXPECT_EQ(PopUpsTitled(first, "Are you sure?"), 2) << "two fingers asked twice";

    const auto second = ReadUiDump(claimed);
    screen = FindPanel(second, "EnergyParadise");
    ASSERT_NE(screen, nullptr);
    // Both confirmations have been answered by this frame. Had both paid, 40 - 10 - 10 would leave
    // 20.
    EXPECT_EQ(screen->Labels.front(), "30") << "paid once";
    EXPECT_EQ(Count(screen, "OK"), 1) << "the first level's claimed mark";
    EXPECT_EQ(FindPanel(second, "PopUP"), nullptr) << "the second answer showed nothing";

    const auto third = ReadUiDump(refused);
    EXPECT_EQ(PopUpsTitled(third, "Not Enough"), 1);

    const auto last = ReadUiDump(end);
    screen = FindPanel(last, "EnergyParadise");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Labels.front(), "5");
    EXPECT_EQ(Count(screen, "OK"), 2);

    EXPECT_EQ(StoredInt(dir.Path(), "MysteryEgg"), 5);
    // The profile was prepared without gold, so this is the first level's Gold200 paid once; paid
    // twice it would be 400.
    EXPECT_EQ(StoredInt(dir.Path(), "Gold"), 200);
    // The new profile is first filled to the daily maximum, and the second level's Energy5 comes
    // on top of it.
    EXPECT_EQ(StoredInt(dir.Path(), "Energy"), DailyMaxEnergy() + 5);
    EXPECT_EQ(StoredInt(dir.Path(), "GameEventLevelSlot_1"), 1);
    EXPECT_EQ(StoredInt(dir.Path(), "GameEventLevelSlot_2"), 1);
    // The refused level may be stored as 0 or not at all; both differ from 1.
    EXPECT_NE(StoredInt(dir.Path(), "GameEventLevelSlot_3"), 1);
    // One entry a level, in the order bought: neither the second confirmation nor the refusal
    // leaves a purchase in the analytics.
    EXPECT_EQ(BoughtProducts(dir.Path()), (std::vector<std::string>{"Gold200", "Energy5"}));
}

// Three launches share one folder, and with it the profile and the backend's database: one during
// the event, then two in the week after it. The first of those two pays and the second must not.
TEST(EventScenario, ALaunchInTheWeekAfterTheEndPaysTheEventBoardsBandOnce) {
    testsupport::TempDir dir;
    // Uses EXPECT, since an ASSERT cannot stand in a function that returns a value. The output is
    // returned for the checks on the log.
    auto launch = [&](const std::string& clock) {
        const ProcessOutcome run = RunKorvane({"--headless", "--seed", "7", "--clock", clock, "--frames", "200",
                                               "--data-dir", dir.Path().string(), "--log", "-"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.out;
    };
    // During the event the sign-in posts the placeholder score; the player then gathers
    // 30 eggs on the board, second behind the stand-in's best rival.
    launch("2027-01-10T10:00:00");
    const std::filesystem::path online = dir / "online.db";
    // The score is written between two launches, while no game process is running. The account
    // with rival = 0 is the player's.
    testsupport::Sql(online, "UPDATE scores SET score = 30 WHERE board = 'Leaderboard_Energy_Paradise' AND player_id IN "
                             "(SELECT id FROM accounts WHERE rival = 0)");
    // The rank is one more than the number of scores strictly above 30, so the player's own 30 is
    // not counted: with one rival above it, the rank is 2. It is computed from the database rather
    // than fixed, and so follows the rivals' settings.
    const std::string rank = testsupport::Sql(
        online, "SELECT 1 + count(*) FROM scores WHERE board = 'Leaderboard_Energy_Paradise' AND score > 30");
    // Taken after the first launch, so what that launch gave is not mistaken for the reward.
    const int goldBefore = StoredInt(dir.Path(), "Gold");

    // Two days after the end date of 2027-01-15 that the event screen shows.
    const std::string paid = launch("2027-01-17T10:00:00");
    EXPECT_NE(paid.find("Ödül gönderilen oyuncu (" + rank + ")"), std::string::npos) << paid;
    EXPECT_GT(StoredInt(dir.Path(), "Gold"), goldBefore);
    const int goldPaid = StoredInt(dir.Path(), "Gold");
    eng::PrefsStore store;
    store.Open(dir / eng::DataFolder::kPrefsFileName);
    // The payment leaves a mark under the board's own key.
    EXPECT_FALSE(store.GetString("LastWeeklyIDLeaderboard_Energy_Paradise", "").empty());
    store.Close();

    const std::string again = launch("2027-01-18T10:00:00");
    // The second launch after the end must reach the reward step and report that this week's
    // reward was already sent. The unchanged gold alone would not show that the step ran.
    EXPECT_NE(again.find("Bu hafta zaten ödül gönderildi."), std::string::npos) << again;
    EXPECT_EQ(StoredInt(dir.Path(), "Gold"), goldPaid) << "paid once";
}

}  // namespace
}  // namespace Korvane::Testing
