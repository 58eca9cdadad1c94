/*
 * Makes the "Screens" root, then hands it and the managers from earlier stages to every screen
 * layout.
 */
#include "engine/core/GameObject.h"
#include "game/core/ui/UiKit.h"
#include "game/scenes/GamePlayScene.h"
#include "game/screens/ScreenLayouts.h"

namespace Korvane {

void BuildScreens(GamePlaySceneBuild& build) {
    build.Screens = eng::GameObject::Create("Screens");
    BuildCoreUI(build);
    Kit::ScreenHost host;
    // BuildAll builds nothing when Canvas is null.
    host.Canvas = build.Screens;
    host.UIManager = build.UIManager;
    host.GameManager = build.GameManager;
    host.Gameplay = build.Gameplay;
    Screens::BuildAll(host);
}

}  // namespace Korvane
