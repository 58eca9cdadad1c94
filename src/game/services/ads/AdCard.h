#pragma once
#include "game/services/ads/LocalAds.h"

namespace eng {
class GameObject;
}

namespace Korvane {

// Builds the local advertising service under `parent`, with its card (hidden).
LocalAds* BuildAdCard(eng::GameObject* parent);

}  // namespace Korvane
