/*
 * Setup drives the tile: it reads the clock and the stored moment, applies the weekly reset, then
 * reads the claim flag and draws the tile as claimed, claimable or locked. The reset has to come
 * before the flag is read, or a Monday would still show last week's claim. A claim updates the
 * flag and the store, grants the reward and runs Setup again to redraw.
 */
#include "game/screens/progression/DailyRewardItemController.h"

#include <array>
#include <charconv>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/core/events/EventManager.h"
#include "game/core/ui/PanelPopUP.h"

namespace Korvane::UI {

// Zero padding keeps the text at 19 characters, the length ParseMoment insists on: month 3 is
// written as 03.
std::string DailyRewardItemController::FormatMoment(const eng::DateTime& m) {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", m.year, m.month, m.day, m.hour, m.minute, m.second);
}

std::optional<eng::DateTime> DailyRewardItemController::ParseMoment(std::string_view text) {
    // Exactly "yyyy-MM-dd HH:mm:ss".
    constexpr std::string_view kShape = "0000-00-00 00:00:00";
    if (text.size() != kShape.size()) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // A '0' in the shape stands for any digit; other characters must match exactly.
        if (kShape[i] == '0' ? !digit : text[i] != kShape[i]) return std::nullopt;
    }
    auto field = [text](std::size_t at, std::size_t length) {
        int value = 0;
        // Cannot fail or overflow: the shape check has left only digits here, four at most.
        std::from_chars(text.data() + at, text.data() + at + length, value);
        return value;
    };
    const eng::DateTime moment =
        eng::DateTime::Make(field(0, 4), field(5, 2), field(8, 2), field(11, 2), field(14, 2), field(17, 2));
    // The shape alone would let month 13 through, so the ranges are checked here.
    if (!moment.IsValid()) return std::nullopt;
    return moment;
}

void DailyRewardItemController::GetCurrentDay() {
    _currentDay = eng::Clock::UtcNow();
    const std::string stored = eng::Prefs::GetString(ResetKey(), FormatMoment(eng::DateTime::MinValue()));
    _lastResetDay = ParseMoment(stored).value_or(eng::DateTime::MinValue());
    ResetWeeklyRewards();
}

void DailyRewardItemController::ResetWeeklyRewards() {
    const int weekday = _currentDay.DayOfWeek();
    // With Monday as day 1 the offset on a Monday is zero, making the bound today's midnight. A
    // moment stored on Sunday evening triggers the reset; one stored this morning does not.
    const eng::DateTime monday = _currentDay.Date().AddDays(1 - weekday);
    if (_lastResetDay < monday && weekday == static_cast<int>(DayOfWeek::Monday)) {
        eng::Prefs::SetInt(ClaimKey(), 0);
        _isClaim = 0;
        // Moves the stored moment past the bound, so another Setup on the same Monday keeps a
        // claim made since.
        eng::Prefs::SetString(ResetKey(), FormatMoment(_currentDay));
        eng::Log::Info("Daily Reward reset");
    }
}

void DailyRewardItemController::Setup() {
    GetCurrentDay();
    if (_textGoldAmount) _textGoldAmount->SetText(std::to_string(_reward.Amount));
    _isClaim = eng::Prefs::GetInt(ClaimKey(), 0);
    if (_isClaim == 1) {
        if (_buttonClaim) _buttonClaim->SetInteractable(false);
        if (_rectFocus) _rectFocus->SetActive(false);
        if (_rectComplete) _rectComplete->SetActive(true);
    } else if (IsClaimableDay()) {
        if (_buttonClaim) {
            _buttonClaim->SetInteractable(true);
            // Setup can run repeatedly; clearing first keeps a click from calling the claim
            // several times.
            _buttonClaim->OnClick().RemoveAllListeners();
            _buttonClaim->OnClick().AddListener([this] { ClaimDailyReward(); });
        }
        if (_rectFocus) _rectFocus->SetActive(true);
    } else {
        if (_buttonClaim) _buttonClaim->SetInteractable(false);
        if (_rectFocus) _rectFocus->SetActive(false);
    }
}

void DailyRewardItemController::ClaimDailyReward() {
    // Tests the day and flag that Setup last read, so Setup must have run before.
    if (!IsClaimableDay() || _isClaim != 0) return;
    // Set before the grant and the popup, so a repeated call during either stops at the check
    // above.
    _isClaim = 1;
    eng::Prefs::SetInt(ClaimKey(), 1);
    const std::array<ItemWithAmount, 1> grant{_reward};
    EventManager::OnPlayerBuyItemEvent(grant);
    PanelPopUP::Create(kRewardTitle, grant);
    eng::Prefs::SetString(ResetKey(), FormatMoment(_currentDay));
    Setup();
}

}  // namespace Korvane::UI
