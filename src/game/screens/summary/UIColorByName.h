#pragma once
// The summary title's colours for one way a run can end.
#include "engine/core/Math.h"
#include "game/core/state/SummaryType.h"

namespace Korvane::UI {

struct UIColorByName {
    Korvane::SummaryType SummaryType = Korvane::SummaryType::None;
    eng::Color FontColor = eng::Color::White();
    eng::Color EffectColor = eng::Color::White();
};

}  // namespace Korvane::UI
