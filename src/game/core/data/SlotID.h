#pragma once
// Slots of the upgrade screen and reward levels of the dated event: Slot_N has the
// value N - 1. The member name is part of stored keys.
#include "game/core/data/EnumTable.h"

// clang-format off
#define KORVANE_SLOT_ID_MEMBERS(X) \
    X(Slot_1, 0) X(Slot_2, 1) X(Slot_3, 2) X(Slot_4, 3) X(Slot_5, 4) X(Slot_6, 5) \
    X(Slot_7, 6) X(Slot_8, 7) X(Slot_9, 8) X(Slot_10, 9) X(Slot_11, 10) X(Slot_12, 11) \
    X(Slot_13, 12) X(Slot_14, 13) X(Slot_15, 14) X(Slot_16, 15) X(Slot_17, 16) X(Slot_18, 17) \
    X(Slot_19, 18) X(Slot_20, 19) X(Slot_21, 20) X(Slot_22, 21) X(Slot_23, 22) X(Slot_24, 23) \
    X(Slot_25, 24) X(Slot_26, 25) X(Slot_27, 26) X(Slot_28, 27) X(Slot_29, 28) X(Slot_30, 29) \
    X(Slot_31, 30) X(Slot_32, 31) X(Slot_33, 32) X(Slot_34, 33) X(Slot_35, 34) X(Slot_36, 35) \
    X(Slot_37, 36) X(Slot_38, 37) X(Slot_39, 38) X(Slot_40, 39) X(Slot_41, 40) X(Slot_42, 41) \
    X(Slot_43, 42) X(Slot_44, 43) X(Slot_45, 44) X(Slot_46, 45) X(Slot_47, 46) X(Slot_48, 47) \
    X(Slot_49, 48) X(Slot_50, 49) X(Slot_51, 50) X(Slot_52, 51) X(Slot_53, 52) X(Slot_54, 53) \
    X(Slot_55, 54) X(Slot_56, 55) X(Slot_57, 56) X(Slot_58, 57) X(Slot_59, 58) X(Slot_60, 59)
// clang-format on

namespace Korvane {
KORVANE_ENUM(SlotID, KORVANE_SLOT_ID_MEMBERS)
}  // namespace Korvane

#undef KORVANE_SLOT_ID_MEMBERS
