/*
 * Listens for game state changes while enabled and, at SystemLoad, calls Setup on the tiles in
 * list order, skipping null entries; the panel must therefore be enabled before that state is
 * raised.
 */
#include "game/screens/progression/PanelDailyReward.h"

#include "game/core/events/EventManager.h"
#include "game/screens/progression/DailyRewardItemController.h"

namespace Korvane::UI {

void PanelDailyReward::OnEnable() {
    Panel::OnEnable();
    EventManager::OnGameStateChanged.Add(this, &PanelDailyReward::OnStateChanged);
}

void PanelDailyReward::OnDisable() {
    EventManager::OnGameStateChanged.Remove(this, &PanelDailyReward::OnStateChanged);
    Panel::OnDisable();
}

void PanelDailyReward::OnStateChanged(GameStateData& gameStateData) {
    if (gameStateData.GameState != GameState::SystemLoad) return;
    for (DailyRewardItemController* tile : DailyRewardItems)
        if (tile) tile->Setup();
}

}  // namespace Korvane::UI
