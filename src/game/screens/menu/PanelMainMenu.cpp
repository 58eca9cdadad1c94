/*
 * Runs the main menu from events and clicks, with no per-frame work. A state event opens or closes
 * the panel and refreshes the badge and event button, wallet events rewrite the two amounts, and
 * the screen buttons go through one helper to the UI manager. The battle button does not start a
 * run directly: it checks the energy and raises the StartMessage state, and the menu closes when
 * that state comes back through its own subscription. Scene pointers may be null, so each is
 * tested before use.
 */
#include "game/screens/menu/PanelMainMenu.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/data/GameEventDatabase.h"
#include "game/core/data/MissionDatabase.h"
#include "game/core/data/PlayerData.h"
#include "game/core/events/EventManager.h"
#include "game/core/ui/NumberFormat.h"
#include "game/core/ui/PanelPopUP.h"
#include "game/core/ui/UIManager.h"

namespace Korvane {

namespace {

// Does nothing when there is no UI manager, so the click handlers below need no check of their
// own.
void Request(PanelName panelName) {
    if (UI::UIManager* manager = UI::UIManager::Instance()) manager->OpenPanel(panelName);
}

}  // namespace

void PanelMainMenu::OnEnable() {
    Panel::OnEnable();
    // Each Add here has its matching Remove in OnDisable. A new subscription needs both, or the
    // event would keep calling a panel that is disabled.
    EventManager::OnGameStateChanged.Add(this, &PanelMainMenu::OnGameStateChanged);
    EventManager::OnGoldValueChanged.Add(this, &PanelMainMenu::OnGoldValueChanged);
    EventManager::OnEnergyValueChanged.Add(this, &PanelMainMenu::OnEnergyValueChanged);
    EventManager::OnMissionCompleted.Add(this, &PanelMainMenu::OnMissionCompleted);
}

void PanelMainMenu::OnDisable() {
    EventManager::OnGameStateChanged.Remove(this, &PanelMainMenu::OnGameStateChanged);
    EventManager::OnGoldValueChanged.Remove(this, &PanelMainMenu::OnGoldValueChanged);
    EventManager::OnEnergyValueChanged.Remove(this, &PanelMainMenu::OnEnergyValueChanged);
    EventManager::OnMissionCompleted.Remove(this, &PanelMainMenu::OnMissionCompleted);
    Panel::OnDisable();
}

void PanelMainMenu::Start() {
    Panel::Start();
    if (_buttonBattle) _buttonBattle->OnClick().AddListener([this] { OnPlayButtonClicked(); });
    if (_missionNotifiy) _missionNotifiy->SetActive(false);
}

// States other than these two leave the menu as it is. The badge and event button are recomputed
// on each return to the menu, since missions and events may have changed meanwhile.
void PanelMainMenu::OnGameStateChanged(GameStateData& gameStateData) {
    switch (gameStateData.GameState) {
        case GameState::StartMessage:
            Close();
            break;
        case GameState::MainMenu:
            Open();
            CheckMissionNotify();
            GameEventControl();
            break;
        default:
            break;
    }
}

void PanelMainMenu::OnShopButtonClicked() { Request(PanelName::Shop); }
void PanelMainMenu::OnUpgradeButtonClicked() { Request(PanelName::Upgrade); }
void PanelMainMenu::OnMissionButtonClicked() { Request(PanelName::Mission); }
void PanelMainMenu::OnSettingButtonClicked() { Request(PanelName::Setting); }
void PanelMainMenu::OnAdButtonClicked() { Request(PanelName::Ads); }
void PanelMainMenu::OnEnergyParadiseButtonClicked() { Request(PanelName::EnergyParadise); }
void PanelMainMenu::OnLeaderboardButtonClicked() { Request(PanelName::Leaderboard); }
void PanelMainMenu::OnDailyRewardButtonClicked() { Request(PanelName::DailyReward); }

void PanelMainMenu::OnPlayButtonClicked() {
    // Locked before any check, so a second tap within half a second cannot raise StartMessage
    // again. The timer unlocks the button whatever happens next, including the early returns
    // below.
    if (_buttonBattle) _buttonBattle->SetInteractable(false);
    Invoke("EnableButtonClick", kBattleButtonLockSeconds, [this] { EnableButtonClick(); });

    if (!_playerData) return;
    // Energy equal to the cost is enough: with a cost of 5, 5 starts the run and 4 brings up the
    // popup, whose second button leads to the shop. The energy is compared here, not deducted.
    if (_playerData->Energy < _playerData->EntryEnergyCost) {
        eng::Log::Info("Not Enough Energy");
        PanelPopUP::Create("Insufficient Energy", "You don't have enough energy to start new game.", nullptr,
                           [] { Request(PanelName::Shop); }, std::string("Close"), std::string("Buy Energy"), false);
        return;
    }
    GameStateData startMessage;
    startMessage.GameState = GameState::StartMessage;
    EventManager::OnGameStateChangedEvent(startMessage);
}

void PanelMainMenu::EnableButtonClick() {
    if (_buttonBattle) _buttonBattle->SetInteractable(true);
}

// A claim raises this event too, after marking its mission claimed, so the badge also counts down:
// two waiting rewards become one.
void PanelMainMenu::OnMissionCompleted() { CheckMissionNotify(); }

void PanelMainMenu::CheckMissionNotify() {
    // Hidden first, so a missing database or a count of zero leaves no badge. With one mission
    // running, one finished and one claimed, the count is 1.
    if (_missionNotifiy) _missionNotifiy->SetActive(false);
    if (!_missionDatabase) return;
    int waiting = 0;
    for (const auto& mission : _missionDatabase->Missions)
        if (mission && mission->Finish && !mission->Claim) ++waiting;
    if (waiting > 0) {
        if (_missionNotifiyText) _missionNotifiyText->SetText(std::to_string(waiting));
        if (_missionNotifiy) _missionNotifiy->SetActive(true);
    }
}

void PanelMainMenu::GameEventControl() {
    if (!_gameEventDatabase || _gameEventButtons.empty()) return;
    for (const auto& row : _gameEventDatabase->GameEventDatas) {
        // Rows of other events are skipped, as are rows with no matching button entry.
        if (!row || row->GameEventName != GameEventName::EnergyParadise) continue;
        const GameEventButton* entry = nullptr;
        for (const GameEventButton& b : _gameEventButtons)
            if (b.GameEventName == row->GameEventName) {
                entry = &b;
                break;
            }
        if (!entry) continue;
        const bool active = row->IsEventActive();
        if (entry->Button) entry->Button->gameObject()->SetActive(active);
        // The message is touched on the first pass that reaches this point and left alone
        // afterwards, so one dismissed with OK does not reopen on the next visit. The button
        // follows the event on each pass.
        if (!_isShowEventMessage && _rectEventMessage) _rectEventMessage->gameObject()->SetActive(active);
        _isShowEventMessage = true;
    }
}

void PanelMainMenu::OnGoldValueChanged(std::int32_t gold) {
    if (_textGoldAmount) _textGoldAmount->SetText(NumberFormat::Grouped(gold));
}

void PanelMainMenu::OnEnergyValueChanged(std::int32_t energy) {
    if (_textEnergyAmount) _textEnergyAmount->SetText(NumberFormat::Grouped(energy));
}

}  // namespace Korvane
