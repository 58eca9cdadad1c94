#pragma once
// Every ability: the weapons (1 to 6) and the passive ship stats (101 and up).
#include "game/core/data/EnumTable.h"

// clang-format off
#define KORVANE_ABILITY_NAME_MEMBERS(X) \
    X(None, 0) X(Plasma, 1) X(MultiPlasma, 2) X(Rocket, 3) X(AstroMissle, 4) X(BlackHole, 5) \
    X(Laser, 6) X(Health, 101) X(HealthRechargeRate, 102) X(Shield, 103) \
    X(ShieldRechargeRate, 104) X(CollectItemRange, 105) X(MovementSpeed, 106) \
    X(Experince, 107) X(Damage, 108) X(CriticalDamage, 109) X(CriticalChance, 110) \
    X(DropChance, 111) X(MoveSpeed, 112)
// clang-format on

namespace Korvane {
KORVANE_ENUM(AbilityName, KORVANE_ABILITY_NAME_MEMBERS)
}  // namespace Korvane

#undef KORVANE_ABILITY_NAME_MEMBERS
