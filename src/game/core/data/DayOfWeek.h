#pragma once
// The days of the week, numbered as the clocks number them (Sunday 0 .. Saturday 6).
// Tiles of the weekday reward calendar name their day with the member name.
#include "game/core/data/EnumTable.h"

// clang-format off
#define KORVANE_DAY_OF_WEEK_MEMBERS(X) \
    X(Sunday, 0) X(Monday, 1) X(Tuesday, 2) X(Wednesday, 3) X(Thursday, 4) X(Friday, 5) X(Saturday, 6)
// clang-format on

namespace Korvane {
KORVANE_ENUM(DayOfWeek, KORVANE_DAY_OF_WEEK_MEMBERS)
}  // namespace Korvane

#undef KORVANE_DAY_OF_WEEK_MEMBERS
