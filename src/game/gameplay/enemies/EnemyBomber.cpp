/*
 * Tests the distance to the ship before each downward step, with the base's _isAttack as the latch
 * for the one shot.
 */
#include "game/gameplay/enemies/EnemyBomber.h"

#include "game/gameplay/enemies/EnemySO.h"

namespace Korvane {

void EnemyBomber::BaseUpdate() {
    if (!_isAttack && _playerTransform && _enemySO && DistanceToPlayer() <= _enemySO->PlayerDetectRange) {
        // Set before the template check, so the attack counts as spent even without a plasma
        // template.
        _isAttack = true;
        if (_enemyPlasma) {
            eng::GameObject* shot = eng::Instantiate(_enemyPlasma);
            shot->transform().SetPosition(transform().Position());
            shot->transform().SetRotation(AimRotation(transform().Position(), PlayerPosition()));
        }
    }
    MoveDown();
}

}  // namespace Korvane
