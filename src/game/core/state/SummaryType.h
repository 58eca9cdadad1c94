#pragma once
// How a run ended; set only on Summary broadcasts.
#include "game/core/data/EnumTable.h"

// clang-format off
#define KORVANE_SUMMARY_TYPE_MEMBERS(X) \
    X(None, 0) X(Win, 1) X(Lose, 2) X(GiveUp, 3)
// clang-format on

namespace Korvane {
KORVANE_ENUM(SummaryType, KORVANE_SUMMARY_TYPE_MEMBERS)
}  // namespace Korvane

#undef KORVANE_SUMMARY_TYPE_MEMBERS
