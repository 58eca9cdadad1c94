#pragma once
// Pickups and currencies. The member names are also the labels of item cells.
#include "game/core/data/EnumTable.h"

// clang-format off
#define KORVANE_ITEM_NAME_MEMBERS(X) \
    X(Gold, 0) X(Experince, 1) X(Health, 2) X(Magnet, 3) X(Energy, 4) X(MysteryEgg, 5) \
    X(Pearl, 6)
// clang-format on

namespace Korvane {
KORVANE_ENUM(ItemName, KORVANE_ITEM_NAME_MEMBERS)
}  // namespace Korvane

#undef KORVANE_ITEM_NAME_MEMBERS
