#pragma once
// Frame time. The unscaled step of every frame is fixed (1/60 s by default, in the window
// and headless alike); the scaled step is the unscaled one times the time scale.
#include <cstdint>

namespace eng {

class Time {
public:
    static float DeltaTime() { return float(_delta); }
    static float UnscaledDeltaTime() { return float(_unscaledDelta); }
    static float TimeScale() { return _timeScale; }
    static void SetTimeScale(float scale) { _timeScale = scale < 0.f ? 0.f : scale; }
    static int64_t FrameCount() { return _frameCount; }
    // Sums of the scaled and unscaled steps since the engine started.
    static double TimeSinceStart() { return _time; }
    static double UnscaledTimeSinceStart() { return _unscaledTime; }

private:
    friend class Engine;
    static inline double _delta = 0.0;
    static inline double _unscaledDelta = 0.0;
    static inline float _timeScale = 1.f;
    static inline int64_t _frameCount = 0;
    static inline double _time = 0.0;
    static inline double _unscaledTime = 0.0;
};

}  // namespace eng
