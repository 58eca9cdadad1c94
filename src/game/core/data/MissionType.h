#pragma once
// What a daily mission counts.
#include "game/core/data/EnumTable.h"

// clang-format off
#define KORVANE_MISSION_TYPE_MEMBERS(X) \
    X(CollectGold, 0) X(DestroyEnemy, 1) X(DestroyAsteroid, 2) X(DestroyBoss, 3) \
    X(WatchAd, 4) X(WinGame, 5) X(PlayGame, 6) X(DestroyCruiserShip, 7)
// clang-format on

namespace Korvane {
KORVANE_ENUM(MissionType, KORVANE_MISSION_TYPE_MEMBERS)
}  // namespace Korvane

#undef KORVANE_MISSION_TYPE_MEMBERS
