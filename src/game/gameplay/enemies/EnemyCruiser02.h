#pragma once
// The cruiser, the first special enemy: it follows its way-point route and fires missile
// salvos from its muzzle points at the ship's position. While it lives the run clock and
// the spawner stand still; they go on when it is destroyed, or when it leaves play alive.
#include "game/gameplay/enemies/Enemy.h"

namespace Korvane {

class EnemyCruiser02 : public EnemyGroup::Enemy {
public:
    // Seconds that accumulate before a salvo, and (inverted) the spacing of its missiles.
    float _fireRate = 2.f;

    void BaseStart() override;
    void BaseUpdate() override;

    bool IsFire() const { return _isFire; }
    float NextFire() const { return _nextFire; }

protected:
    void BaseDestroy() override { RaiseSpecialDestroyed(); }

private:
    float _nextFire = 0.f;
    bool _isFire = false;
};

}  // namespace Korvane
