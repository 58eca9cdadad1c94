/*
 * Keeps the countdown to the weekly reset and asks the backend for the last period's reward. Awake
 * computes a first reset date locally, and each listing that reaches Success replaces it.
 * LateUpdate paces CountdownStep, which either writes the remaining time or, once the date has
 * passed, sets _isProcessing and calls AskForReward again. That flag holds the countdown still
 * until Success sees a reset date in the future. Sign-in gates both the reward request and the
 * loading of entries on opening.
 */
#include "game/screens/leaderboard/PanelLeaderboard.h"

#include <fmt/format.h>

#include <iterator>
#include <string_view>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Label.h"
#include "game/core/data/LeaderboardID.h"
#include "game/core/events/EventManager.h"
#include "game/core/ui/PanelPopUP.h"
#include "game/core/ui/UIManager.h"
#include "game/services/online/OnlineBackend.h"
#include "game/services/online/OnlineManager.h"

namespace Korvane::UI {

// The offset is 1 to 7 days, never 0: Sunday (0) gives 1, Wednesday (3) gives 8 - 3 = 5, and
// Monday (1) gives 7, so a Monday skips to the next one even before 00:01.
eng::DateTime PanelLeaderboard::NextResetAfter(const eng::DateTime& now) {
    const int w = now.DayOfWeek();  // Sunday 0
    const int d = 1 - w;
    const int offset = d > 0 ? d : 8 - w;
    return now.Date().AddDays(offset).AddMillis(60'000);
}

namespace {
// Spelled into a buffer on the stack: the countdown ticks every second of a run.
using CountdownBuffer = fmt::basic_memory_buffer<char, 64>;
// Each unit is the remainder left by the larger one, so 90061 seconds become "1D 1H 1Min 1Sec".
// Days are not wrapped.
void FormatCountdown(CountdownBuffer& out, int64_t seconds) {
    fmt::format_to(std::back_inserter(out), "{0}D {1}H {2}Min {3}Sec", seconds / 86400, seconds / 3600 % 24,
                   seconds / 60 % 60, seconds % 60);
}
}  // namespace

std::string PanelLeaderboard::CountdownText(int64_t seconds) {
    CountdownBuffer text;
    FormatCountdown(text, seconds);
    return fmt::to_string(text);
}

void PanelLeaderboard::Awake() {
    _isProcessing = false;
    _nextResetDate = NextResetAfter(eng::Clock::Now());
}

void PanelLeaderboard::OnEnable() {
    EventManager::OnAuthenticationAction.Add(this, &PanelLeaderboard::OnAuthenticationAction);
}

void PanelLeaderboard::OnDisable() {
    EventManager::OnAuthenticationAction.Remove(this, &PanelLeaderboard::OnAuthenticationAction);
}

void PanelLeaderboard::OnAuthenticationAction(AuthenticationStatus status) {
    if (status != AuthenticationStatus::Authenticated) return;
    _isAuthenticated = true;
    eng::Log::Info("Leaderboard loaded");
    AskForReward();
}

void PanelLeaderboard::AskForReward() {
    // The answer may arrive after the panel is gone, so the callback holds a Ref and checks it
    // rather than capturing this.
    eng::Ref<PanelLeaderboard> self(this);
    OnlineManager* online = OnlineManager::Instance();
    if (!online) return;
    online->SentLastMonthLeaderboardReward(LeaderboardID::Leaderboard_Pearl, [self](const LeaderboardVersions& versions) {
        if (PanelLeaderboard* panel = self.Get()) panel->Success(versions);
    });
}

void PanelLeaderboard::Success(const LeaderboardVersions& versions) {
    _nextResetDate = versions.NextReset;
    // The listing of a new period ends the wait: its countdown starts at the next step.
    if (_isProcessing && eng::Clock::Now() < _nextResetDate) _isProcessing = false;
}

void PanelLeaderboard::LateUpdate() {
    _controlTime += eng::Time::DeltaTime();
    if (_controlTime <= 1.f) return;
    // Starting again from zero drops the fraction over a second, but no error builds up, because
    // each step reads the clock anew.
    _controlTime = 0.f;
    CountdownStep();
}

void PanelLeaderboard::CountdownStep() {
    if (_isProcessing) return;
    _currentTime = eng::Clock::Now();
    const int64_t remainingMillis = _nextResetDate.TotalMillis() - _currentTime.TotalMillis();
    if (remainingMillis < 0) {
        // The period is over: the reward check zeroes the pearls once the backend reports
        // the new period, and its listing brings the next reset.
        _isProcessing = true;
        if (_textDayLeft) _textDayLeft->SetText("Processing");
        if (_isAuthenticated) AskForReward();
        return;
    }
    // Checked only here, after the expiry branch, so that a panel without the label still asks for
    // the new period.
    if (!_textDayLeft) return;
    CountdownBuffer text;
    FormatCountdown(text, remainingMillis / 1000);
    _textDayLeft->SetText(std::string_view(text.data(), text.size()));
}

void PanelLeaderboard::WillOpen() {
    if (!_isAuthenticated) return;
    _loads.LoadOwnEntry({_textPlayerRank, _textPlayerName, _textPlayerScore});
    _loads.LoadList(_leaderboardBoxes);
}

void PanelLeaderboard::Opened() { NickNameNotification(); }

void PanelLeaderboard::NickNameNotification() {
    if (eng::Prefs::HasKey(kNickNameCheckedKey)) return;
    // Stored before the popup is built, so the notice counts as given whichever button closes it.
    eng::Prefs::SetInt(kNickNameCheckedKey, 1);
    PanelPopUP::Create(
        "Nickname Change", "Your nickname can be changed in settings.", nullptr,
        [] {
            if (UIManager* ui = UIManager::Instance()) ui->OpenPanel(PanelName::Setting);
        },
        "Close", "Change", false);
}

}  // namespace Korvane::UI
