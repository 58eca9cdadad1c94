/*
 * Listens for game state changes while enabled and initializes the current store service on
 * MainMenu. With no service installed it logs a line and tries again at the next MainMenu.
 */
#include "game/services/store/StoreManager.h"

#include "engine/platform/Log.h"
#include "game/core/events/EventManager.h"
#include "game/core/state/GameStateData.h"
#include "game/services/store/StoreService.h"

namespace Korvane {

void StoreManager::OnEnable() { EventManager::OnGameStateChanged.Add(this, &StoreManager::OnGameStateChanged); }

void StoreManager::OnDisable() { EventManager::OnGameStateChanged.Remove(this, &StoreManager::OnGameStateChanged); }

void StoreManager::OnGameStateChanged(GameStateData& data) {
    if (data.GameState != GameState::MainMenu) return;
    StoreService* store = StoreService::Current();
    if (!store) {
        eng::Log::Info("The store is not configured");
        return;
    }
    // MainMenu comes back during a session, so later visits stop here.
    if (!store->IsInitialized()) store->Initialize();
}

}  // namespace Korvane
