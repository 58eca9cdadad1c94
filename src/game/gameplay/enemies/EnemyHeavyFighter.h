#pragma once
// The heavy fighter: flies straight down and hurts the ship by contact alone.
#include "game/gameplay/enemies/Enemy.h"

namespace Korvane {

class EnemyHeavyFighter : public EnemyGroup::Enemy {
public:
    void BaseStart() override {}
    void BaseUpdate() override { MoveDown(); }
};

}  // namespace Korvane
