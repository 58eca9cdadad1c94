#include "engine/core/GameObject.h"
#include "game/scenes/GamePlayScene.h"

namespace Korvane {

void BuildScreens(GamePlaySceneBuild& build) {
    build.Screens = eng::GameObject::Create("Screens");
    BuildCoreUI(build);
    BuildRunScreens(build);
    BuildProgressionScreens(build);
}

}  // namespace Korvane
