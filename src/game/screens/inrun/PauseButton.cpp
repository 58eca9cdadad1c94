/*
 * Stops the game clock, then opens the pause menu, whose closing starts it again.
 */
#include "game/screens/inrun/PauseButton.h"

#include "game/core/state/PauseManager.h"
#include "game/screens/inrun/PanelPause.h"

namespace Korvane {

void PauseButton::OpenPausePanel() {
    PauseManager::Pause();
    if (UI::PanelPause* pause = UI::PanelPause::Instance()) pause->Open();
}

}  // namespace Korvane
