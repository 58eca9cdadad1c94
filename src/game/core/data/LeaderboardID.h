#pragma once
// The online leaderboards. The member name is the board's identifier at the backend
// and part of a stored key.
#include "game/core/data/EnumTable.h"

// clang-format off
#define KORVANE_LEADERBOARD_ID_MEMBERS(X) \
    X(Leaderboard_Pearl, 0) X(Leaderboard_Energy_Paradise, 1)
// clang-format on

namespace Korvane {
KORVANE_ENUM(LeaderboardID, KORVANE_LEADERBOARD_ID_MEMBERS)
}  // namespace Korvane

#undef KORVANE_LEADERBOARD_ID_MEMBERS
