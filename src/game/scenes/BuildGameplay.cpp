#include "engine/core/GameObject.h"
#include "game/scenes/GamePlayScene.h"

namespace Korvane {

void BuildGameplay(GamePlaySceneBuild& build) { build.Gameplay = eng::GameObject::Create("Gameplay"); }

}  // namespace Korvane
