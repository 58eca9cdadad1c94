#pragma once
// A drop to be placed in the play area, the payload of OnItemRequested: the item, the
// destroyed enemy's world position and the amount the pickup carries.
#include "engine/core/Math.h"
#include "game/core/data/ItemName.h"

namespace Korvane {

struct ItemRequestData {
    Korvane::ItemName ItemName = Korvane::ItemName::Gold;
    eng::Vec3 Position;
    float Amount = 0.f;
};

}  // namespace Korvane
