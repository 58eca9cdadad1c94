#pragma once
// The payload of OnAdAction: a rewarded-ad request (RequestAd) and, raised again with the
// same record, its answer (Successful). The ad service reads only AdType and AdActionType;
// RequestPanel and Rewards belong to the requester that receives the answer. The ad
// service keeps a copy of the request it is showing, so the requester need not keep its
// record alive; the panel is held weakly and reads as null once it is gone.
#include <vector>

#include "engine/core/Object.h"

#include "game/core/data/AdActionType.h"
#include "game/core/data/AdType.h"
#include "game/core/data/ItemWithAmount.h"

namespace Korvane::UI {

class Panel;

struct AdAction {
    eng::Ref<Panel> RequestPanel;
    Korvane::AdType AdType = Korvane::AdType::Banner;
    Korvane::AdActionType AdActionType = Korvane::AdActionType::RequestAd;
    std::vector<ItemWithAmount> Rewards;
};

}  // namespace Korvane::UI
