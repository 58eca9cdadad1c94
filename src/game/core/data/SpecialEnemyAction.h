#pragma once
// The cruiser or the boss appeared or is gone; the run clock and the spawner hold
// while one lives.
#include "game/core/data/EnumTable.h"

// clang-format off
#define KORVANE_SPECIAL_ENEMY_ACTION_MEMBERS(X) \
    X(Spawned, 0) X(Destroyed, 1)
// clang-format on

namespace Korvane {
KORVANE_ENUM(SpecialEnemyAction, KORVANE_SPECIAL_ENEMY_ACTION_MEMBERS)
}  // namespace Korvane

#undef KORVANE_SPECIAL_ENEMY_ACTION_MEMBERS
