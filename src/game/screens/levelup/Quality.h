#pragma once
// One row of the level-up cards' quality table: the card background of the level a card
// offers (QualityID 1 to 5).
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "game/screens/levelup/QualityLevel.h"

namespace Korvane::UI {

struct Quality {
    std::int32_t QualityID = 1;
    Korvane::UI::QualityLevel QualityLevel = Korvane::UI::QualityLevel::Level1;
    eng::Color QualityColor = eng::Color::White();
    std::string QualitySprite;  // the card background, a sprite name
};

}  // namespace Korvane::UI
