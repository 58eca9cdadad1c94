/*
 * Binds a row to one mission and redraws it from that mission's own Finish, Claim and progress
 * values; the row itself remembers just the binding and whether its reward cells exist. Drawing
 * runs in a fixed order: texts and cells, then progress, then the claim state, which overrides
 * parts of the earlier steps. ClaimReward changes the mission first and then redraws through the
 * same path, so the look follows from the data.
 */
#include "game/screens/progression/MissionDataController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/data/ItemDatabase.h"
#include "game/core/data/MissionData.h"
#include "game/core/data/PlayerData.h"
#include "game/core/events/EventManager.h"
#include "game/core/state/GameManager.h"
#include "game/core/ui/ItemFrameController.h"
#include "game/core/ui/PanelPopUP.h"
#include "game/services/analytics/FirebaseManager.h"
#include "game/services/online/OnlineManager.h"

namespace Korvane::UI {

namespace {

// Switches the whole object that carries the component, not the component alone, and accepts null
// for parts the scene leaves out.
void Show(eng::Component* part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}

}  // namespace

void MissionDataController::InitializeMissionUI(MissionData* missionData) {
    _missionData = missionData;
    SetupMissionUI();
    UpdateMissionProgress();
    // Must come last of the three: the steps before it set the running background and show the
    // progress bar, and this one replaces the background of a finished mission and hides the bar
    // of a claimed one.
    UpdateClaimButton();
    gameObject()->SetActive(true);
}

void MissionDataController::InitializeMissionUI() {
    if (!_missionData) return;
    SetupMissionUI();
    UpdateMissionProgress();
    UpdateClaimButton();
    gameObject()->SetActive(true);
}

void MissionDataController::SetupMissionUI() {
    if (!_missionData) return;
    if (_textMissionName) _textMissionName->SetText(_missionData->MissionName);
    if (_textMissionDescription) _textMissionDescription->SetText(_missionData->MissionDescription);
    if (_imageMission) _imageMission->SetSprite(_missionData->MissionSprite);
    if (_imageBackground) _imageBackground->SetSprite(_missionData->OnMissionBackground);
    if (_isMissionRewardsCreated) return;
    // The cells are built once per row. Each redraw passes through here, including the one after a
    // claim, and would otherwise append another copy of every reward.
    _isMissionRewardsCreated = true;
    if (!_rewardContent || !_missionRewardPrefab) return;
    for (const ItemWithAmount& reward : _missionData->Rewards) {
        eng::GameObject* cell = eng::Instantiate(_missionRewardPrefab, _rewardContent);
        if (!cell) continue;
        // Without an item database the cell still gets its amount, with null for the item.
        if (auto* frame = cell->GetComponent<ItemFrameController>())
            frame->Setup(_itemDatabase ? _itemDatabase->GetItemData(reward.ItemName) : nullptr, reward.Amount);
    }
}

void MissionDataController::UpdateMissionProgress() {
    if (!_missionData) return;
    if (_textMissionProgress)
        _textMissionProgress->SetText(std::to_string(_missionData->CurrentObjective) + "/" +
                                      std::to_string(_missionData->TargetObjective));
    if (eng::Slider* slider = _sliderMissionProgress) {
        Show(slider, true);
        slider->SetWholeNumbers(true);
        // The range is set before the value, so the value is measured against this mission's
        // target and not the range of an earlier draw. Progress of 3 out of 10 fills three tenths
        // of the bar.
        slider->SetRange(0.f, static_cast<float>(_missionData->TargetObjective));
        slider->SetValueWithoutNotify(static_cast<float>(_missionData->CurrentObjective));
    }
}

void MissionDataController::UpdateClaimButton() {
    if (!_missionData) return;
    const MissionData& mission = *_missionData;
    // Finish is tested first, so a mission marked claimed but not finished is drawn as running.
    if (!mission.Finish) {
        if (_imageBackground) _imageBackground->SetSprite(mission.OnMissionBackground);
        Show(_sliderMissionProgress, true);
        if (_buttonClaim) _buttonClaim->SetInteractable(false);
        if (_panelClaim) _panelClaim->SetActive(false);
        Show(_textClaim, false);
        Show(_imageComplete, false);
    } else if (!mission.Claim) {
        if (_imageBackground) _imageBackground->SetSprite(mission.CompleteBackground);
        Show(_sliderMissionProgress, true);
        if (_buttonClaim) {
            _buttonClaim->SetInteractable(true);
            // This branch runs on each redraw of a finished mission; clearing first leaves a
            // single claim listener.
            _buttonClaim->OnClick().RemoveAllListeners();
            _buttonClaim->OnClick().AddListener([this] { ClaimReward(); });
        }
        if (_panelClaim) _panelClaim->SetActive(true);
        Show(_textClaim, true);
        Show(_imageComplete, false);
    } else {
        if (_imageBackground) _imageBackground->SetSprite(mission.CompleteBackground);
        Show(_sliderMissionProgress, false);
        if (_buttonClaim) _buttonClaim->SetInteractable(false);
        if (_panelClaim) _panelClaim->SetActive(true);
        Show(_textClaim, false);
        Show(_imageComplete, true);
    }
}

void MissionDataController::ClaimReward() {
    // Only a finished mission that was not claimed pays, whoever asks.
    if (!_missionData || !_missionData->Finish || _missionData->Claim) return;
    MissionData& mission = *_missionData;
    // Marked before anything else happens, so a second call made from one of the events or the
    // popup stops at the check above.
    mission.Claim = true;
    if (_buttonClaim) _buttonClaim->SetInteractable(false);
    mission.SaveMission();
    EventManager::OnPlayerBuyItemEvent(mission.Rewards);
    // Started in the same frame as the grant, but it waits for the end of the frame before reading
    // the pearl total, so the rewards just granted can be counted in it.
    StartCoroutine(DelayReward());
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(AudioName::SFX_Successful);
    PanelPopUP::Create(kRewardTitle, mission.Rewards);
    InitializeMissionUI();
    // Raised once Claim is set, because the main menu recounts its badge on this event and must no
    // longer include this mission.
    EventManager::OnMissionCompletedEvent();
    FirebaseManager::LogEvent(FirebaseEvent::mission_complete);
}

eng::Routine MissionDataController::DelayReward() {
    co_await eng::EndOfFrame{};
    GameManager* manager = GameManager::Instance();
    OnlineManager* online = OnlineManager::Instance();
    // With no online manager, game manager or player data the score is skipped; the claim itself
    // is already done and does not depend on it.
    if (online && manager && manager->PlayerData)
        online->AddNewScore(LeaderboardID::Leaderboard_Pearl, static_cast<double>(manager->PlayerData->Pearl));
}

}  // namespace Korvane::UI
