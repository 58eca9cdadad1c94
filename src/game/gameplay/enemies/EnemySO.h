#pragma once
// One enemy definition: the stats of a single kind or of a formation, the template its
// objects are made from, and the pool they live in during the game.
//
// The pool hands out the most recently returned object first; an object taken from it
// is initialised (when it carries an Enemy), placed at (x, 10, 0) (x random in
// [-2.5, 2.5] for a single kind, 0 for a formation), activated and, for a formation,
// handed to its GroupController. Returning deactivates the object; beyond 500 waiting
// it is destroyed.
//
// Every object out of the pool is counted until it comes back, so an appearance ends
// with exactly one return: a second return of the same object is refused (and
// counted), which the run checks read.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/pool/ObjectPool.h"
#include "game/core/data/EnemyName.h"

namespace Korvane::EnemyGroup {

class EnemySO {
public:
    static constexpr size_t kPoolCapacity = 250;
    static constexpr size_t kPoolMaxWaiting = 500;

    // What this definition spawns; above 5 a formation.
    EnemyGroup::EnemyName EnemyName = EnemyGroup::EnemyName::Asteroid;
    float Health = 0.f;
    float Shield = 0.f;
    float MoveSpeed = 0.f;
    float Damage = 0.f;  // carried in the data; nothing reads it
    float ColliderDamage = 0.f;
    float PlayerDetectRange = 0.f;
    eng::Template EnemyPrefab;

    EnemySO() = default;
    virtual ~EnemySO();
    EnemySO(const EnemySO&) = delete;
    EnemySO& operator=(const EnemySO&) = delete;

    bool IsGroup() const { return static_cast<std::int32_t>(EnemyName) > 5; }

    // Builds the pool (again: the old pool and what waits in it go first).
    void InitializeEnemyPool();
    bool HasPool() const { return bool(_enemyPool); }
    // Takes one object when there is a pool.
    void SpawnEnemies();
    // Takes one object and returns it; null without a pool.
    eng::GameObject* GetEnemy();
    // Returns the object to the pool. An object that is not out of this pool (returned
    // already, or never taken from it) is left alone.
    virtual void ReleaseEnemy(eng::GameObject* enemy);

    // Where the last object taken was placed.
    eng::Vec3 WorldSpawnPosition() const { return _worldSpawnPosition; }

    // Pool figures: objects out now, waiting, and the appearance accounting.
    struct PoolCounts {
        uint64_t Taken = 0;           // appearances begun
        uint64_t Returned = 0;        // appearances ended by a return
        uint64_t RefusedReturns = 0;  // returns of an object that was not out
        uint64_t Created = 0;         // objects made by the pool
    };
    const PoolCounts& Counts() const { return _counts; }
    size_t CountOut() const { return _out.size(); }
    size_t CountWaiting() const { return _enemyPool ? _enemyPool->CountInactive() : 0; }
    // Whether the object is out of this pool (taken and not yet returned).
    bool IsOut(const eng::GameObject* object) const;

private:
    using Pool = eng::ObjectPool<eng::Ref<eng::GameObject>>;
    eng::Ref<eng::GameObject> CreatePooled();
    void OnTake(eng::Ref<eng::GameObject> object);

    std::unique_ptr<Pool> _enemyPool;
    eng::Vec3 _worldSpawnPosition;
    // The objects out of the pool now (a handful; kept without a heap allocation per take).
    std::vector<const eng::GameObject*> _out;
    PoolCounts _counts;
};

}  // namespace Korvane::EnemyGroup
