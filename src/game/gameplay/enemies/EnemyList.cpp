/*
 * Keeps references to enemy objects and picks the one a weapon should aim at. Load subscribes to
 * the game state event and Unload, which the destructor also calls, unsubscribes; in between, each
 * Start empties the list. The search reads every enemy's flags at the moment of the call, so
 * destroyed or targeted ones can stay registered.
 */
#include "game/gameplay/enemies/EnemyList.h"

#include <algorithm>

#include "game/core/events/EventManager.h"
#include "game/gameplay/enemies/Enemy.h"

namespace Korvane::EnemyGroup {

EnemyList::~EnemyList() { Unload(); }

void EnemyList::Load() {
    // Prevents a second subscription, so the single Remove in Unload matches it.
    if (_loaded) return;
    _loaded = true;
    EventManager::OnGameStateChanged.Add(this, &EnemyList::OnGameStateChanged);
}

void EnemyList::Unload() {
    if (!_loaded) return;
    _loaded = false;
    EventManager::OnGameStateChanged.Remove(this, &EnemyList::OnGameStateChanged);
}

void EnemyList::OnGameStateChanged(GameStateData& data) {
    if (data.GameState == GameState::Start) _enemies = {};
}

void EnemyList::AddEnemy(eng::Transform* enemy) {
    if (!enemy) return;
    eng::GameObject* obj = enemy->gameObject();
    // An object taken from its pool again is already listed and keeps its first place.
    for (const auto& e : _enemies)
        if (e.Get() == obj) return;
    _enemies.emplace_back(obj);
}

void EnemyList::RemoveEnemy(eng::Transform* enemy) {
    if (!enemy) return;
    eng::GameObject* obj = enemy->gameObject();
    auto it = std::find_if(_enemies.begin(), _enemies.end(), [obj](const auto& e) { return e.Get() == obj; });
    if (it != _enemies.end()) _enemies.erase(it);
}

eng::Transform* EnemyList::GetClosestEnemy(eng::Vec3 position) const {
    eng::Transform* best = nullptr;
    float bestDistance = 0.f;
    for (const auto& e : _enemies) {
        eng::GameObject* obj = e.Get();
        if (!obj) continue;
        Enemy* enemy = obj->GetComponent<Enemy>();
        if (!enemy || enemy->IsDestroyed || enemy->IsTargeted) continue;
        eng::Vec3 p = obj->transform().Position();
        // For a position at y = -3 the limit is -1: an enemy at -1.5 is skipped, one at -1 still
        // counts.
        if (p.y < position.y + 2.f) continue;
        float d = eng::Vec3::Distance(p, position);
        if (!best || d < bestDistance) {
            best = &obj->transform();
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace Korvane::EnemyGroup
