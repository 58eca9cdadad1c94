#pragma once
// A whole run played by the autopilot, headless: the game from its start-up to the run's
// Summary (or a frame budget), with what the checks need afterwards.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/state/SummaryType.h"

namespace Korvane::Testing {

struct AutopilotRunResult {
    bool Ended = false;
    SummaryType Outcome = SummaryType::None;
    int64_t EndFrame = 0;
    std::vector<std::string> Log;  // every info line of the run, in order
    // Pool accounting of every enemy and formation definition, once the run's enemies
    // have had the time to return.
    uint64_t Taken = 0, Returned = 0, RefusedReturns = 0, StillOut = 0;
    // The other pools of the run, pickups and the player's projectiles: what they count
    // as out (a return too many would show as a wrapped, huge count).
    uint64_t PickupsOut = 0, ProjectilesOut = 0;
    size_t PeakEnemies = 0, PeakShots = 0;
    int CruiserAppearances = 0, BossAppearances = 0;
};

// `steer` off: the autopilot starts the run and picks the cards but never steers.
AutopilotRunResult PlayAutopilotRun(uint64_t seed, int64_t maxFrames = 40000, bool steer = true);

}  // namespace Korvane::Testing
