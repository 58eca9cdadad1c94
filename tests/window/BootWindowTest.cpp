// The real game binary from the boot scene to the main menu, in the window (under Xvfb)
// and headless: the window's screenshot shows something, and both runs dump the same open
// panels at the same frame.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/PngFile.h"
#include "support/Display.h"
#include "support/KorvaneProcess.h"
#include "support/TempDir.h"
#include "support/Files.h"

namespace Korvane::Testing {
namespace {

using testsupport::ReadFile;

std::vector<std::string> PanelNames(const std::filesystem::path& dump) {
    std::vector<std::string> names;
    const auto json = nlohmann::json::parse(ReadFile(dump));
    for (const auto& panel : json.at("panels")) names.push_back(panel.at("name").get<std::string>());
    return names;
}

TEST(BootWindow, TheWindowShowsTheBootAndBothPlatformsOpenTheSamePanels) {
    KORVANE_REQUIRE_DISPLAY();
    testsupport::TempDir dir;
    const std::string data = (dir / "saves").string();
    std::filesystem::create_directories(data);

    // The frame of the first MainMenu broadcast, from a headless run's log.
    ProcessOutcome probe = RunKorvane({"--headless", "--frames", "200", "--data-dir", data, "--log", "-"});
    ASSERT_EQ(probe.exitCode, 0) << probe.err;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(probe.out, match, std::regex(R"(\[frame (\d+)\] info: System Main Menu)"))) << probe.out;
    const int mainMenu = std::stoi(match[1].str());
    // Both runs start from the saves the probe left (each launch counts towards the
    // review prompt, which the third would show).
    const std::string headlessData = (dir / "saves-headless").string();
    std::filesystem::copy(data, headlessData, std::filesystem::copy_options::recursive);

    // Ten frames later the menu is up behind the cover, which waits half a second to lift.
    const std::string frame = std::to_string(mainMenu + 10);
    const std::string frames = std::to_string(mainMenu + 12);
    const std::string png = (dir / "boot.png").string();
    const std::string windowDump = (dir / "window.json").string();
    const std::string headlessDump = (dir / "headless.json").string();
    ProcessOutcome window = RunKorvane(
        {"--frames", frames, "--data-dir", data, "--screenshot", frame + ":" + png, "--dump-ui", frame + ":" + windowDump});
    ASSERT_EQ(window.exitCode, 0) << window.err;
    ProcessOutcome headless =
        RunKorvane({"--headless", "--frames", frames, "--data-dir", headlessData, "--dump-ui", frame + ":" + headlessDump});
    ASSERT_EQ(headless.exitCode, 0) << headless.err;

    eng::Image image;
    std::string error;
    ASSERT_TRUE(eng::ReadPng(png, image, error)) << error;
    std::set<uint32_t> colours;
    for (int y = 0; y < image.Height(); y += 7)
        for (int x = 0; x < image.Width(); x += 7) {
            const auto p = image.At(x, y);
            colours.insert(uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | uint32_t(p.b));
        }
    EXPECT_GT(colours.size(), 50u) << "the screenshot is blank";

    const std::vector<std::string> windowPanels = PanelNames(windowDump);
    EXPECT_FALSE(windowPanels.empty());
    EXPECT_EQ(windowPanels, PanelNames(headlessDump));
}

}  // namespace
}  // namespace Korvane::Testing
