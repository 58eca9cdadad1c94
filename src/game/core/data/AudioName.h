#pragma once
// Every sound and music track of the audio table.
#include "game/core/data/EnumTable.h"

// clang-format off
#define KORVANE_AUDIO_NAME_MEMBERS(X) \
    X(SFX_Button, 0) X(SFX_Error, 1) X(SFX_Successful, 2) X(SFX_UI_Appear_3, 3) \
    X(SFX_Collect_Gold, 4) X(SFX_Destroy, 500) X(SFX_Player_TakeHit, 550) \
    X(SFX_Ability_Plasma, 600) X(SFX_Ability_MultiPlasma, 601) X(SFX_Ability_Rocket, 602) \
    X(SFX_Ability_BlackHole, 603) X(SFX_Ability_AstroMissile, 604) X(SFX_Ability_Laser, 605) \
    X(Music_MainMenu_1, 1000) X(Music_GamePlay_1, 1500)
// clang-format on

namespace Korvane {
KORVANE_ENUM(AudioName, KORVANE_AUDIO_NAME_MEMBERS)
}  // namespace Korvane

#undef KORVANE_AUDIO_NAME_MEMBERS
