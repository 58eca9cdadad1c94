// The replay scripts tests/scripts/between_runs.txt and between_runs_next_day.txt through
// the real binary, headless: a Friday's visit of the calendar, the upgrades, the missions
// and the free offers, then the next day; the stored profile is read back with the store.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Prefs.h"
#include "support/KorvaneProcess.h"
#include "support/TempDir.h"
#include "support/UiDumpFile.h"

namespace Korvane::Testing {
namespace {

// Ends in a slash, so a script's file name can be appended to it directly.
const std::string kScripts = std::string(KORVANE_SOURCE_DIR) + "/tests/scripts/";

// Looks for a label equal to the whole text, so "3/3" does not match "13/3". A null panel counts
// as not having the label, which lets callers pass the result of FindPanel straight in: a missing
// panel then fails an EXPECT_TRUE. It would pass an EXPECT_FALSE, so the offers panels are
// asserted to exist before they are asked for an absent label.
bool Has(const DumpedPanel* panel, const std::string& label) {
    if (!panel) return false;
    for (const std::string& l : panel->Labels)
        if (l == label) return true;
    return false;
}

// Two launches of the game share one data folder: the Friday visit leaves its claims in the stored
// profile, and the Saturday visit starts from them. What was shown is judged from the dumps, what
// was kept from the store.
TEST(BetweenRunsScenario, AFridaysClaimsAndPurchaseAreStoredAndTheNextDayBringsTheOffersBack) {
    testsupport::TempDir dir;
    const auto prefs = dir / eng::DataFolder::kPrefsFileName;
    {
        // Created proves that the folder held no profile before. The store is closed again at the
        // end of the block, before the game process opens the same file.
        eng::PrefsStore store;
        ASSERT_EQ(store.Open(prefs), eng::PrefsOpenResult::Created);
        store.SetInt("Gold", 1000);
        store.SetInt("Energy", 25);
        store.SetString("LastEnergyGrantDateNew", "2025-03-07");  // today's top-up is done
        store.SetInt("Slot_1Unlocked", 1);
        store.SetInt("Slot_1Unhid", 1);
        // With an objective of 300 and the finish mark set, the mission stands ready to be
        // claimed, which the dump later shows as "300/300".
        store.SetInt("Mission_0Objective", 300);
        store.SetInt("Mission_0_Finish", 1);
        store.Close();
    }
    auto run = [&](const std::string& script, const std::string& clock, int frames, std::vector<std::string> dumps) {
        std::vector<std::string> args = {"--headless", "--seed",     "7",         "--clock", clock,
                                         "--frames",   std::to_string(frames),        "--input",   kScripts + script,
                                         "--data-dir", dir.Path().string(), "--log", "-"};
        // A dump is named by its frame: "240" becomes the argument pair --dump-ui and
        // 240:<folder>/240.json, and the checks below read the file back under that name.
        for (const std::string& d : dumps) args.insert(args.end(), {"--dump-ui", d + ":" + (dir / (d + ".json")).string()});
        return RunKorvane(args);
    };

    // 7 March 2025 is a Friday. The run of 760 frames goes past the last dump, at frame 690.
    const ProcessOutcome friday = run("between_runs.txt", "2025-03-07T10:00:00", 760, {"240", "335", "455", "690"});
    ASSERT_EQ(friday.exitCode, 0) << friday.err;
    // A tap that finds no button is logged and leaves the exit code at 0, so the refusal has to be
    // looked for in the output.
    EXPECT_NE(friday.out.find("no visible button reads \"Saturday\""), std::string::npos) << "tomorrow's tile refused";
    const auto calendar = ReadUiDump((dir / "240.json").string());
    EXPECT_NE(FindPanel(calendar, "DailyReward"), nullptr);
    const auto upgrades = ReadUiDump((dir / "335.json").string());
    // 1,000 from the prepared profile and 200 from Friday's tile.
    EXPECT_TRUE(Has(FindPanel(upgrades, "Upgrade"), "1,200")) << "the gold after the tile, grouped";
    const auto missions = ReadUiDump((dir / "455.json").string());
    EXPECT_TRUE(Has(FindPanel(missions, "Mission"), "300/300"));
    const auto offers = ReadUiDump((dir / "690.json").string());
    const DumpedPanel* offerPanel = FindPanel(offers, "Ads");
    ASSERT_NE(offerPanel, nullptr);
    EXPECT_TRUE(Has(offerPanel, "3/3"));
    // With the label "3/3" present and "0/3" absent, no offer is left at its starting count.
    EXPECT_FALSE(Has(offerPanel, "0/3"));

    {
        eng::PrefsStore store;
        ASSERT_EQ(store.Open(prefs), eng::PrefsOpenResult::Loaded);
        // 1,000 + Friday's 200 - the upgrade's 190 + the mission's 100 + the gold offer's 150.
        EXPECT_EQ(store.GetInt("Gold"), 1260);
        // The 25 prepared above plus 2. The grant date in the profile is this same day, so no
        // daily top-up changes the sum.
        EXPECT_EQ(store.GetInt("Energy"), 27) << "the energy offer's 2";
        EXPECT_EQ(store.GetInt("Slot_4Unlocked"), 1);
        EXPECT_EQ(store.GetInt("Mission_0_Claim"), 1);
        EXPECT_EQ(store.GetInt("DailyRewardID5"), 1);
        // rfind with position 0 tests for a prefix. The prefix stops before the last digit of the
        // seconds, so a claim stored from 10:00:00 to 10:00:09 passes.
        EXPECT_EQ(store.GetString("LastResetDay5").rfind("2025-03-07 10:00:0", 0), 0u) << store.GetString("LastResetDay5");
        EXPECT_FALSE(store.HasKey("DailyRewardID6"));
        EXPECT_EQ(store.GetInt("ADGoldCount"), 3);
        EXPECT_EQ(store.GetInt("ADEnergyCount"), 3);
    }

    // The clock moves on by exactly one day while the data folder stays, so whatever is back at
    // its start was reset by the change of day.
    const ProcessOutcome saturday = run("between_runs_next_day.txt", "2025-03-08T10:00:00", 440, {"340", "420"});
    ASSERT_EQ(saturday.exitCode, 0) << saturday.err;
    const auto nextDay = ReadUiDump((dir / "340.json").string());
    const DumpedPanel* freshOffers = FindPanel(nextDay, "Ads");
    ASSERT_NE(freshOffers, nullptr);
    EXPECT_TRUE(Has(freshOffers, "0/3"));
    EXPECT_FALSE(Has(freshOffers, "3/3"));
    const auto nextDayMissions = ReadUiDump((dir / "420.json").string());
    EXPECT_TRUE(Has(FindPanel(nextDayMissions, "Mission"), "0/300"));

    eng::PrefsStore store;
    ASSERT_EQ(store.Open(prefs), eng::PrefsOpenResult::Loaded);
    EXPECT_EQ(store.GetInt("DailyRewardID6"), 1);
    EXPECT_EQ(store.GetInt("DailyRewardID5"), 1) << "claimed until a Monday";
    // Friday ended with 27, and this tile adds 1.
    EXPECT_EQ(store.GetInt("Energy"), 28) << "Saturday's tile";
    // The default of -1 tells a stored 0 from a missing key: the counters must have been written
    // back to 0, not just be absent.
    EXPECT_EQ(store.GetInt("ADGoldCount", -1), 0);
    EXPECT_EQ(store.GetInt("ADEnergyCount", -1), 0);
    EXPECT_EQ(store.GetInt("Mission_0_Claim", -1), 0);
    EXPECT_EQ(store.GetInt("Mission_0Objective", -1), 0);
}

}  // namespace
}  // namespace Korvane::Testing
