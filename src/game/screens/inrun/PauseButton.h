#pragma once
// The in-run pause button: stops the game time and opens the pause menu.
#include "engine/core/Component.h"

namespace Korvane {

class PauseButton : public eng::Component {
public:
    // Scene-bound to the button's click.
    void OpenPausePanel();
};

}  // namespace Korvane
