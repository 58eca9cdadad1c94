// The replay script tests/scripts/battle_to_summary.txt through the real binary, headless:
// from the battle button to the summary of a lost run and back to the main menu, with what
// the summary showed and what the profile stored afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Prefs.h"
#include "game/core/ui/NumberFormat.h"
#include "support/KorvaneProcess.h"
#include "support/TempDir.h"
#include "support/UiDumpFile.h"

namespace Korvane::Testing {
namespace {

const std::string kScript = std::string(KORVANE_SOURCE_DIR) + "/tests/scripts/battle_to_summary.txt";
constexpr int kFrames = 14400;

std::vector<std::string> RunArgs(const std::string& dataDir) {
    return {"--headless", "--seed", "7", "--clock", "2025-03-07T10:00:00", "--frames", std::to_string(kFrames),
            "--input", kScript, "--data-dir", dataDir};
}

TEST(BattleToSummaryScenario, ALostRunShowsItsTakingsAndTheProfileKeepsThemDoubled) {
    testsupport::TempDir dir;

    // Where the run ends: a won or lost run saves the profile, the first save after the
    // battle button.
    std::filesystem::create_directories(dir / "probe");
    std::vector<std::string> probeArgs = RunArgs((dir / "probe").string());
    probeArgs.insert(probeArgs.end(), {"--log", "-"});
    const ProcessOutcome probe = RunKorvane(probeArgs);
    ASSERT_EQ(probe.exitCode, 0) << probe.err;
    const auto end = FirstLogFrame(probe.out, "Player Data Saved", 200);
    ASSERT_TRUE(end.has_value()) << "the run did not end within " << kFrames << " frames";

    // The same run again, looked at once the summary has revealed its takings, and at the end.
    std::filesystem::create_directories(dir / "run");
    std::vector<std::string> args = RunArgs((dir / "run").string());
    const std::string summaryDump = (dir / "summary.json").string(), endDump = (dir / "end.json").string();
    const std::string lastRunDump = (dir / "last.json").string();
    args.insert(args.end(), {"--dump-ui", std::to_string(*end + 200) + ":" + summaryDump, "--dump-ui",
                             std::to_string(kFrames) + ":" + endDump, "--dump-ui",
                             std::to_string(*end) + ":" + lastRunDump});
    const ProcessOutcome run = RunKorvane(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const auto atSummary = ReadUiDump(summaryDump);
    const DumpedPanel* summary = FindPanel(atSummary, "Summary");
    ASSERT_NE(summary, nullptr);
    ASSERT_GE(summary->Labels.size(), 4u);
    EXPECT_EQ(summary->Labels[0], "YOU ARE DESTROYED");
    ASSERT_EQ(summary->Labels[1], "REWARDS");
    const int gold = std::stoi(summary->Labels[2]);
    const int pearls = std::stoi(summary->Labels[3]);

    // The in-run gold counter, fading out with the run's end, reads the run's takings.
    const auto atLastFrame = ReadUiDump(lastRunDump);
    const DumpedPanel* display = FindPanel(atLastFrame, "GamePlay");
    ASSERT_NE(display, nullptr);
    const auto pause = std::find(display->Labels.begin(), display->Labels.end(), "II");
    ASSERT_NE(pause, display->Labels.end());
    ASSERT_NE(pause + 1, display->Labels.end());
    EXPECT_EQ(*(pause + 1), summary->Labels[2]) << "the gold counter against the summary's takings";

    const auto atEnd = ReadUiDump(endDump);
    EXPECT_EQ(FindPanel(atEnd, "Summary"), nullptr);
    const DumpedPanel* menu = FindPanel(atEnd, "MainMenu");
    ASSERT_NE(menu, nullptr);

    // A lost run saves its takings and its entry cost; double gold grants the gold again.
    std::ifstream profileFile(std::string(KORVANE_SOURCE_DIR) + "/data/profile.json");
    const auto profile = nlohmann::json::parse(profileFile);
    const int storedGold = gold > 0 ? 2 * gold : 0;
    eng::PrefsStore store;
    ASSERT_EQ(store.Open(dir / "run" / eng::DataFolder::kPrefsFileName), eng::PrefsOpenResult::Loaded);
    EXPECT_EQ(store.GetInt("Gold"), storedGold);
    EXPECT_EQ(store.GetInt("Pearl"), pearls);
    EXPECT_EQ(store.GetInt("Energy"), profile.at("DailyMaxEnergy").get<int>() - profile.at("EntryEnergyCost").get<int>());
    EXPECT_EQ(menu->Labels.at(0), NumberFormat::Grouped(storedGold));
}

}  // namespace
}  // namespace Korvane::Testing
