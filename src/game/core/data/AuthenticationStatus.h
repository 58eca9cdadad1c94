#pragma once
// Online backend status, the payload of OnAuthenticationAction.
#include "game/core/data/EnumTable.h"

// clang-format off
#define KORVANE_AUTHENTICATION_STATUS_MEMBERS(X) \
    X(Initialized, 0) X(Authenticated, 1) X(AuthenticationFailed, 2) X(LeaderboardValueChanged, 3)
// clang-format on

namespace Korvane {
KORVANE_ENUM(AuthenticationStatus, KORVANE_AUTHENTICATION_STATUS_MEMBERS)
}  // namespace Korvane

#undef KORVANE_AUTHENTICATION_STATUS_MEMBERS
