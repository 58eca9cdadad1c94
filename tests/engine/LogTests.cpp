/*
 * Follows log entries to each place they can go: a file, stdout, stderr, added sinks and captures.
 * Log is shared by the process, so the fixture closes the file and drops the frame source after
 * each test. Tests that set no source expect frame 0 in their lines.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/platform/Log.h"
#include "support/TempDir.h"
#include "support/Files.h"

using eng::Log;
using eng::LogCapture;
using eng::LogLevel;

namespace {

class LogTest : public ::testing::Test {
protected:
    void TearDown() override {
        Log::SetFrameSource({});
        Log::CloseFile();
    }
};

TEST_F(LogTest, FileLinesCarryTheFrameAndLevelAndStayOneLineEach) {
    testsupport::TempDir dir;
    const auto path = dir / "run.log";
    std::string error;
    ASSERT_TRUE(Log::OpenFile(path.string(), error)) << error;
    int64_t frame = 12;
    // The source is asked for each entry, so changing the variable between calls changes the
    // number written.
    Log::SetFrameSource([&frame] { return frame; });

    Log::Info("System Reset");
    frame = 13;
    // A line break in a message becomes a space, which keeps one entry to one line of the file.
    Log::Warning("two\nlines");
    Log::Error("1008");
    Log::CloseFile();

    EXPECT_EQ(testsupport::ReadFile(path),
              "[frame 12] info: System Reset\n"
              "[frame 13] warning: two lines\n"
              "[frame 13] error: 1008\n");
}

TEST_F(LogTest, AFileThatCannotBeOpenedKeepsThePreviousOne) {
    testsupport::TempDir dir;
    const auto good = dir / "good.log";
    std::string error;
    ASSERT_TRUE(Log::OpenFile(good.string(), error));

    // The new file has to open before the old one is let go, so a failed call leaves logging to
    // good.log unbroken.
    EXPECT_FALSE(Log::OpenFile((dir / "missing" / "x.log").string(), error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    EXPECT_FALSE(Log::OpenFile("", error));

    Log::Info("still here");
    Log::CloseFile();
    EXPECT_EQ(testsupport::ReadFile(good), "[frame 0] info: still here\n");
}

TEST_F(LogTest, ByDefaultOnlyWarningsAndErrorsReachStderr) {
    ::testing::internal::CaptureStderr();
    Log::Info("quiet");
    Log::Warning("loud");
    Log::Error("louder");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[frame 0] warning: loud\n[frame 0] error: louder\n");
}

TEST_F(LogTest, NothingGoesToStderrWhileTheLogGoesToStdoutOrIsCaptured) {
    std::string error;
    // A dash stands for stdout. A warning shown there is not repeated on stderr, so a terminal
    // showing both prints it once.
    ASSERT_TRUE(Log::OpenFile("-", error));
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    Log::Warning("once");
    Log::CloseFile();
    {
        // While a capture is alive, even an error stays off stderr, so tests that expect errors
        // keep their output quiet.
        LogCapture capture;
        Log::Error("captured");
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "[frame 0] warning: once\n");
}

TEST_F(LogTest, SinksGetEntriesInOrderUntilRemoved) {
    std::vector<std::string> seen;
    // Ids are never 0 here, and each sink gets its own. Both lambdas refer to the local vector, so
    // they must be removed before the test ends.
    const int first = Log::AddSink([&](const eng::LogEntry& e) { seen.push_back("1:" + e.message); });
    const int second = Log::AddSink([&](const eng::LogEntry& e) { seen.push_back("2:" + e.message); });
    EXPECT_NE(first, 0);
    EXPECT_NE(first, second);

    Log::Info("a");
    Log::RemoveSink(first);
    Log::Info("b");
    Log::RemoveSink(second);
    Log::Info("c");

    EXPECT_EQ(seen, (std::vector<std::string>{"1:a", "2:a", "2:b"}));
}

TEST_F(LogTest, ASinkMayRemoveItselfWhileItRuns) {
    int calls = 0;
    int id = 0;
    // The id is known only after AddSink returns, so the sink holds it by reference. Removing
    // itself during the call must not upset the loop over the sinks, and the second entry no
    // longer reaches it.
    id = Log::AddSink([&](const eng::LogEntry&) {
        ++calls;
        Log::RemoveSink(id);
    });
    Log::Info("x");
    Log::Info("y");
    EXPECT_EQ(calls, 1);
}

TEST_F(LogTest, CaptureCollectsOnlyWhileAlive) {
    Log::SetFrameSource([] { return int64_t(7); });
    Log::Info("before");
    // Captures nest without taking entries from each other: the outer one also gets what the inner
    // one sees, but not the entry logged before it existed.
    LogCapture outer;
    {
        LogCapture inner;
        Log::Info("Player Data Saved");
        Log::Warning("1008");
        // The text may match any part of a message, but the level must be the same.
        EXPECT_TRUE(inner.Contains(LogLevel::Info, "Data Saved"));
        EXPECT_FALSE(inner.Contains(LogLevel::Warning, "Data Saved"));
        EXPECT_EQ(inner.Count(LogLevel::Warning, "1008"), 1);
    }
    Log::Error("after inner");

    EXPECT_EQ(outer.Messages(), (std::vector<std::string>{"Player Data Saved", "1008", "after inner"}));
    EXPECT_EQ(outer.Messages(LogLevel::Error), (std::vector<std::string>{"after inner"}));
    EXPECT_EQ(outer.Entries().front().frame, 7);
    outer.Clear();
    EXPECT_TRUE(outer.Messages().empty());
}

}  // namespace
