#pragma once
// Pictures of the run screens that the sprite catalogue does not hold: the level-up cards'
// backgrounds, one per quality (the level a card offers), nine-sliced like the panels.
#include <array>

#include "engine/render/SpriteLibrary.h"

namespace Korvane::ScreenArt {

inline constexpr int kQualityCount = 5;
inline constexpr std::array<const char*, kQualityCount> CardBackgrounds = {
    "card_quality_1", "card_quality_2", "card_quality_3", "card_quality_4", "card_quality_5"};
inline constexpr float kCardSlice = 48.f;

// Adds the sprites above (names already taken are left alone).
void RegisterScreenArt(eng::SpriteLibrary& library);

}  // namespace Korvane::ScreenArt
