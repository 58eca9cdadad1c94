#pragma once
// The engine's own UI sprites, painted white so that a colour tints them: rounded boxes
// for panels and buttons (nine-sliced), outlines, discs, soft dots for particles, a drop
// shadow and a top sheen.
#include "engine/render/SpriteLibrary.h"

namespace eng {

namespace UiSprite {
inline constexpr const char* kWhite = "ui/white";          // plain square
inline constexpr const char* kRound = "ui/round";          // rounded box, slice kRoundSlice
inline constexpr const char* kRoundSmall = "ui/round-small";  // small corners, slice kRoundSmallSlice
inline constexpr const char* kOutline = "ui/outline";      // rounded outline, slice kRoundSlice
inline constexpr const char* kCircle = "ui/circle";        // disc
inline constexpr const char* kSoft = "ui/soft";            // soft round light (particles)
inline constexpr const char* kShadow = "ui/shadow";        // blurred box, slice kShadowSlice
inline constexpr const char* kSheen = "ui/sheen";          // rounded, white fading downwards, slice kSheenSlice
inline constexpr const char* kKnob = "ui/knob";            // slider handle
inline constexpr float kRoundSlice = 32.f;
inline constexpr float kRoundSmallSlice = 16.f;
inline constexpr float kShadowSlice = 48.f;
inline constexpr float kSheenSlice = 24.f;
}  // namespace UiSprite

// Registers the sprites above (names already taken are left alone).
void RegisterUiSprites(SpriteLibrary& library);

}  // namespace eng
