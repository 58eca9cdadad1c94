#pragma once
// The screens. The member name is also the "panel_name" analytics value; 18 is unused.
#include "game/core/data/EnumTable.h"

// clang-format off
#define KORVANE_PANEL_NAME_MEMBERS(X) \
    X(Upgrade, 0) X(Pause, 1) X(Lose, 2) X(Win, 3) X(Shop, 4) X(Setting, 5) X(Loading, 6) \
    X(MainMenu, 7) X(GamePlay, 8) X(Message, 9) X(Summary, 10) X(Mission, 11) X(LevelUP, 12) \
    X(PopUP, 13) X(RemoteConfig, 14) X(Ads, 15) X(EnergyParadise, 16) X(Leaderboard, 17) \
    X(DailyReward, 19)
// clang-format on

namespace Korvane {
KORVANE_ENUM(PanelName, KORVANE_PANEL_NAME_MEMBERS)
}  // namespace Korvane

#undef KORVANE_PANEL_NAME_MEMBERS
