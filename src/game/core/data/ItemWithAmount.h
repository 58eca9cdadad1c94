#pragma once
// One line of a reward list, a store pack, a grant or a price. A fresh one is Gold x 0;
// the creator fills it in.
#include <cstdint>

#include "game/core/data/ItemName.h"

namespace Korvane {

struct ItemWithAmount {
    Korvane::ItemName ItemName = Korvane::ItemName::Gold;
    std::int32_t Amount = 0;
};

}  // namespace Korvane
