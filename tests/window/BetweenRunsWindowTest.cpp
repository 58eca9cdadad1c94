// The screens between runs in the real window (under Xvfb), played by the replay script
// tests/scripts/between_runs.txt: the weekday calendar, the upgrades, the missions and the
// free offers. Each moment is a screenshot that must show something and a UI dump that
// must hold the same panels and labels as a headless run of the same replay at that frame.
// The screens that take the whole screen hide the main menu below them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Prefs.h"
#include "engine/render/PngFile.h"
#include "support/Display.h"
#include "support/KorvaneProcess.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"
#include "support/UiDumpFile.h"

namespace Korvane::Testing {
namespace {

using testsupport::SampledColours;

// The brightest channel in the band of rows [y0, y1) across the whole width.
int Brightest(const std::string& png, int y0, int y1) {
    eng::Image image;
    std::string error;
    if (!eng::ReadPng(png, image, error)) return 256;
    int brightest = 0;
    for (int y = y0; y < y1 && y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const auto p = image.At(x, y);
            brightest = std::max({brightest, int(p.r), int(p.g), int(p.b)});
        }
    return brightest;
}

void SeedProfile(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    eng::PrefsStore store;
    store.Open(folder / eng::DataFolder::kPrefsFileName);
    store.SetInt("Gold", 1000);
    store.SetInt("Energy", 25);
    store.SetString("LastEnergyGrantDateNew", "2025-03-07");
    store.SetInt("Slot_1Unlocked", 1);
    store.SetInt("Slot_1Unhid", 1);
    store.SetInt("Mission_0Objective", 300);
    store.SetInt("Mission_0_Finish", 1);
    store.Close();
}

TEST(BetweenRunsWindow, EveryBetweenRunScreenShowsInTheWindowAsItDoesHeadless) {
    KORVANE_REQUIRE_DISPLAY();
    testsupport::TempDir dir;
    const std::map<std::string, std::pair<int, std::string>> moments = {
        {"calendar", {240, "DailyReward"}}, {"upgrades", {335, "Upgrade"}}, {"upgraded", {380, "Upgrade"}},
        {"missions", {455, "Mission"}},     {"offers", {575, "Ads"}},       {"limit", {670, "Ads"}}};
    const std::string script = std::string(KORVANE_SOURCE_DIR) + "/tests/scripts/between_runs.txt";

    std::map<std::string, std::vector<DumpedPanel>> dumps[2];
    for (const bool inWindow : {false, true}) {
        const std::string tag = inWindow ? "window" : "headless";
        SeedProfile(dir / tag);
        std::vector<std::string> args = {"--seed", "7", "--clock", "2025-03-07T10:00:00", "--input", script,
                                         "--data-dir", (dir / tag).string(), "--frames", "690"};
        if (!inWindow) args.insert(args.begin(), "--headless");
        for (const auto& [name, moment] : moments) {
            const std::string base = (dir / (tag + "-" + name)).string();
            args.insert(args.end(), {"--dump-ui", std::to_string(moment.first) + ":" + base + ".json"});
            if (inWindow) args.insert(args.end(), {"--screenshot", std::to_string(moment.first) + ":" + base + ".png"});
        }
        const ProcessOutcome outcome = RunKorvane(args);
        ASSERT_EQ(outcome.exitCode, 0) << tag << ": " << outcome.err;
        for (const auto& [name, moment] : moments)
            dumps[inWindow][name] = ReadUiDump((dir / (tag + "-" + name + ".json")).string());
    }

    for (const auto& [name, moment] : moments) {
        SCOPED_TRACE(name + " at frame " + std::to_string(moment.first));
        EXPECT_GT(SampledColours((dir / ("window-" + name + ".png")).string()), 50u) << "the screenshot is blank";
        const DumpedPanel* shown = FindPanel(dumps[1][name], moment.second);
        const DumpedPanel* headless = FindPanel(dumps[0][name], moment.second);
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(headless, nullptr);
        EXPECT_EQ(shown->Labels, headless->Labels);
        EXPECT_EQ(shown->Buttons, headless->Buttons);
    }
    // The upgrades and the missions cover the whole screen: below their frame nothing of
    // the menu or the starfield behind shows through.
    for (const char* name : {"upgrades", "missions"})
        EXPECT_LT(Brightest((dir / (std::string("window-") + name + ".png")).string(), 1890, 1920), 40) << name;
}

}  // namespace
}  // namespace Korvane::Testing
