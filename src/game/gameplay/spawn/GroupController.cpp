#include "game/gameplay/spawn/GroupController.h"

#include "engine/core/GameObject.h"
#include "game/core/events/EventManager.h"
#include "game/gameplay/enemies/EnemySO.h"

namespace Korvane::Spawn {

void GroupController::Initialize(ReleaseAction releaseEnemy) {
    _releaseAction = std::move(releaseEnemy);
    for (eng::Transform* point : _spawnPositions) {
        // A member kind without a pool makes no member; the formation still returns.
        eng::GameObject* member = (_enemySO && point) ? _enemySO->GetEnemy() : nullptr;
        if (member) member->transform().SetPosition(point->Position());
    }
    Invoke("DelayDestroy", kReleaseDelay, [this] { Release(); });
}

void GroupController::OnEnable() { EventManager::OnGameStateChanged.Add(this, &GroupController::OnGameStateChanged); }

void GroupController::OnDisable() {
    EventManager::OnGameStateChanged.Remove(this, &GroupController::OnGameStateChanged);
    CancelInvoke();  // the appearance is over
}

void GroupController::Release() {
    // One return per appearance: the release deactivates the formation, which drops the
    // pending call.
    if (!gameObject()->ActiveInHierarchy()) return;
    if (_releaseAction) _releaseAction(gameObject());
}

void GroupController::OnGameStateChanged(GameStateData& data) {
    if (data.GameState == GameState::Summary || data.GameState == GameState::StartMessage) Release();
}

}  // namespace Korvane::Spawn
