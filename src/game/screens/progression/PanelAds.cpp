/*
 * Keeps two daily offers in step with the store and pays them out. The counts in Prefs are the
 * lasting values, and the two count members are copies that Initialize reads back. It runs on
 * reaching the main menu, on a daily reset and after a grant, so a change to a count has to be
 * stored before Initialize is called. A press goes through the handlers bound there, which either
 * raise the buy-item event with the reward list or show the limit pop-up.
 */
#include "game/screens/progression/PanelAds.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/core/events/EventManager.h"
#include "game/core/ui/PanelPopUP.h"

namespace Korvane::UI {

void PanelAds::OnEnable() {
    Panel::OnEnable();
    EventManager::OnGameStateChanged.Add(this, &PanelAds::OnGameStateChanged);
    EventManager::OnDailyReset.Add(this, &PanelAds::OnDailyReset);
}

void PanelAds::OnDisable() {
    EventManager::OnGameStateChanged.Remove(this, &PanelAds::OnGameStateChanged);
    EventManager::OnDailyReset.Remove(this, &PanelAds::OnDailyReset);
    Panel::OnDisable();
}

void PanelAds::OnGameStateChanged(GameStateData& gameStateData) {
    if (gameStateData.GameState == GameState::MainMenu) Initialize();
}

void PanelAds::OnDailyReset() {
    // The zeros go to the store, not to the members, because Initialize reloads the members from
    // it.
    eng::Prefs::SetInt(kGoldCountKey, 0);
    eng::Prefs::SetInt(kEnergyCountKey, 0);
    Initialize();
}

void PanelAds::Initialize() {
    // Both marks are hidden first because the code below can only show them; without this,
    // yesterday's mark would stay after a reset.
    if (_rectGoldCompleted) _rectGoldCompleted->SetActive(false);
    if (_rectEnergyCompleted) _rectEnergyCompleted->SetActive(false);
    _freeGoldCount = eng::Prefs::GetInt(kGoldCountKey, 0);
    _freeEnergyCount = eng::Prefs::GetInt(kEnergyCountKey, 0);
    if (!_buttonFreeEnergy) {
        eng::Log::Info("Energy Button is null (" + gameObject()->Name() + ")");
        return;
    }
    if (!_buttonFreeGold) {
        eng::Log::Info("Gold Button is null (" + gameObject()->Name() + ")");
        return;
    }
    // Initialize runs many times on the same buttons. Without the removal, a third run would leave
    // three listeners and one press would call the handler three times.
    _buttonFreeEnergy->OnClick().RemoveAllListeners();
    _buttonFreeEnergy->OnClick().AddListener([this] { OnButtonFreeEnergy(); });
    _buttonFreeGold->OnClick().RemoveAllListeners();
    _buttonFreeGold->OnClick().AddListener([this] { OnButtonFreeGold(); });

    if (_textGoldCount) _textGoldCount->SetText(std::to_string(_freeGoldCount) + "/" + std::to_string(_freeGoldCountMax));
    // The test is >= so that a stored 3 still counts as used up if the maximum is lowered to 2.
    if (_freeGoldCount >= _freeGoldCountMax && _rectGoldCompleted) _rectGoldCompleted->SetActive(true);
    if (_textEnergyCount)
        _textEnergyCount->SetText(std::to_string(_freeEnergyCount) + "/" + std::to_string(_freeEnergyCountMax));
    if (_freeEnergyCount >= _freeEnergyCountMax && _rectEnergyCompleted) _rectEnergyCompleted->SetActive(true);
}

namespace {

void ShowLimit() {
    PanelPopUP::Create(PanelAds::kLimitTitle, PanelAds::kLimitMessage, nullptr, nullptr, "Close", "Ok", false);
}

}  // namespace

void PanelAds::OnButtonFreeGold() {
    if (_freeGoldCount >= _freeGoldCountMax)
        ShowLimit();
    else
        RewardMaxGold();
}

void PanelAds::OnButtonFreeEnergy() {
    if (_freeEnergyCount >= _freeEnergyCountMax)
        ShowLimit();
    else
        RewardMaxEnergy();
}

void PanelAds::RewardMaxGold() {
    EventManager::OnPlayerBuyItemEvent(_goldMaxReward);
    PanelPopUP::Create(kRewardTitle, _goldMaxReward);
    // One grant uses up the whole day: with a maximum of 3 the count goes from 0 straight to 3,
    // and Initialize then shows "3/3" and the mark.
    _freeGoldCount = _freeGoldCountMax;
    eng::Prefs::SetInt(kGoldCountKey, _freeGoldCount);
    Initialize();
}

void PanelAds::RewardMaxEnergy() {
    EventManager::OnPlayerBuyItemEvent(_energMaxReward);
    PanelPopUP::Create(kRewardTitle, _energMaxReward);
    _freeEnergyCount = _freeEnergyCountMax;
    eng::Prefs::SetInt(kEnergyCountKey, _freeEnergyCount);
    Initialize();
}

}  // namespace Korvane::UI
