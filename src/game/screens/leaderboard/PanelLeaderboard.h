#pragma once
// The pearl leaderboard screen: the player's own rank, name and score, the first 50
// places and a countdown to the board's weekly reset (game time drives it, so it stands
// still while the game is stopped). At every sign-in it asks for the last period's reward
// and takes the next reset from the board's listing. When the countdown runs out it shows
// "Processing" and asks the reward check again: the check zeroes the pearls once, when the
// backend reports the new period, and its listing starts the next countdown. The first
// opening ever tells the player that the nickname can be changed in the settings.
#include <vector>

#include "engine/platform/DateTime.h"
#include "game/core/data/AuthenticationStatus.h"
#include "game/core/ui/Panel.h"
#include "game/screens/leaderboard/LeaderboardLoads.h"

namespace eng {
class Label;
}  // namespace eng

namespace Korvane {
class EmptyLeaderboardBoxController;
struct LeaderboardVersions;
}  // namespace Korvane

namespace Korvane::UI {

class PanelLeaderboard : public Panel {
public:
    static constexpr const char* kNickNameCheckedKey = "IsNickNameChecked";

    eng::Label* _textPlayerRank = nullptr;
    eng::Label* _textPlayerName = nullptr;
    eng::Label* _textPlayerScore = nullptr;
    eng::Label* _textDayLeft = nullptr;
    std::vector<EmptyLeaderboardBoxController*> _leaderboardBoxes;

    void OnAuthenticationAction(AuthenticationStatus status);
    // The board's listing from the reward check: its next reset.
    void Success(const LeaderboardVersions& versions);

    bool IsAuthenticated() const { return _isAuthenticated; }
    bool IsProcessing() const { return _isProcessing; }
    eng::DateTime NextResetDate() const { return _nextResetDate; }

    // The next Monday strictly after the day of `now`, at 00:01.
    static eng::DateTime NextResetAfter(const eng::DateTime& now);
    // "{0}D {1}H {2}Min {3}Sec" of a span in whole seconds.
    static std::string CountdownText(int64_t seconds);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void WillOpen() override;
    void Opened() override;

private:
    void CountdownStep();
    void AskForReward();
    void NickNameNotification();

    LeaderboardLoads _loads{"Leaderboard_Pearl", {"1015", "1016", "1017", "1018"}};
    bool _isAuthenticated = false;
    bool _isProcessing = false;
    eng::DateTime _currentTime;
    eng::DateTime _nextResetDate;
    float _controlTime = 0.f;
};

}  // namespace Korvane::UI
