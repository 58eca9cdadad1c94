/*
 * Answers local time, universal time and the offset between them from one of two sources, chosen
 * in Read: the system clock, or a fixed start plus the seconds added by Advance. The fixed start
 * is kept as universal time, so SetFixed takes the offset off and Now puts it back. In fixed mode
 * the start, elapsed seconds and offset are read under one lock, so they belong together.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

namespace eng {
namespace {

struct ClockState {
    std::mutex mutex;
    bool fixed = false;
    int64_t fixedUtcStartMillis = 0;  // unix milliseconds
    // Kept as unrounded seconds: 60 frames of 1/60 s add up to 1000 ms, while rounding each frame
    // to 17 ms would give 1020.
    double elapsedSeconds = 0.0;
    int fixedOffsetMinutes = 0;
};

// Never destroyed: code that runs during shutdown (static destructors) may still use it.
ClockState& State() {
    static ClockState* state = new ClockState();
    return *state;
}

int64_t SystemUnixMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The offset depends on the moment asked about, since daylight saving can change it; it is 0 if
// localtime_r fails.
int SystemOffsetMinutes(int64_t unixMillis) {
    const std::time_t seconds = std::time_t(unixMillis / 1000);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return 0;
    return int(local.tm_gmtoff / 60);
}

// Universal unix milliseconds and the local offset, read together.
void Read(int64_t& unixMillis, int& offsetMinutes) {
    ClockState& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (s.fixed) {
            unixMillis = s.fixedUtcStartMillis + std::llround(s.elapsedSeconds * 1000.0);
            offsetMinutes = s.fixedOffsetMinutes;
            return;
        }
    }
    unixMillis = SystemUnixMillis();
    offsetMinutes = SystemOffsetMinutes(unixMillis);
}

}  // namespace

DateTime Clock::Now() {
    int64_t unixMillis = 0;
    int offset = 0;
    Read(unixMillis, offset);
    return DateTime::FromUnixMillis(unixMillis + int64_t(offset) * 60'000);
}

DateTime Clock::UtcNow() {
    int64_t unixMillis = 0;
    int offset = 0;
    Read(unixMillis, offset);
    return DateTime::FromUnixMillis(unixMillis);
}

int Clock::UtcOffsetMinutes() {
    int64_t unixMillis = 0;
    int offset = 0;
    Read(unixMillis, offset);
    return offset;
}

void Clock::SetFixed(DateTime localStart, int utcOffsetMinutes) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.fixed = true;
    s.fixedOffsetMinutes = utcOffsetMinutes;
    // A local start of 10:00 with an offset of 120 is stored as 08:00 universal.
    s.fixedUtcStartMillis = localStart.ToUnixMillis() - int64_t(utcOffsetMinutes) * 60'000;
    s.elapsedSeconds = 0.0;
}

void Clock::Advance(double unscaledSeconds) {
    // Written as a negated comparison so that NaN is turned away too.
    if (!(unscaledSeconds > 0.0)) return;
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.fixed) s.elapsedSeconds += unscaledSeconds;
}

void Clock::UseSystem() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.fixed = false;
    s.elapsedSeconds = 0.0;
}

bool Clock::IsFixed() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    return s.fixed;
}

}  // namespace eng
