#pragma once
#include "game/services/review/LocalReview.h"

namespace eng {
class GameObject;
}

namespace Korvane {

// Builds the local review prompt under `parent`, with its card (hidden).
LocalReview* BuildReviewCard(eng::GameObject* parent);

}  // namespace Korvane
