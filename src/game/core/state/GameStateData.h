#pragma once
// The payload of every OnGameStateChanged broadcast. A raiser makes a new record for each
// broadcast, sets GameState (and SummaryType on Summary) and raises it; every listener of
// that raise gets the very same record and only reads it.
#include "game/core/state/GameState.h"
#include "game/core/state/SummaryType.h"

namespace Korvane {

struct GameStateData {
    Korvane::GameState GameState = Korvane::GameState::None;
    Korvane::SummaryType SummaryType = Korvane::SummaryType::None;
};

}  // namespace Korvane
