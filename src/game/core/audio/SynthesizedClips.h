#pragma once
// The game's sounds, synthesised at start: one short effect per sound name and two
// looping music pieces. Clip names are the AudioName member names.
#include <vector>

#include "engine/platform/Platform.h"

namespace Korvane {

// Effects: "SFX_Button", "SFX_Error", "SFX_Successful", "SFX_UI_Appear_3", "SFX_Collect_Gold",
// "SFX_Destroy", "SFX_Player_TakeHit", "SFX_Ability_Plasma", "SFX_Ability_MultiPlasma",
// "SFX_Ability_Rocket", "SFX_Ability_BlackHole", "SFX_Ability_AstroMissile", "SFX_Ability_Laser".
// Music (seamless loops): "Music_MainMenu_1" (calm, A minor, 100 bpm, 8 bars) and
// "Music_GamePlay_1" (driving, E minor, 132 bpm, 12 bars).
// 44100 Hz interleaved stereo; the same clips every time.
std::vector<eng::AudioClipData> SynthesizeGameClips();

// The names above, in the order SynthesizeGameClips returns them.
const std::vector<const char*>& GameClipNames();

// Registers the clips above with their lengths. With `audible`, the effects are made at
// once and the two songs on threads of their own from now on; for a silent device nothing
// is made until something asks for the samples (a silent run never does).
void RegisterGameClips(bool audible);

}  // namespace Korvane
