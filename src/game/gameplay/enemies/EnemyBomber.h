#pragma once
// The bomber: flies straight down and, once the ship comes within its detection range,
// fires one plasma shot aimed at it (one per appearance).
#include "game/gameplay/enemies/Enemy.h"

namespace Korvane {

class EnemyBomber : public EnemyGroup::Enemy {
public:
    void BaseStart() override {}
    void BaseUpdate() override;
};

}  // namespace Korvane
