#pragma once
// The local and universal clocks.
//
// By default they read the system clock, with the local offset of the process time
// zone. `SetFixed` (tests and `--clock`) starts them at a given local time; from then on
// they move only through `Advance`, which the engine calls once per frame with the
// unscaled frame time, so a run reads the same dates on every machine.
// Thread-safe.
#include "engine/platform/DateTime.h"

namespace eng {

class Clock {
public:
    static DateTime Now();     // local
    static DateTime UtcNow();  // universal
    // Minutes to add to universal time to get local time, at this moment.
    static int UtcOffsetMinutes();

    static void SetFixed(DateTime localStart, int utcOffsetMinutes);
    // Moves a fixed clock on; does nothing on the system clock or for spans <= 0.
    static void Advance(double unscaledSeconds);
    static void UseSystem();
    static bool IsFixed();
};

}  // namespace eng
