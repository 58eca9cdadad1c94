#pragma once
// The ship's mount points: the booster flame and the gun muzzles.
#include "game/core/data/EnumTable.h"

// clang-format off
#define KORVANE_REQUIRE_PART_MEMBERS(X) \
    X(Booster, 0) X(FrontGunner_1, 1) X(LeftGunner_1, 2) X(LeftGunner_2, 3) X(RightGunner_1, 4) \
    X(RightGunner_2, 5) X(UnderGunner, 6) X(FrontGunner_Left_1, 7) X(FrontGunner_Left_2, 8) \
    X(FrontGunner_Right_1, 9) X(FrontGunner_Right_2, 10) X(FrontGunner_2, 11) X(FrontGunner_3, 12)
// clang-format on

namespace Korvane {
KORVANE_ENUM(RequirePart, KORVANE_REQUIRE_PART_MEMBERS)
}  // namespace Korvane

#undef KORVANE_REQUIRE_PART_MEMBERS
