/*
 * Starts the scene's object tree with the camera and the manager objects, and leaves the camera,
 * the Managers root and the game manager in the build record for other build steps.
 */
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/core/camera/CameraManager.h"
#include "game/core/state/GameManager.h"
#include "game/core/state/PauseManager.h"
#include "game/core/ui/UIManager.h"
#include "game/scenes/GamePlayScene.h"

namespace Korvane {

void BuildCore(GamePlaySceneBuild& build) {
    build.Camera = eng::GameObject::Create("Main Camera");
    build.Camera->transform().SetPosition({0.f, 0.f, -10.f});
    build.GameCamera = build.Camera->AddComponent<eng::Camera>();
    auto* cameraManager = build.Camera->AddComponent<CameraManager>();
    cameraManager->Camera = build.GameCamera;

    build.Managers = eng::GameObject::Create("Managers");
    build.GameManager = eng::GameObject::Create("GameManager", build.Managers)->AddComponent<GameManager>();
    eng::GameObject::Create("PauseManager", build.Managers)->AddComponent<PauseManager>();
    // BuildCoreUI finds this component by searching below Managers, so it has to stay under that
    // root.
    eng::GameObject::Create("UIManager", build.Managers)->AddComponent<UI::UIManager>();
}

}  // namespace Korvane
