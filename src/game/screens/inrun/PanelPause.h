#pragma once
// The pause menu: stops the game time during a run and offers resume, restart, give up
// and the settings. Every way out starts with the close fade; the game time runs again
// only once that fade has finished (in Closed), so restart and give-up broadcast while the
// game is still stopped. The settings open over the menu, which stays up beneath them.
#include "engine/core/Singleton.h"
#include "game/core/ui/Panel.h"

namespace Korvane::UI {

class PanelPause : public Panel, public eng::Singleton<PanelPause> {
public:
    // Scene-bound buttons.
    void ButtonOpenPausePanel();
    void ButtonClosePausePanel();
    void ButtonRestartGame();
    void ButtonGiveUp();
    void ButtonSetting();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Closed() override;
};

}  // namespace Korvane::UI
