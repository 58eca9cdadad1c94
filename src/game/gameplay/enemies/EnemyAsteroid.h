#pragma once
// The asteroid: a rock of random size that spins at a random rate as it drifts down.
#include "game/gameplay/enemies/Enemy.h"

namespace Korvane::EnemyGroup {

class EnemyAsteroid : public Enemy {
public:
    void BaseStart() override;
    void BaseUpdate() override;

    float RandomZRotation() const { return _randomZRotation; }

private:
    float _randomZRotation = 0.f;
};

}  // namespace Korvane::EnemyGroup
