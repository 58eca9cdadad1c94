#pragma once
// Kinds of ad. There are no banner ads: a request for one is ignored.
#include "game/core/data/EnumTable.h"

// clang-format off
#define KORVANE_AD_TYPE_MEMBERS(X) \
    X(Banner, 0) X(Interstitial, 1) X(Rewarded, 2)
// clang-format on

namespace Korvane {
KORVANE_ENUM(AdType, KORVANE_AD_TYPE_MEMBERS)
}  // namespace Korvane

#undef KORVANE_AD_TYPE_MEMBERS
