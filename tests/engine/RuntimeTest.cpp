// The runtime is the one owner of the process-wide state: whatever a run left behind, a
// new runtime starts from the same place, applies its options, and puts everything back.
#include <gtest/gtest.h>

#include "engine/core/Report.h"
#include "engine/core/Template.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/platform/Runtime.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"

namespace eng {
namespace {

// What a careless run leaves in the process.
void Dirty() {
    // Each call moves one piece of static state away from its default, so that a reset which
    // forgets it shows up in ExpectNeutral.
    Prefs::SetInt("Gold", 5);
    Random::InitState(77);
    Clock::SetFixed(DateTime::Make(2030, 1, 1), 120);
    Log::SetFrameSource([] { return int64_t(99); });
    SetRethrowFailures(true);
    MainThread::Post([] {});
    Application::Quit();
    Application::SetTargetFrameRate(30);
    Application::SetHeadless(false);
    Templates::Register({"Left", [](GameObject*) -> GameObject* { return nullptr; }});
}

void ExpectNeutral() {
    EXPECT_FALSE(Prefs::HasKey("Gold"));
    EXPECT_FALSE(Prefs::Store().IsPersistent());
    // This compares with the first draw of seed 0, so it fails if anything drew a number since the
    // reset. The check itself uses up that draw.
    EXPECT_EQ(Random::Value(), RandomGenerator(0).Value());
    EXPECT_FALSE(Clock::IsFixed());
    EXPECT_EQ(MainThread::PendingCount(), 0u);
    EXPECT_FALSE(Application::IsQuitRequested());
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    EXPECT_TRUE(Application::IsHeadless());
    EXPECT_EQ(Templates::Find("Left"), nullptr);
    LogCapture log;
    Log::Info("line");
    // Dirty's frame source would stamp this entry with 99; 0 shows it was removed.
    EXPECT_EQ(log.Entries().at(0).frame, 0);
}

TEST(Runtime, StartsFromTheSamePlaceWhateverWasLeftAndPutsItBack) {
    Dirty();
    int abovePutBack = 0;
    {
        // The callback runs once when the runtime is built and once when it is destroyed, hence 1
        // here and 2 at the end.
        Runtime runtime({.resetAbove = [&] { ++abovePutBack; }});
        ExpectNeutral();
        EXPECT_EQ(abovePutBack, 1);
        Engine& engine = runtime.StartEngine();
        engine.StepFrames(3);
        Time::SetTimeScale(0.f);
        // State is dirtied both while the engine runs and after it stops, so the destructor has to
        // clean up after both.
        Dirty();
        runtime.StopEngine();
        EXPECT_EQ(Time::TimeScale(), 1.f);
        Dirty();
    }
    ExpectNeutral();
    EXPECT_EQ(abovePutBack, 2);
}

TEST(Runtime, AppliesItsOptionsAndTiesThePlatformServicesToItsEngine) {
    // The clock option is local time: 10:00 at an offset of 60 minutes is 09:00 UTC.
    Runtime runtime({.seed = 42, .clock = DateTime::Make(2025, 3, 7, 10), .utcOffsetMinutes = 60, .headless = false,
                     .frameStep = 0.5});
    EXPECT_EQ(Random::Value(), RandomGenerator(42).Value());
    EXPECT_EQ(Clock::UtcNow(), DateTime::Make(2025, 3, 7, 9));
    EXPECT_FALSE(Application::IsHeadless());
    Engine& engine = runtime.StartEngine();
    EXPECT_THROW(runtime.StartEngine(), std::logic_error);
    bool ran = false;
    MainThread::Post([&] { ran = true; });
    engine.StepFrames(2);
    EXPECT_TRUE(ran);
    // Two frames of 0.5 seconds move the fixed clock on by one second. The same steps drained the
    // posted action.
    EXPECT_EQ(Clock::Now(), DateTime::Make(2025, 3, 7, 10, 0, 1));
    EXPECT_THROW(Runtime::Reset(), std::logic_error) << "not while the engine runs";
}

}  // namespace
}  // namespace eng
