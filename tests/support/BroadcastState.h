#pragma once
// Raises OnGameStateChanged with a fresh record, as the game's screens do.
#include "game/core/events/EventManager.h"
#include "game/core/state/GameStateData.h"

namespace Korvane::Testing {

inline void BroadcastState(GameState state, SummaryType summaryType = SummaryType::None) {
    GameStateData data;
    data.GameState = state;
    data.SummaryType = summaryType;
    EventManager::OnGameStateChangedEvent(data);
}

}  // namespace Korvane::Testing
