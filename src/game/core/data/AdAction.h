#pragma once
// The payload of OnAdAction: a rewarded-ad request (RequestAd) and, raised again with the
// same record, its answer (Successful). The ad service reads only AdType and AdActionType;
// RequestPanel and Rewards belong to the requester that receives the answer. A requester
// keeps its record alive until the answer has come back.
#include <vector>

#include "game/core/data/AdActionType.h"
#include "game/core/data/AdType.h"
#include "game/core/data/ItemWithAmount.h"

namespace Korvane::UI {

class Panel;

struct AdAction {
    Panel* RequestPanel = nullptr;
    Korvane::AdType AdType = Korvane::AdType::Banner;
    Korvane::AdActionType AdActionType = Korvane::AdActionType::RequestAd;
    std::vector<ItemWithAmount> Rewards;
};

}  // namespace Korvane::UI
