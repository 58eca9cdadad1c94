// Whole runs played by the autopilot, headless, from the main menu to the run's end.
#include <gtest/gtest.h>

#include "support/AutopilotRun.h"
#include "support/GameHarness.h"
#include "support/KorvaneProcess.h"
#include "support/TempDir.h"

namespace Korvane::Testing {
namespace {

TEST(AutopilotRun, PlaysFromTheMainMenuThroughTheCruiserAndTheBossToTheEndAndTheSameSeedRepeatsIt) {
    const AutopilotRunResult first = PlayAutopilotRun(2);
    ASSERT_TRUE(first.Ended) << "no Summary within the frame budget";
    EXPECT_EQ(first.Outcome, SummaryType::Win);
    EXPECT_EQ(first.CruiserAppearances, 1);
    EXPECT_EQ(first.BossAppearances, 1);

    // Every appearance of an enemy or formation ended with exactly one return.
    EXPECT_GT(first.Taken, 100u);
    EXPECT_EQ(first.RefusedReturns, 0u);
    EXPECT_EQ(first.StillOut, 0u);
    EXPECT_EQ(first.Taken, first.Returned);

    const AutopilotRunResult second = PlayAutopilotRun(2);
    EXPECT_EQ(second.Outcome, first.Outcome);
    EXPECT_EQ(second.EndFrame, first.EndFrame);
    EXPECT_EQ(second.Taken, first.Taken);
    EXPECT_EQ(second.Log, first.Log);
}

TEST(AutopilotRun, ACarelessPlayerWhoNeverSteersLosesTheRun) {
    GameHarness game;
    ASSERT_TRUE(game.RunUntilMainMenu());
    game.Broadcast(GameState::StartMessage);
    game.StepSeconds(3.0);
    game.Broadcast(GameState::Start);
    ASSERT_TRUE(game.StepUntil([&] { return !game.StatesOf(GameState::Summary).empty(); }, 40000));
    EXPECT_EQ(game.StatesOf(GameState::Summary)[0].SummaryType, SummaryType::Lose);
}

TEST(AutopilotRun, TheCommandLinePlaysARunToItsEndAndLogsTheCruiserTheBossAndTheEnd) {
    testsupport::TempDir data;
    const ProcessOutcome o = RunKorvane({"--headless", "--autopilot", "--seed", "4", "--clock", "2025-03-07T10:00:00", "--frames", "40000", "--log", "-",
                                         "--data-dir", data.Path().string()});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    const size_t cruiser = o.out.find("info: ShipCruiser02 appeared");
    const size_t cruiserGone = o.out.find("info: ShipCruiser02 destroyed");
    const size_t boss = o.out.find("info: ShipBoss appeared");
    const size_t end = o.out.find("info: Autopilot: the run ended: ");
    ASSERT_NE(cruiser, std::string::npos) << o.out.substr(0, 2000);
    ASSERT_NE(cruiserGone, std::string::npos);
    ASSERT_NE(boss, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    EXPECT_LT(cruiser, cruiserGone);
    EXPECT_LT(cruiserGone, boss);
    EXPECT_LT(boss, end);
}

}  // namespace
}  // namespace Korvane::Testing
