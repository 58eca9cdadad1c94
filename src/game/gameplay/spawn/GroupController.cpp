#include "game/gameplay/spawn/GroupController.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/enemies/EnemySO.h"

namespace Korvane::Spawn {

void GroupController::Initialize(ReleaseAction releaseEnemy) {
    _releaseAction = std::move(releaseEnemy);
    for (eng::Transform* point : _spawnPositions) {
        // A member kind without a pool makes no member; the formation still returns.
        eng::GameObject* member = (_enemySO && point) ? _enemySO->GetEnemy() : nullptr;
        if (member) member->transform().SetPosition(point->Position());
    }
    Invoke("DelayDestroy", kReleaseDelay, [this] {
        if (_releaseAction) _releaseAction(gameObject());
    });
}

}  // namespace Korvane::Spawn
