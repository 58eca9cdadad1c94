#pragma once
// The daily mission rows. The member name prefixes each row's stored keys.
#include "game/core/data/EnumTable.h"

// clang-format off
#define KORVANE_MISSION_ID_MEMBERS(X) \
    X(Mission_0, 0) X(Mission_1, 1) X(Mission_2, 2) X(Mission_3, 3) X(Mission_4, 4) \
    X(Mission_5, 5) X(Mission_6, 6) X(Mission_7, 7) X(Mission_8, 8) X(Mission_9, 9) \
    X(Mission_10, 10)
// clang-format on

namespace Korvane {
KORVANE_ENUM(MissionID, KORVANE_MISSION_ID_MEMBERS)
}  // namespace Korvane

#undef KORVANE_MISSION_ID_MEMBERS
