#pragma once
// Game and system phases, the subject of every OnGameStateChanged broadcast. Only
// SystemReset, SystemLoad, SystemReady, MainMenu, StartMessage, Start and Summary are ever
// broadcast; the other members are declared only.
#include "game/core/data/EnumTable.h"

// clang-format off
#define KORVANE_GAME_STATE_MEMBERS(X) \
    X(None, 0) X(Start, 1) X(Win, 2) X(Lose, 3) X(Pause, 4) X(Resume, 5) X(Quit, 6) \
    X(Restart, 7) X(Loading, 8) X(MainMenu, 9) X(StartMessage, 10) X(Summary, 11) \
    X(SystemInitialize, 100) X(SystemReset, 101) X(SystemLoad, 102) X(SystemSave, 103) \
    X(SystemExit, 104) X(SystemFirebase, 105) X(SystemInitializeOnlineServices, 106) \
    X(SystemAuthentication, 107) X(SystemAds, 108) X(SystemReady, 109) \
    X(SystemOneTimeOperation, 110)
// clang-format on

namespace Korvane {
KORVANE_ENUM(GameState, KORVANE_GAME_STATE_MEMBERS)
}  // namespace Korvane

#undef KORVANE_GAME_STATE_MEMBERS
