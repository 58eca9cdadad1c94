#pragma once
// Work handed back to the main thread: services and background tasks post their
// completions here from any thread; the engine drains the queue once per frame
// (after LateUpdate), so game code only ever runs on the main thread.
#include <cstddef>
#include <functional>

namespace eng {

class MainThread {
public:
    // Thread-safe. Empty functions are ignored.
    static void Post(std::function<void()> action);
    // Runs, in order, what was posted before this call; what those actions post runs
    // at the next Drain. If an action throws, the ones not yet run stay queued (ahead
    // of anything posted since) and the exception goes on to the caller.
    // Returns how many actions ran.
    static size_t Drain();
    static size_t PendingCount();
    // Drops everything queued (a fresh start for tests and scene reloads).
    static void Clear();
};

}  // namespace eng
