// Frame pacing as arithmetic on ticks: no waiting, no wall clock.
#include <gtest/gtest.h>

#include "platform/sdl/FramePacer.h"

namespace eng {
namespace {

constexpr double kTicks = 1000.0;  // ticks per second: one tick is a millisecond here
constexpr int kFps = 50;           // a 20-tick period

TEST(FramePacer, KeepsTheCadenceThroughSmallDelays) {
    FramePacer pacer;
    struct Step {
        uint64_t now;       // when the frame's work finished
        uint64_t deadline;  // when the pacer lets it end
    };
    const Step steps[] = {
        {100, 100},  // the first frame ends at once and starts the cadence
        {105, 120},  // early: wait for the next beat
        {145, 145},  // 5 late for 140: no wait
        {150, 160},  // and the beat stays on 160, not 165: the rate holds on average
        {185, 185},
        {190, 200},
    };
    for (const Step& s : steps) {
        const uint64_t deadline = pacer.Deadline(s.now, kTicks, kFps, false);
        EXPECT_EQ(deadline, s.deadline) << "at " << s.now;
        pacer.FrameEnded(std::max(s.now, deadline));
    }
}

TEST(FramePacer, StartsAfreshWhenFarBehindOrWhenTheRefreshPaces) {
    FramePacer pacer;
    pacer.FrameEnded(pacer.Deadline(0, kTicks, kFps, false));
    pacer.FrameEnded(pacer.Deadline(5, kTicks, kFps, false));  // waits to 20
    // A stall: the frame ends at 75, long after 40 + 20; the next waits one period from there.
    EXPECT_EQ(pacer.Deadline(75, kTicks, kFps, false), 75u);
    pacer.FrameEnded(75);
    EXPECT_EQ(pacer.Deadline(80, kTicks, kFps, false), 95u);
    pacer.FrameEnded(95);
    // The display's refresh held the frame: no extra wait, and the cadence follows it.
    EXPECT_EQ(pacer.Deadline(113, kTicks, kFps, true), 113u);
    pacer.FrameEnded(113);
    EXPECT_EQ(pacer.Deadline(118, kTicks, kFps, false), 133u);
    // No target rate: never waits.
    EXPECT_EQ(pacer.Deadline(119, kTicks, 0, false), 119u);
}

TEST(FramePacer, TenFramesTakeNinePeriodsAtLeast) {
    FramePacer pacer;
    uint64_t t = 1000;
    const uint64_t start = t;
    for (int i = 0; i < 10; ++i) {
        t += 3;  // every frame's work takes 3 ticks
        t = std::max(t, pacer.Deadline(t, kTicks, kFps, false));
        pacer.FrameEnded(t);
    }
    EXPECT_GE(t - start, 9u * 20u);
    EXPECT_LE(t - start, 9u * 20u + 3u);
}

}  // namespace
}  // namespace eng
