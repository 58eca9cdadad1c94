/*
 * Fills the mystery-egg event screen when it opens and keeps its egg count, leaderboard pane and
 * reward request current through events. WillOpen writes the egg count and the end date, then
 * hands level j of the event table to box j, and one catch there logs whatever stops the refresh.
 * The leaderboard toggle runs separately: it keeps its latest fade in _leaderboardTween so that a
 * newer toggle can stop it, and _loads fills the rows. A sign-in starts DelayControl, which
 * compares today with the event's end date and may ask the online service for the board's reward.
 */
#include "game/screens/event/PanelEnergyParadise.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/core/data/DataReaders.h"
#include "game/core/data/GameEventDatabase.h"
#include "game/core/data/LeaderboardID.h"
#include "game/core/data/PlayerData.h"
#include "game/core/events/EventManager.h"
#include "game/core/state/GameManager.h"
#include "game/core/ui/UiTweens.h"
#include "game/screens/event/GameEventBoxController.h"
#include "game/services/online/OnlineManager.h"

namespace Korvane::UI {

void PanelEnergyParadise::OnEnable() {
    EventManager::OnEventItemValueChanged.Add(this, &PanelEnergyParadise::OnEventItemValueChanged);
    EventManager::OnAuthenticationAction.Add(this, &PanelEnergyParadise::OnAuthenticationAction);
}

void PanelEnergyParadise::OnDisable() {
    EventManager::OnEventItemValueChanged.Remove(this, &PanelEnergyParadise::OnEventItemValueChanged);
    EventManager::OnAuthenticationAction.Remove(this, &PanelEnergyParadise::OnAuthenticationAction);
}

// Looks for the fixed name EnergyParadise rather than _gameEventName and skips null rows. A
// missing table gives an empty line, so WillOpen still clears the label before it reports the
// table.
std::string PanelEnergyParadise::EndDateLine() const {
    if (!_gameEventDatabase) return "";
    for (const auto& row : _gameEventDatabase->GameEventDatas)
        if (row && row->GameEventName == GameEventName::EnergyParadise)
            return "End Date <color=#FF7979>" + row->EndDate + "</color>";
    return "";
}

// The steps share one try block, so a throw skips the rest: with the egg label set but no profile,
// neither the date nor the boxes are refreshed on this opening.
void PanelEnergyParadise::WillOpen() {
    try {
        if (_textMysteryEggAmount) {
            GameManager* manager = GameManager::Instance();
            if (!manager || !manager->PlayerData) throw std::runtime_error("No player profile to show the mystery eggs of");
            _textMysteryEggAmount->SetText(std::to_string(manager->PlayerData->MysteryEgg));
        }
        const std::string line = EndDateLine();
        if (_textTitleDate) _textTitleDate->SetText(line);

        if (!_gameEventDatabase) throw std::runtime_error("The event screen has no event table");
        const GameEventData* event = nullptr;
        for (const auto& row : _gameEventDatabase->GameEventDatas)
            if (row && row->GameEventName == _gameEventName) {
                event = row.get();
                break;
            }
        if (!event) return;
        // Boxes are matched by index and may outnumber the levels. With five levels and three
        // boxes, the first three are set up before level 4 throws; a null box entry just leaves
        // its level unshown.
        for (size_t j = 0; j < event->GameEventLevels.size(); ++j) {
            if (j >= _gameEventBoxControllers.size())
                throw std::out_of_range("The event level " + std::to_string(j + 1) + " has no box to show it");
            GameEventBoxController* box = _gameEventBoxControllers[j];
            if (!box) continue;
            // The box keeps a pointer into the table's level list, so that list must not be
            // resized or replaced while the box can still use it.
            box->_gameEventLevel = &event->GameEventLevels[j];
            box->SetupBox();
        }
    } catch (const std::exception& e) {
        eng::Log::Info("1010");
        eng::Log::Error(e.what());
    }
}

void PanelEnergyParadise::OnEventItemValueChanged(int value) {
    if (_textMysteryEggAmount) _textMysteryEggAmount->SetText(std::to_string(value));
}

void PanelEnergyParadise::OnButtonEventLeaderboard(bool open) {
    if (!_panelLeaderboard) return;
    auto* group = _panelLeaderboard->GetComponent<eng::CanvasGroup>();
    if (!group) group = _panelLeaderboard->AddComponent<eng::CanvasGroup>();
    // Only the newest toggle's fade runs: the completion of an earlier fade-out would
    // otherwise hide a pane that was opened again meanwhile.
    if (_leaderboardTween) _leaderboardTween->Kill(false);
    if (open) {
        _panelLeaderboard->SetActive(true);
        _leaderboardTween = FadeGroup(group, 1.f, kLeaderboardFadeSeconds);
        SetPlayerData();
        LoadPlayersData();
        return;
    }
    // The pane may be destroyed before the fade ends, so the callback holds a Ref and checks it
    // instead of keeping the raw pointer.
    eng::Ref<eng::GameObject> pane(_panelLeaderboard);
    _leaderboardTween = FadeGroup(group, 0.f, kLeaderboardFadeSeconds);
    _leaderboardTween->OnComplete([pane] {
        if (eng::GameObject* p = pane.Get()) p->SetActive(false);
    });
}

void PanelEnergyParadise::SetPlayerData() { _loads.LoadOwnEntry({_textPlayerRank, _textPlayerName, _textPlayerScore}); }

void PanelEnergyParadise::LoadPlayersData() { _loads.LoadList(_leaderboardBoxes); }

void PanelEnergyParadise::OnAuthenticationAction(AuthenticationStatus status) {
    if (status != AuthenticationStatus::Authenticated) return;
    StartCoroutine(DelayControl());
}

// With an end on day 100, days 101 to 107 give true, while 100 and 108 give false.
bool PanelEnergyParadise::IsRewardCheckDay(const std::string& today, const std::string& end) {
    const int64_t day = ParseDateText(today).DayNumber();
    const int64_t last = ParseDateText(end).DayNumber();
    return day > last && day <= last + kRewardCheckDays;
}

eng::Routine PanelEnergyParadise::DelayControl() {
    co_await eng::EndOfFrame{};
    const GameEventData* event =
        _gameEventDatabase ? _gameEventDatabase->GetGameEventData(GameEventName::EnergyParadise) : nullptr;
    if (!event) co_return;
    // An end date that fails to parse or a missing online service is logged here rather than
    // escaping the coroutine.
    try {
        if (IsRewardCheckDay(OnlineManager::GetDateTimeNowOnlyDate(), event->EndDate)) {
            OnlineManager* online = OnlineManager::Instance();
            if (!online) throw std::runtime_error("Online services are not running");
            online->SentLastMonthLeaderboardReward(LeaderboardID::Leaderboard_Energy_Paradise);
        }
    } catch (const std::exception& e) {
        eng::Log::Info("1015");
        eng::Log::Error(e.what());
    }
}

}  // namespace Korvane::UI
