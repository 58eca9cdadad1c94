// Whole runs played by the autopilot, headless, from the main menu to the run's end.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/AutopilotRun.h"
#include "support/KorvaneProcess.h"
#include "support/TempDir.h"

namespace Korvane::Testing {
namespace {

// Ten minutes of run, the boss fight of about a minute that follows, and room to spare.
constexpr int64_t kRunFrames = 52000;

TEST(AutopilotRun, PlaysFromTheMainMenuThroughTheCruiserAndTheBossToTheEndAndTheSameSeedRepeatsIt) {
    const AutopilotRunResult first = PlayAutopilotRun(2, kRunFrames);
    ASSERT_TRUE(first.Ended) << "no Summary within the frame budget";
    EXPECT_TRUE(first.Outcome == SummaryType::Win || first.Outcome == SummaryType::Lose);
    EXPECT_EQ(first.CruiserAppearances, 1);
    // The boss comes once, and only its destruction wins a run.
    EXPECT_LE(first.BossAppearances, 1);
    if (first.Outcome == SummaryType::Win) {
        EXPECT_EQ(first.BossAppearances, 1);
    }

    // Every appearance of an enemy or formation ended with exactly one return.
    EXPECT_GT(first.Taken, 100u);
    EXPECT_EQ(first.RefusedReturns, 0u);
    EXPECT_EQ(first.StillOut, 0u);
    EXPECT_EQ(first.Taken, first.Returned);
    EXPECT_EQ(first.PickupsOut, 0u);
    EXPECT_EQ(first.ProjectilesOut, 0u);

    const AutopilotRunResult second = PlayAutopilotRun(2, kRunFrames);
    EXPECT_EQ(second.Outcome, first.Outcome);
    EXPECT_EQ(second.EndFrame, first.EndFrame);
    EXPECT_EQ(second.Taken, first.Taken);
    EXPECT_EQ(second.Log, first.Log);
}

TEST(AutopilotRun, ACarelessPlayerWhoNeverSteersLosesTheRun) {
    const AutopilotRunResult careless = PlayAutopilotRun(2, 40000, false);
    ASSERT_TRUE(careless.Ended);
    EXPECT_EQ(careless.Outcome, SummaryType::Lose);
    EXPECT_EQ(careless.RefusedReturns, 0u);
    EXPECT_EQ(careless.StillOut, 0u);
}

TEST(AutopilotRun, TheCommandLinePlaysARunToItsEndAndLogsTheCruiserTheBossAndTheEnd) {
    // A run can be lost before the boss comes: the first seed whose run reaches it is
    // shown in full, and every run ends with its Summary.
    bool shown = false;
    for (const char* seed : {"3", "6", "8"}) {
        testsupport::TempDir data;
        const ProcessOutcome o = RunKorvane({"--headless", "--autopilot", "--seed", seed, "--clock", "2025-03-07T10:00:00",
                                             "--frames", std::to_string(kRunFrames), "--log", "-", "--data-dir", data.Path().string()});
        EXPECT_EQ(o.exitCode, 0) << o.err;
        const size_t end = o.out.find("info: Autopilot: the run ended: ");
        ASSERT_NE(end, std::string::npos) << "seed " << seed << ": no Summary";
        // The analytics file holds the run's start and its outcome once, every line JSON.
        std::ifstream analytics(data / "analytics.jsonl");
        int starts = 0, outcomes = 0, lines = 0;
        for (std::string line; std::getline(analytics, line); ++lines) {
            const auto event = nlohmann::json::parse(line, nullptr, false);
            ASSERT_FALSE(event.is_discarded()) << "seed " << seed << ": " << line;
            starts += event["event"] == "game_start";
            outcomes += event["event"] == "game_win" || event["event"] == "game_lose";
        }
        EXPECT_GT(lines, 2) << "seed " << seed;
        EXPECT_EQ(starts, 1) << "seed " << seed;
        EXPECT_EQ(outcomes, 1) << "seed " << seed;
        const size_t cruiser = o.out.find("info: ShipCruiser02 appeared");
        const size_t cruiserGone = o.out.find("info: ShipCruiser02 destroyed");
        const size_t boss = o.out.find("info: ShipBoss appeared");
        if (cruiser == std::string::npos || cruiserGone == std::string::npos || boss == std::string::npos) continue;
        EXPECT_LT(cruiser, cruiserGone);
        EXPECT_LT(cruiserGone, boss);
        EXPECT_LT(boss, end);
        shown = true;
        break;
    }
    EXPECT_TRUE(shown) << "no run reached the boss";
}

}  // namespace
}  // namespace Korvane::Testing
