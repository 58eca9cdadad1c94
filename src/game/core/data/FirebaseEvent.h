#pragma once
// Analytics events. An event is sent under its member name, never its number.
#include "game/core/data/EnumTable.h"

// clang-format off
#define KORVANE_FIREBASE_EVENT_MEMBERS(X) \
    X(level_up, 0) X(game_start, 1) X(game_over, 2) X(game_restart, 3) X(game_pause, 4) \
    X(game_win, 5) X(game_lose, 6) X(game_quit, 7) X(daily_reset, 8) X(mission_complete, 9) \
    X(buy_product, 10) X(review_request, 11) X(panel_open, 50) X(ad_start, 100) \
    X(ad_complete, 101) X(ad_skip, 102) X(ad_fail, 103) X(ad_reward, 104) X(ad_close, 105) \
    X(ability_upgraded, 106) X(ability_unlocked, 107) X(game_event_buy_product, 200)
// clang-format on

namespace Korvane {
KORVANE_ENUM(FirebaseEvent, KORVANE_FIREBASE_EVENT_MEMBERS)
}  // namespace Korvane

#undef KORVANE_FIREBASE_EVENT_MEMBERS
