#pragma once
// The base of every hostile object of a run. The player's weapons see an enemy through
// this base: its kind, whether it is destroyed or locked by a missile, and hits that go
// through the DefenseSystem on its object.
#include "engine/core/Component.h"
#include "game/core/data/EnemyName.h"

namespace Korvane::WeaponSystem {
class AbilitySO;
}

namespace Korvane::EnemyGroup {

class Enemy : public eng::Component {
public:
    bool IsDestroyed = false;
    bool IsTargeted = false;

    // The kind of this enemy (its definition's name).
    virtual EnemyGroup::EnemyName EnemyName() const = 0;
    // A hit by a player projectile: handed to the defense on the same object.
    virtual void TakeDamage(WeaponSystem::AbilitySO* ability);
    // A homing missile's lock: held for 0.5 s, not extended while held.
    void SetTargeted(bool isTargeted);
};

}  // namespace Korvane::EnemyGroup
