#include "engine/core/GameObject.h"
#include "game/core/data/GameData.h"
#include "game/core/data/GameDataHolder.h"
#include "game/core/state/GameManager.h"
#include "game/scenes/GamePlayScene.h"

namespace Korvane {

// The designer tables: read from the data folder (a broken file fails the scene load with
// its one-line message), subscribed at once (the upgrades when the scene has started),
// and kept by the "GameData" object for as long as the scene holds it. The game manager
// gets its three shared assets here.
void BuildData(GamePlaySceneBuild& build) {
    auto data = GameData::Load();
    data->EnableTables();
    if (build.GameManager) {
        build.GameManager->PlayerData = data->PlayerData.get();
        build.GameManager->ProductDatabase = data->ProductDatabase.get();
        build.GameManager->GameEventDatabase = data->GameEventDatabase.get();
    }
    eng::GameObject::Create("GameData")->AddComponent<GameDataHolder>()->Hold(std::move(data));
}

}  // namespace Korvane
