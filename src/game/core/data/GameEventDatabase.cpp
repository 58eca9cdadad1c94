/*
 * Owns the event rows and, whenever a state change reports MainMenu, clears the progress of an
 * EnergyParadise row whose last day has passed: its claims, the stored eggs and the profile's
 * eggs, followed by a broadcast. Enable subscribes the rows before the table, and Disable releases
 * the table first.
 */
#include "game/core/data/GameEventDatabase.h"

#include <stdexcept>

#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "game/core/data/DataLoader.h"
#include "game/core/data/DataReaders.h"
#include "game/core/data/PlayerData.h"
#include "game/core/events/EventManager.h"
#include "game/core/state/GameManager.h"
#include "game/services/online/OnlineManager.h"

namespace Korvane {

std::unique_ptr<GameEventDatabase> GameEventDatabase::Read(const DataNode& root) {
    root.AllowOnly({"GameEventDatas"});
    auto table = std::make_unique<GameEventDatabase>();
    for (const DataNode& row : root["GameEventDatas"].Elements()) {
        auto event = std::make_unique<GameEventData>();
        GameEventData::Read(row, *event);
        table->GameEventDatas.push_back(std::move(event));
    }
    return table;
}

// Returns the first row with the name, or null; the table keeps ownership.
GameEventData* GameEventDatabase::GetGameEventData(GameEventName name) const {
    for (const auto& row : GameEventDatas)
        if (row->GameEventName == name) return row.get();
    return nullptr;
}

void GameEventDatabase::ControlGameEvent() {
    try {
        for (const auto& row : GameEventDatas) {
            if (!row || row->GameEventName != GameEventName::EnergyParadise) continue;
            const auto today = ParseDateText(OnlineManager::GetDateTimeNowOnlyDate()).DayNumber();
            // The last day itself is still active, as in IsEventActive: with the end on day 102, a
            // reset starts on 103. No record of it is kept here, so it runs again at each later
            // main menu and its steps must stay repeatable.
            if (today <= row->EndDateTime().DayNumber()) continue;
            row->ResetData();
            // This comes before the manager check, so the stored count is cleared even when a
            // missing profile throws and skips the broadcast.
            eng::Prefs::SetInt(PlayerData::kMysteryEggKey, 0);
            GameManager* manager = GameManager::Instance();
            if (!manager || !manager->PlayerData) throw std::runtime_error("No player profile to reset the mystery eggs of");
            manager->PlayerData->ResetPlayerMysteryEgg();
            EventManager::OnEventResetEvent();
        }
    } catch (const std::exception& e) {
        eng::Log::Info("1009");
        eng::Log::Error(e.what());
    }
}

void GameEventDatabase::OnGameStateChanged(GameStateData& gameStateData) {
    if (gameStateData.GameState == GameState::MainMenu) ControlGameEvent();
}

void GameEventDatabase::Enable() {
    for (auto& row : GameEventDatas) row->Enable();
    // Rows get the call each time; the flag keeps the table's own handler from being added twice.
    if (_enabled) return;
    _enabled = true;
    EventManager::OnGameStateChanged.Add(this, &GameEventDatabase::OnGameStateChanged);
}

void GameEventDatabase::Disable() {
    if (_enabled) {
        _enabled = false;
        EventManager::OnGameStateChanged.Remove(this, &GameEventDatabase::OnGameStateChanged);
    }
    for (auto& row : GameEventDatas) row->Disable();
}

}  // namespace Korvane
