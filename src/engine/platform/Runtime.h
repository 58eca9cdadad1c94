#pragma once
// The one owner of what the engine keeps for the whole process:
//   - the frame systems: time, input, tweens, physics, the UI's event system, rendering
//     and the audio device's clip ids (ResetFrameSystems; an engine calls it when it
//     starts and when it ends);
//   - the platform services: the preference store, the shared random generator, the
//     clocks, the log's frame numbers, the main-thread queue, the quit flag, the target
//     frame rate, headless mode and how caught failures are reported;
//   - the templates, the sprite library that draws, and what the layers above register
//     for the process (the game's registries, through RuntimeOptions::resetAbove).
//
// A Runtime puts all of it to a known start when it is made, runs one engine at a time
// on it, and puts all of it back when it goes, so that whatever runs next in the process
// (the next test) starts from the same place. The app, the test harness and the
// benchmarks each make one. What a program configures beyond the options (a log file, a
// store on disk) it sets up after making the Runtime.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/platform/DateTime.h"

namespace eng {

class Engine;
class Platform;

struct RuntimeOptions {
    // Seed of the shared random generator.
    uint64_t seed = 0;
    // A fixed local start time for the clocks and its offset from universal time; none:
    // the system clock.
    std::optional<DateTime> clock;
    int utcOffsetMinutes = 0;
    // Headless runs start no other program (see Application::SetHeadless).
    bool headless = true;
    // Failures the engine catches are rethrown out of Step() (tests).
    bool rethrowFailures = false;
    // The unscaled step of a frame.
    double frameStep = 1.0 / 60.0;
    // Puts back what the layers above keep for the process; runs with every reset.
    std::function<void()> resetAbove;
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Starts the engine on a platform (none: headless, owned by the engine) with the
    // platform services tied to its frames. One engine at a time.
    Engine& StartEngine(Platform* platform = nullptr);
    // Ends the engine (its scenes leave as in the game: disabled, then destroyed) and
    // resets the frame systems.
    void StopEngine();
    const RuntimeOptions& Options() const { return _options; }

    // Every process-wide service back to its neutral start (no engine may be running).
    static void Reset(const std::function<void()>& resetAbove = {});
    // Only the frame systems.
    static void ResetFrameSystems();

private:
    RuntimeOptions _options;
    std::unique_ptr<Engine> _engine;
};

}  // namespace eng
