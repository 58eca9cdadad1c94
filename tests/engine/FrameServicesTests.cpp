/*
 * Runs a real engine without a window and checks what AttachPlatformServices ties to its frame:
 * the clock's advance, the posted work, the frame number in log entries and the store's commit.
 * Those services are shared by the process, so the fixture clears or resets them around each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Report.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FrameServices.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/Prefs.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "support/TempDir.h"

using namespace eng;

namespace {

class FrameServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThread::Clear();
        Clock::SetFixed(DateTime::Make(2025, 3, 7, 23, 59, 59), 0);
        AttachPlatformServices(_engine);
    }
    void TearDown() override {
        MainThread::Clear();
        Clock::UseSystem();
        Prefs::OpenInMemory();
        Log::SetFrameSource({});
        SetErrorReporter({});
    }
    Engine _engine;
};

TEST_F(FrameServicesTest, TheFixedClockMovesOneFrameStepPerFrame) {
    // Sixty steps of 1/60 second make one second, which carries 23:59:59 over midnight.
    _engine.StepFrames(60);
    EXPECT_EQ(Clock::Now(), DateTime::Make(2025, 3, 8));
}

TEST_F(FrameServicesTest, PostedWorkRunsInTheMainThreadPhaseAndLogsItsFrame) {
    LogCapture log;
    _engine.StepFrames(3);
    // Starts as a different phase, so the check fails if the posted work never runs.
    FramePhase phase = FramePhase::Time;
    MainThread::Post([&] {
        phase = _engine.CurrentPhase();
        Log::Info("completion");
    });
    _engine.Step();
    EXPECT_EQ(phase, FramePhase::MainThread);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].frame, 4);
}

TEST_F(FrameServicesTest, AThrowingCompletionIsReportedAndTheGameGoesOn) {
    LogCapture log;
    bool later = false;
    MainThread::Post([] { throw std::runtime_error("backend said no"); });
    MainThread::Post([&] { later = true; });
    _engine.Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "backend said no"));
    // The second task may run in the same frame as the failed one or in the next; the test only
    // asks that it is not lost.
    _engine.Step();
    EXPECT_TRUE(later);
}

TEST_F(FrameServicesTest, TheStoreCommitsAtTheEndOfEveryFrame) {
    testsupport::TempDir dir;
    Prefs::Open(dir / "prefs.db");
    MainThread::Post([] { Prefs::SetInt("Gold", 40); });
    _engine.Step();
    EXPECT_FALSE(Prefs::Store().HasPendingChanges());
    // A second store on the same file sees only what was really written, not values the first
    // still holds in memory.
    PrefsStore reader;
    reader.Open(dir / "prefs.db");
    EXPECT_EQ(reader.GetInt("Gold"), 40);
}

}  // namespace
