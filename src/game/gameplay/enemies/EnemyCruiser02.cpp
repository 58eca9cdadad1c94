/*
 * Moves along the route every frame and counts towards the next salvo only while none is firing;
 * the salvo routine clears _isFire.
 */
#include "game/gameplay/enemies/EnemyCruiser02.h"

#include "engine/time/Time.h"

namespace Korvane {

void EnemyCruiser02::BaseStart() {
    _nextFire = 0.f;
    _isFire = false;
    RaiseSpecialSpawned();
}

void EnemyCruiser02::BaseUpdate() {
    WayPointMovement();
    if (_isFire) return;
    _nextFire += eng::Time::DeltaTime();
    if (_nextFire >= _fireRate) {
        _isFire = true;
        _nextFire = 0.f;
        // The default rate of 2 gives 1 / 2 = 0.5 s between missiles.
        StartCoroutine(MissileSalvo(1.f / _fireRate, _isFire));
    }
}

}  // namespace Korvane
