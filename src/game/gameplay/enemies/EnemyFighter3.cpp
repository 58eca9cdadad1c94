/*
 * Follows the ship while it is far, then keeps to a fixed course until the next BaseStart.
 */
#include "game/gameplay/enemies/EnemyFighter3.h"

#include "engine/time/Time.h"

namespace Korvane {

void EnemyFighter3::BaseUpdate() {
    if (!_isPlayerInSight) {
        // Stored before the range test, so the frame that ends the chase also fixes the course of
        // the dash.
        _direction = PlayerPosition() - transform().Position();
        _isPlayerInSight = DistanceToPlayer() < kSightRange;
        FollowPlayer();
        RotateToPlayer();
        return;
    }
    const eng::Vec3 step = _direction.Normalized() * (_currentSpeed * eng::Time::DeltaTime());
    MoveBodyTo((transform().Position() + step).xy());
}

}  // namespace Korvane
