/*
 * Gives each appearance of the rock a new spin rate and size, then turns only the Ship model while
 * the whole object moves down.
 */
#include "game/gameplay/enemies/EnemyAsteroid.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"

namespace Korvane::EnemyGroup {

void EnemyAsteroid::BaseStart() {
    if (_rigidBody) {
        _rigidBody->linearVelocity = {};
        _rigidBody->angularVelocity = 0.f;
    }
    _randomZRotation = eng::Random::Range(150.f, 360.f);
    // Reset before the factor, so the size never grows over appearances.
    transform().SetLocalScale({1.f, 1.f, 1.f});
    const float factor = eng::Random::Range(0.8f, 1.6f);
    transform().SetLocalScale(transform().LocalScale() * factor);
}

void EnemyAsteroid::BaseUpdate() {
    // The drawn rate of 150 to 360 is scaled by 0.6, so the rock turns 90 to 216 degrees per
    // second.
    if (Ship) Ship->SetLocalRotation(Ship->LocalRotation() + _randomZRotation * eng::Time::DeltaTime() * 0.6f);
    MoveDown();
}

}  // namespace Korvane::EnemyGroup
