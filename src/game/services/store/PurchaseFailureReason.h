#pragma once
// Why the store purchase service reports a purchase as failed. The shop shows the member
// name as the message of its error box.
#include "game/core/data/EnumTable.h"

// clang-format off
#define KORVANE_PURCHASE_FAILURE_REASON_MEMBERS(X) \
    X(PurchasingUnavailable, 0) X(ExistingPurchasePending, 1) X(ProductUnavailable, 2) X(SignatureInvalid, 3) \
    X(UserCancelled, 4) X(PaymentDeclined, 5) X(DuplicateTransaction, 6) X(Unknown, 7)
// clang-format on

namespace Korvane {
KORVANE_ENUM(PurchaseFailureReason, KORVANE_PURCHASE_FAILURE_REASON_MEMBERS)
}  // namespace Korvane

#undef KORVANE_PURCHASE_FAILURE_REASON_MEMBERS
