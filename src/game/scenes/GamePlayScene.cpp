/*
 * Registers the scene as six load stages sharing one build record, through which each builder
 * finds what earlier ones stored.
 */
#include "game/scenes/GamePlayScene.h"

#include <memory>
#include <string>

#include "engine/core/Scene.h"

namespace Korvane {

void GamePlayScene::Register() {
    eng::SceneManager::Register(std::string(Name), [](eng::SceneDefinition& scene) {
        // Each stage's lambda holds a shared copy, so the record outlives this callback.
        auto build = std::make_shared<GamePlaySceneBuild>();
        scene.Stage([build] { BuildCore(*build); });
        scene.Stage([build] { BuildData(*build); });
        scene.Stage([build] { BuildGameplay(*build); });
        scene.Stage([build] { BuildEnemies(*build); });
        scene.Stage([build] { BuildScreens(*build); });
        scene.Stage([build] { BuildServices(*build); });
    });
}

}  // namespace Korvane
