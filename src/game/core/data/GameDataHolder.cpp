/*
 * Owns the scene's tables: Hold publishes them as current, Start subscribes the upgrades, and
 * OnDestroy frees them, which also unsubscribes.
 */
#include "game/core/data/GameDataHolder.h"

namespace Korvane {

GameDataHolder::~GameDataHolder() = default;

void GameDataHolder::Hold(std::unique_ptr<GameData> data) {
    _data = std::move(data);
    GameData::SetCurrent(_data.get());
}

void GameDataHolder::Start() {
    if (_data) _data->EnableUpgrades();
}

void GameDataHolder::OnDestroy() { _data.reset(); }

}  // namespace Korvane
