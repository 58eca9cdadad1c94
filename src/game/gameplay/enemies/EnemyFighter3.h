#pragma once
// The fighter: chases the ship, its nose turned at it, until it is closer than 5 units;
// from the next frame on it dashes in a straight line along the last direction it had.
#include "engine/core/Math.h"
#include "game/gameplay/enemies/Enemy.h"

namespace Korvane {

class EnemyFighter3 : public EnemyGroup::Enemy {
public:
    static constexpr float kSightRange = 5.f;

    void BaseStart() override { _isPlayerInSight = false; }
    void BaseUpdate() override;

    bool IsPlayerInSight() const { return _isPlayerInSight; }
    eng::Vec3 Direction() const { return _direction; }

private:
    bool _isPlayerInSight = false;
    eng::Vec3 _direction;
};

}  // namespace Korvane
