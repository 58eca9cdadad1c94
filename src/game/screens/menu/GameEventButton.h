#pragma once
// A main-menu button that opens the screen of a dated event, shown while that event runs.
#include "game/core/data/GameEventName.h"

namespace eng {
class Button;
}

namespace Korvane {

struct GameEventButton {
    Korvane::GameEventName GameEventName = Korvane::GameEventName::EnergyParadise;
    eng::Button* Button = nullptr;
};

}  // namespace Korvane
