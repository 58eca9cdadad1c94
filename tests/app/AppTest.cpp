// The program end to end: the start-up lines with their frames, on a fresh save folder
// and again on the same one, in-process and as the korvane binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/platform/Log.h"
#include "support/KorvaneProcess.h"
#include "support/TempDir.h"

namespace Korvane::App {
namespace {

// Common form of a captured log entry and a parsed output line, so both tests share one checker.
struct Line {
    int64_t frame;
    std::string message;
};

// The frames of the start-up lines, in order of appearance.
std::vector<Line> StartupLines(const std::vector<Line>& all) {
    std::vector<Line> out;
    for (const Line& l : all)
        if (l.message == "System Reset" || l.message == "System Load" || l.message == "System Ready" ||
            l.message == "System Main Menu")
            out.push_back(l);
    return out;
}

void ExpectStartupSequence(const std::vector<Line>& all) {
    // Everything else in the log is dropped, and the ASSERT on the count ends this helper before
    // lines is indexed up to 4.
    const std::vector<Line> lines = StartupLines(all);
    ASSERT_EQ(lines.size(), 5u);
    const std::vector<std::string> order = {"System Reset", "System Load", "System Ready", "System Main Menu",
                                            "System Main Menu"};
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(lines[i].message, order[i]);
    // If the reset falls on frame 5, load, ready and the first main menu line must follow on 6, 7
    // and 8, and the second main menu line on 68. The last has to come before frame 200, as both
    // tests run for 200 frames.
    const int64_t first = lines[0].frame;
    EXPECT_GT(first, 1) << "the game scene loads first";
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(lines[i].frame, first + int64_t(i)) << "consecutive frames";
    EXPECT_EQ(lines[4].frame, lines[3].frame + 60) << "one second of game time later";
    EXPECT_LT(lines[4].frame, 200);
}

TEST(AppTest, RunsTheStartUpOnAFreshFolderAndAgainOnTheSameOne) {
    testsupport::TempDir dir;
    Options options;
    options.headless = true;
    options.frames = 200;
    options.seed = 7;
    options.dataDir = dir.Path().string();
    // The folder outlives the loop, so the second run meets what the first one saved; the log
    // capture is made anew per run, so entries of the two cannot mix.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "fresh folder" : "second run");
        eng::LogCapture log;
        ASSERT_EQ(App::Run(options), kExitOk);
        std::vector<Line> lines;
        for (const eng::LogEntry& e : log.Entries()) lines.push_back({e.frame, e.message});
        ExpectStartupSequence(lines);
        EXPECT_TRUE(log.Messages(eng::LogLevel::Error).empty());
        EXPECT_TRUE(std::filesystem::exists(dir / "prefs.db"));
    }
}

// "[frame 12] info: System Reset" lines of the log.
std::vector<Line> ParseLog(const std::string& text) {
    static const std::regex pattern(R"(^\[frame (\d+)\] (\w+): (.*)$)");
    std::vector<Line> lines;
    std::istringstream in(text);
    std::string line;
    std::smatch m;
    // Lines in another shape are skipped. m points into line, so its parts are copied out before
    // the next getline overwrites it.
    while (std::getline(in, line))
        if (std::regex_match(line, m, pattern)) lines.push_back({std::stoll(m[1]), m[3]});
    return lines;
}

TEST(AppBinaryTest, PrintsTheStartUpLinesWithTheirFramesOnEveryRun) {
    testsupport::TempDir data;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "fresh folder" : "second run");
        // The log is sent to standard output, which ParseLog then reads; standard error serves
        // just to explain a bad exit code.
        const ::Korvane::Testing::ProcessOutcome o = ::Korvane::Testing::RunKorvane({"--headless", "--frames", "200", "--log", "-", "--data-dir", data.Path().string()});
        ASSERT_EQ(o.exitCode, 0) << o.err;
        ExpectStartupSequence(ParseLog(o.out));
    }
}

}  // namespace
}  // namespace Korvane::App
