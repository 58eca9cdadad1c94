#pragma once
// The five projectile kinds: three straight flyers, a homing missile and a rising black
// hole that pulls enemies.
#include <vector>

#include "engine/core/Object.h"
#include "game/gameplay/weapons/Ability.h"

namespace eng {
class ParticleSystem;
}

namespace Korvane::EnemyGroup {
class Enemy;
}

namespace Korvane::WeaponSystem {

// Flies straight up along its own up axis.
class AbilityPlasma : public Ability {
protected:
    void Initialize() override {}
    void BaseUpdate() override;
};

// Flies straight up while its ability is there.
class AbilityRocket : public Ability {
protected:
    void Initialize() override {}
    void BaseUpdate() override;
};

class AbilityLaser : public Ability {
protected:
    void Initialize() override {}
    void BaseUpdate() override;
};

// Locks the closest untargeted enemy at least 2 units above it and homes onto it.
class AbilityAstroMissile : public Ability {
public:
    eng::Transform* Target() const;
    EnemyGroup::Enemy* TargetEnemy() const { return _targetEnemy.Get(); }

protected:
    void Initialize() override;
    void BaseUpdate() override;

private:
    eng::Ref<eng::GameObject> _target;
    eng::Ref<EnemyGroup::Enemy> _targetEnemy;
};

// Rises, pulls the enemies near it and closes when its first particle system has played
// for that system's start lifetime (or after `_lifetime` without one).
class AbilityBlackHole : public Ability {
public:
    float _distanceToGather = 1.f;
    float _gatherSpeed = 5.f;
    std::vector<eng::Ref<eng::ParticleSystem>> _particleSystem;
    float _lifetime = 2.f;

    float PlayTime() const { return _playTime; }

protected:
    void Initialize() override;
    void BaseUpdate() override;
    void OnTriggerEnter2D(eng::Collider2D* other) override;

private:
    float _playTime = 0.f;
};

}  // namespace Korvane::WeaponSystem
