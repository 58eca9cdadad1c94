/*
 * Fills and drains the pool behind one enemy definition. InitializeEnemyPool must run before
 * anything is taken; until then GetEnemy gives null and ReleaseEnemy does nothing. GetEnemy goes
 * through the pool, whose take callback runs OnTake to record and place the object, and
 * ReleaseEnemy hands it back. Both work on _out, the list that decides whether a return counts.
 */
#include "game/gameplay/enemies/EnemySO.h"

#include <algorithm>
#include <string>

#include "engine/platform/Random.h"
#include "game/gameplay/enemies/Enemy.h"
#include "game/gameplay/spawn/GroupController.h"

namespace Korvane::EnemyGroup {

EnemySO::~EnemySO() = default;

bool EnemySO::IsOut(const eng::GameObject* object) const {
    return std::find(_out.begin(), _out.end(), object) != _out.end();
}

void EnemySO::InitializeEnemyPool() {
    _enemyPool.reset();
    // Objects still out of the old pool are forgotten here, so returning one later is refused;
    // _counts runs on.
    _out.clear();
    _out.reserve(kPoolCapacity);
    _enemyPool = std::make_unique<Pool>(
        [this] { return CreatePooled(); }, [this](eng::Ref<eng::GameObject> o) { OnTake(o); },
        [](eng::Ref<eng::GameObject> o) {
            if (eng::GameObject* obj = o.Get()) obj->SetActive(false);
        },
        [](eng::Ref<eng::GameObject> o) {
            if (eng::GameObject* obj = o.Get()) eng::Destroy(obj);
        },
        kPoolCapacity, kPoolMaxWaiting);
}

eng::Ref<eng::GameObject> EnemySO::CreatePooled() {
    eng::GameObject* obj = EnemyPrefab ? eng::Instantiate(EnemyPrefab) : eng::GameObject::Create(std::string(ToString(EnemyName)));
    obj->transform().SetPosition({0.f, 0.f, 0.f});
    obj->transform().SetRotation(0.f);
    ++_counts.Created;
    return eng::Ref<eng::GameObject>(obj);
}

void EnemySO::OnTake(eng::Ref<eng::GameObject> object) {
    eng::GameObject* obj = object.Get();
    if (!obj) return;  // destroyed while it waited: the caller takes another
    if (!IsOut(obj)) _out.push_back(obj);
    ++_counts.Taken;
    if (auto* enemy = obj->GetComponent<Enemy>()) enemy->Initialize();
    const float x = IsGroup() ? 0.f : eng::Random::Range(-2.5f, 2.5f);
    _worldSpawnPosition = {x, 10.f, 0.f};
    obj->transform().SetPosition(_worldSpawnPosition);
    obj->transform().SetRotation(0.f);
    // Activated after being initialised and placed, so that whatever runs on activation finds the
    // object at its spawn point.
    obj->SetActive(true);
    if (auto* group = obj->GetComponent<Spawn::GroupController>())
        group->Initialize([this](eng::GameObject* formation) { ReleaseEnemy(formation); });
}

void EnemySO::SpawnEnemies() { GetEnemy(); }

eng::GameObject* EnemySO::GetEnemy() {
    if (!_enemyPool) return nullptr;
    // An object destroyed while it waited reads as gone; the pool then makes or hands
    // out the next one.
    for (;;) {
        eng::GameObject* obj = _enemyPool->Get().Get();
        if (obj) return obj;
        // With nothing left waiting, the next take has to make a new object, which ends the
        // search.
        if (_enemyPool->CountInactive() == 0) {
            obj = _enemyPool->Get().Get();
            return obj;
        }
    }
}

void EnemySO::ReleaseEnemy(eng::GameObject* enemy) {
    if (!_enemyPool || !enemy) return;
    auto it = std::find(_out.begin(), _out.end(), enemy);
    if (it == _out.end()) {
        ++_counts.RefusedReturns;
        return;
    }
    *it = _out.back();
    // The entry goes before the pool switches the object off, so a repeated return from inside
    // that call is refused.
    _out.pop_back();
    ++_counts.Returned;
    _enemyPool->Release(eng::Ref<eng::GameObject>(enemy));
}

}  // namespace Korvane::EnemyGroup
