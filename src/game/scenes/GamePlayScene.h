#pragma once
// The game scene "GamePlay", built by code: everything but the boot scene's fader lives
// here, and it is loaded once.
//
// The scene is made in load stages, one per frame (so the load shows its progress), each
// stage one builder function in its own file:
//
//   BuildCore      the camera and the core managers (game state, pause, panels)
//   BuildData      the designer tables (profile, items, missions, upgrades, events,
//                  store packs); later builders find them through GameData::Current()
//   BuildGameplay  the ship, its weapons and pickups
//   BuildEnemies   the enemies, their shots, the spawner and the scrolling scenery
//   BuildScreens   the UI root and the screens (BuildCoreUI first: the sound manager,
//                  the canvas "Screens" and the pop-up templates; then every screen's
//                  layout listed in src/game/screens/ScreenLayouts.cpp)
//   BuildServices  the wrappers of the online services
//
// A group that needs a stage of its own (designer data, say) adds its builder here and
// one line to the stage list in GamePlayScene.cpp. Objects are made inactive-in-scene and
// come alive together, in the order they were made, when the scene activates; that order
// is the order in which they subscribe to the event bus.
#include <string_view>

namespace eng {
class GameObject;
class Camera;
}  // namespace eng

namespace Korvane {

class GameManager;
namespace UI {
class UIManager;
}  // namespace UI
namespace EnemyGroup {
class EnemyList;
}

// What the builders of one load hand each other: the roots they made and references a
// later builder wires up.
struct GamePlaySceneBuild {
    eng::GameObject* Camera = nullptr;    // "Main Camera": eng::Camera + CameraManager
    eng::Camera* GameCamera = nullptr;
    eng::GameObject* Managers = nullptr;  // "Managers": GameManager, PauseManager, UIManager
    Korvane::GameManager* GameManager = nullptr;  // its PlayerData, ProductDatabase, GameEventDatabase
    eng::GameObject* Gameplay = nullptr;  // "Gameplay": the run's objects
    EnemyGroup::EnemyList* EnemyList = nullptr;  // the run's enemy registry (enemies and weapons)
    eng::GameObject* Screens = nullptr;   // "Screens": the canvas every screen hangs under
    UI::UIManager* UIManager = nullptr;   // the panel registry
    eng::GameObject* Services = nullptr;  // "Services": the service wrappers and their local stand-ins
};

void BuildCore(GamePlaySceneBuild& build);
void BuildData(GamePlaySceneBuild& build);
void BuildGameplay(GamePlaySceneBuild& build);
void BuildEnemies(GamePlaySceneBuild& build);  // enemies, spawner and scenery
void BuildScreens(GamePlaySceneBuild& build);
void BuildServices(GamePlaySceneBuild& build);
void BuildCoreUI(GamePlaySceneBuild& build);

class GamePlayScene {
public:
    static constexpr std::string_view Name = "GamePlay";
    // Registers the scene with eng::SceneManager (again is harmless).
    static void Register();
};

}  // namespace Korvane
