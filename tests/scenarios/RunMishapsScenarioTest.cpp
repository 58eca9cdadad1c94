// Replay scripts of what an impatient or careless player does in a run, through the real
// binary, headless: a double-tapped restart, double-tapped level-up cards, and "No" to the
// exit question under the pause menu.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/KorvaneProcess.h"
#include "support/TempDir.h"
#include "support/UiDumpFile.h"

namespace Korvane::Testing {
namespace {

std::string Script(const char* name) { return std::string(KORVANE_SOURCE_DIR) + "/tests/scripts/" + name; }

struct Replay {
    testsupport::TempDir dir;
    ProcessOutcome outcome;

    // Plays the script to `frames`, with the UI dumped at each of `dumps`.
    Replay(const char* script, int frames, const std::vector<int>& dumps) {
        std::filesystem::create_directories(dir / "data");
        std::vector<std::string> args = {"--headless", "--seed", "7", "--clock", "2025-03-07T10:00:00", "--frames",
                                         std::to_string(frames), "--input", Script(script), "--data-dir",
                                         (dir / "data").string(), "--log", "-"};
        for (int f : dumps) args.insert(args.end(), {"--dump-ui", std::to_string(f) + ":" + Dump(f)});
        outcome = RunKorvane(args);
    }
    std::string Dump(int frame) const { return (dir / ("ui" + std::to_string(frame) + ".json")).string(); }
    std::vector<DumpedPanel> At(int frame) const { return ReadUiDump(Dump(frame)); }
};

// The in-run display's "current / maximum" labels, in order: health, shield, experience.
std::vector<std::string> Gauges(const DumpedPanel& display) {
    std::vector<std::string> gauges;
    for (const std::string& l : display.Labels)
        if (l.find(" / ") != std::string::npos) gauges.push_back(l);
    return gauges;
}

// The label that follows `caption` in a panel ("" when there is none).
std::string After(const DumpedPanel& panel, const std::string& caption) {
    for (size_t i = 0; i + 1 < panel.Labels.size(); ++i)
        if (panel.Labels[i] == caption) return panel.Labels[i + 1];
    return "";
}

int ProfileValue(const char* key) {
    std::ifstream file(std::string(KORVANE_SOURCE_DIR) + "/data/profile.json");
    return nlohmann::json::parse(file).at(key).get<int>();
}

TEST(RunMishaps, ADoubleTappedRestartStartsOnAClearFieldAndChargesOnce) {
    std::vector<int> newRun;
    for (int f = 1960; f <= 2400; f += 40) newRun.push_back(f);
    std::vector<int> dumps = newRun;
    dumps.push_back(2880);
    const Replay replay("restart_mid_run.txt", 2900, dumps);
    ASSERT_EQ(replay.outcome.exitCode, 0) << replay.outcome.err;

    EXPECT_EQ(replay.outcome.out.find("AbilityStat or AbilityLevel is null or out of range."), std::string::npos)
        << "the old run's shots hit after the restart";
    for (int f : newRun) {
        SCOPED_TRACE("frame " + std::to_string(f));
        const auto panels = replay.At(f);
        const DumpedPanel* display = FindPanel(panels, "GamePlay");
        ASSERT_NE(display, nullptr) << "the new run shows its display";
        EXPECT_EQ(Gauges(*display), (std::vector<std::string>{"100 / 100", "50 / 50", "0 / 150"}))
            << "health, shield and experience of the new run owe nothing to the old one";
        EXPECT_EQ(After(*display, "II"), "0") << "no gold of the old run in the new one";
    }

    // The battle and one restart charge the entry cost; giving up refunds one.
    const auto menuPanels = replay.At(2880);  // kept: the panel found points into it
    const DumpedPanel* menu = FindPanel(menuPanels, "MainMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Labels.at(1), std::to_string(ProfileValue("DailyMaxEnergy") - ProfileValue("EntryEnergyCost")));
}

TEST(RunMishaps, ADoubleTappedLevelUpCardSpendsOneSkillPoint) {
    std::vector<int> dumps;
    for (int n = 600; n <= 4200; n += 60) dumps.push_back(n + 3);  // just after each pair of taps
    const Replay replay("levelup_double_tap.txt", 4300, dumps);
    ASSERT_EQ(replay.outcome.exitCode, 0) << replay.outcome.err;

    int closing = 0;
    for (int f : dumps) {
        const auto panels = replay.At(f);
        const DumpedPanel* levelUp = FindPanel(panels, "LevelUP");
        if (!levelUp) continue;
        ++closing;
        const std::string points = After(*levelUp, "SKILL POINTS");
        ASSERT_FALSE(points.empty());
        EXPECT_GE(std::stoi(points), 0) << "frame " << f << ": the second tap bought an upgrade with no skill point";
    }
    EXPECT_GT(closing, 0) << "no level-up screen was caught fading out after its card was tapped";
}

TEST(RunMishaps, NoToTheExitQuestionUnderThePauseMenuLeavesTheGameStopped) {
    const Replay replay("exit_question_under_pause.txt", 1400, {950, 1000, 1290, 1390});
    ASSERT_EQ(replay.outcome.exitCode, 0) << replay.outcome.err;
    auto timer = [&](int frame) {
        const auto panels = replay.At(frame);
        const DumpedPanel* display = FindPanel(panels, "GamePlay");
        return display ? display->Labels.at(2) : std::string("no display");
    };
    ASSERT_NE(FindPanel(replay.At(950), "PopUP"), nullptr) << "the back key asks before quitting";
    const std::string paused = timer(950);
    EXPECT_EQ(timer(1000), paused);
    EXPECT_EQ(timer(1290), paused) << "No let the timer run under the pause menu";
    EXPECT_NE(FindPanel(replay.At(1290), "Pause"), nullptr);
    EXPECT_NE(timer(1390), paused) << "Resume lets it run again";
}

}  // namespace
}  // namespace Korvane::Testing
