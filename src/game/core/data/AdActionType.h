#pragma once
// A rewarded-ad request and its answer; Failed is declared but never set.
#include "game/core/data/EnumTable.h"

// clang-format off
#define KORVANE_AD_ACTION_TYPE_MEMBERS(X) \
    X(RequestAd, 0) X(Successful, 1) X(Failed, 2)
// clang-format on

namespace Korvane {
KORVANE_ENUM(AdActionType, KORVANE_AD_ACTION_TYPE_MEMBERS)
}  // namespace Korvane

#undef KORVANE_AD_ACTION_TYPE_MEMBERS
