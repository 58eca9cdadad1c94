#pragma once
// The enemy kinds and formations. Up to 5 a name is a single enemy (4 and 5 are the
// special enemies, cruiser and boss); above 5 it is a formation of five.
#include "game/core/data/EnumTable.h"

// clang-format off
#define KORVANE_ENEMY_NAME_MEMBERS(X) \
    X(Asteroid, 0) X(ShipBomber, 1) X(ShipHeavyFighter, 2) X(ShipFighter3, 3) \
    X(ShipCruiser02, 4) X(ShipBoss, 5) \
    X(BomberGroup_1, 6) X(BomberGroup_2, 7) X(BomberGroup_3, 8) X(BomberGroup_4, 9) \
    X(BomberGroup_5, 10) \
    X(HeavyFighterGroup_1, 11) X(HeavyFighterGroup_2, 12) X(HeavyFighterGroup_3, 13) \
    X(HeavyFighterGroup_4, 14) X(HeavyFighterGroup_5, 15) \
    X(FighterGroup_1, 16) X(FighterGroup_2, 17) X(FighterGroup_3, 18) X(FighterGroup_4, 19) \
    X(FighterGroup_5, 20) \
    X(CruiserGroup_1, 21) X(CruiserGroup_2, 22) X(CruiserGroup_3, 23) X(CruiserGroup_4, 24) \
    X(CruiserGroup_5, 25) \
    X(BossGroup_1, 26) X(BossGroup_2, 27) X(BossGroup_3, 28) X(BossGroup_4, 29) \
    X(BossGroup_5, 30)
// clang-format on

namespace Korvane::EnemyGroup {
enum class EnemyName : std::int32_t { KORVANE_ENEMY_NAME_MEMBERS(KORVANE_ENUM_MEMBER) };
// Let argument-dependent lookup find the name helpers for enemy names too.
using Korvane::ToString;
using Korvane::TryParse;
}  // namespace Korvane::EnemyGroup

namespace Korvane {
KORVANE_ENUM_TABLE(EnemyGroup::EnemyName, KORVANE_ENEMY_NAME_MEMBERS)
}  // namespace Korvane

#undef KORVANE_ENEMY_NAME_MEMBERS
