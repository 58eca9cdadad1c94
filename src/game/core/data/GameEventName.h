#pragma once
// The dated events: the mystery-egg event and the pearl board's reward bands.
#include "game/core/data/EnumTable.h"

// clang-format off
#define KORVANE_GAME_EVENT_NAME_MEMBERS(X) \
    X(EnergyParadise, 0) X(Pearl, 1)
// clang-format on

namespace Korvane {
KORVANE_ENUM(GameEventName, KORVANE_GAME_EVENT_NAME_MEMBERS)
}  // namespace Korvane

#undef KORVANE_GAME_EVENT_NAME_MEMBERS
