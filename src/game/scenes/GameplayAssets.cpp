/*
 * Loads the enemy registry before the abilities and unloads in reverse; either may be null.
 */
#include "game/scenes/GameplayAssets.h"

namespace Korvane {

void GameplayAssets::Load() {
    if (EnemyList) EnemyList->Load();
    if (Abilities) Abilities->Load();
}

void GameplayAssets::OnDestroy() {
    if (Abilities) Abilities->Unload();
    if (EnemyList) EnemyList->Unload();
}

}  // namespace Korvane
