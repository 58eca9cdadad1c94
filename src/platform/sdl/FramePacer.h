#pragma once
// When a frame may end, so that frames come at the target rate. Pure arithmetic on clock
// ticks (the window feeds it the performance counter), so it is tested without waiting.
//
// The pacer keeps a cadence: each frame's deadline is one period after the previous
// deadline, so a frame that ran a little late is followed by a shorter wait and the rate
// holds on average. A frame more than a whole period late starts a fresh cadence rather
// than racing to catch up. When the display's refresh already held the frame back
// (vsync that really waits), no further wait is added.
#include <cstdint>

namespace eng {

class FramePacer {
public:
    // The tick until which the frame should wait (now or earlier: no wait).
    uint64_t Deadline(uint64_t now, double ticksPerSecond, int targetFrameRate, bool refreshHeldFrame) {
        _period = targetFrameRate > 0 ? ticksPerSecond / double(targetFrameRate) : 0.0;
        if (_period <= 0.0 || !_started || refreshHeldFrame) {
            _deadline = double(now);
            _started = true;
            _fresh = true;
            return now;
        }
        _fresh = false;
        _deadline = _last + _period;
        return _deadline <= double(now) ? now : uint64_t(_deadline);
    }

    // Records when the frame really ended (after any wait).
    void FrameEnded(uint64_t at) {
        if (_fresh || double(at) > _deadline + _period) {
            _last = double(at);  // first frame, refresh-paced, or far behind: start afresh
        } else {
            _last = _deadline;   // keep the cadence
        }
    }

private:
    double _period = 0.0;
    double _deadline = 0.0;
    double _last = 0.0;
    bool _started = false;
    bool _fresh = true;
};

}  // namespace eng
