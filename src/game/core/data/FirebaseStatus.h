#pragma once
// Analytics status, the payload of OnFirebaseAction: Initialize means analytics is ready.
#include "game/core/data/EnumTable.h"

// clang-format off
#define KORVANE_FIREBASE_STATUS_MEMBERS(X) \
    X(Initialize, 0)
// clang-format on

namespace Korvane {
KORVANE_ENUM(FirebaseStatus, KORVANE_FIREBASE_STATUS_MEMBERS)
}  // namespace Korvane

#undef KORVANE_FIREBASE_STATUS_MEMBERS
