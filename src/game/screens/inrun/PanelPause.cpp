/*
 * Ties the pause menu to the game clock and turns its buttons into game state events. Closed is
 * the one place here that resumes, so each button that leaves the menu only has to call Close.
 */
#include "game/screens/inrun/PanelPause.h"

#include "game/core/events/EventManager.h"
#include "game/core/state/PauseManager.h"
#include "game/core/ui/UIManager.h"

namespace Korvane::UI {

void PanelPause::Awake() {
    // An instance that fails to claim the singleton skips the panel's own setup.
    if (!ClaimInstance(this)) return;
    Panel::Awake();
}

void PanelPause::OnDestroy() {
    ReleaseInstance(this);
    Panel::OnDestroy();
}

void PanelPause::ButtonOpenPausePanel() {
    PauseManager::Pause();
    Open();
}

void PanelPause::ButtonClosePausePanel() { Close(); }

void PanelPause::ButtonRestartGame() {
    Close();
    GameStateData restart;
    restart.GameState = GameState::StartMessage;
    EventManager::OnGameStateChangedEvent(restart);
}

void PanelPause::ButtonGiveUp() {
    Close();
    GameStateData giveUp;
    giveUp.GameState = GameState::Summary;
    // Tells listeners that the summary follows a surrender.
    giveUp.SummaryType = SummaryType::GiveUp;
    EventManager::OnGameStateChangedEvent(giveUp);
}

void PanelPause::ButtonSetting() {
    if (UIManager* manager = UIManager::Instance()) manager->OpenPanel(PanelName::Setting);
}

void PanelPause::Closed() { PauseManager::Resume(); }

}  // namespace Korvane::UI
