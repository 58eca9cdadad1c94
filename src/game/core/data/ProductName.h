#pragma once
// The store packs. The names describe the packs; what a pack grants is its row's data.
#include "game/core/data/EnumTable.h"

// clang-format off
#define KORVANE_PRODUCT_NAME_MEMBERS(X) \
    X(Gold_500, 0) X(Gold_1000, 1) X(Gold_2000, 2) X(Gold_3000, 3) X(Gold_5000, 4) \
    X(Energy_20, 5) X(Energy_40, 6) X(Energy_200, 7) X(Energy_400, 8) X(Energy_1200, 9)
// clang-format on

namespace Korvane {
KORVANE_ENUM(ProductName, KORVANE_PRODUCT_NAME_MEMBERS)
}  // namespace Korvane

#undef KORVANE_PRODUCT_NAME_MEMBERS
