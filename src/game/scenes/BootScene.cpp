#include "game/scenes/BootScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/scenes/GamePlayScene.h"

namespace Korvane {

void BootLoader::Start() { eng::SceneManager::LoadSceneAsync(std::string(GamePlayScene::Name)); }

void BootScene::Register() {
    eng::SceneManager::Register(std::string(Name), [](eng::SceneDefinition& scene) {
        scene.Stage([] { eng::GameObject::Create("Boot")->AddComponent<BootLoader>(); });
    });
}

}  // namespace Korvane
