#include "game/gameplay/enemies/Enemy.h"

#include "game/gameplay/defense/DefenseSystem.h"

namespace Korvane::EnemyGroup {

void Enemy::TakeDamage(WeaponSystem::AbilitySO* ability) {
    if (auto* defense = GetComponent<Defense::DefenseSystem>()) defense->TakeDamage(ability);
}

void Enemy::SetTargeted(bool isTargeted) {
    if (IsTargeted) return;
    IsTargeted = isTargeted;
    Invoke("RecoverTargetStatus", 0.5f, [this] { IsTargeted = false; });
}

}  // namespace Korvane::EnemyGroup
