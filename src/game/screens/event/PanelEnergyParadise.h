#pragma once
// The mystery-egg event's screen: the player's mystery eggs, the event's end date, and
// one reward box per reward level of the event, each bought once with eggs. A toggle
// shows the event's own leaderboard in a pane that fades in over 0.5 s of game time and
// loads the board (the player's entry and the first 50 places) at every opening; a newer
// toggle stops the fade still running, so the last one decides whether the pane shows.
//
// After every sign-in the screen asks for the event board's last-period reward when the
// event ended within the last seven days (the end date excluded, the seventh day
// included). The screen stays enabled while hidden, so its egg count follows the profile.
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/tween/Tween.h"
#include "game/core/data/AuthenticationStatus.h"
#include "game/core/data/GameEventName.h"
#include "game/core/ui/Panel.h"
#include "game/screens/leaderboard/LeaderboardLoads.h"

namespace eng {
class GameObject;
class Label;
}  // namespace eng

namespace Korvane {
class EmptyLeaderboardBoxController;
class GameEventBoxController;
class GameEventDatabase;
}  // namespace Korvane

namespace Korvane::UI {

class PanelEnergyParadise : public Panel {
public:
    static constexpr float kLeaderboardFadeSeconds = 0.5f;
    static constexpr int kRewardCheckDays = 7;

    Korvane::GameEventName _gameEventName = Korvane::GameEventName::EnergyParadise;
    eng::Label* _textMysteryEggAmount = nullptr;  // either label may be left unset
    eng::Label* _textTitleDate = nullptr;
    std::vector<GameEventBoxController*> _gameEventBoxControllers;  // box i shows level i
    GameEventDatabase* _gameEventDatabase = nullptr;
    eng::Label* _textPlayerRank = nullptr;
    eng::Label* _textPlayerName = nullptr;
    eng::Label* _textPlayerScore = nullptr;
    eng::GameObject* _panelLeaderboard = nullptr;  // carries a canvas group
    std::vector<EmptyLeaderboardBoxController*> _leaderboardBoxes;

    // The board pane's open and close controls.
    void OnButtonEventLeaderboard(bool open);
    // Bus handlers.
    void OnEventItemValueChanged(int value);
    void OnAuthenticationAction(AuthenticationStatus status);

    // "End Date <color=#FF7979>yyyy-MM-dd</color>" of the first EnergyParadise row, or "".
    std::string EndDateLine() const;
    // Whether a sign-in on `today` asks for the board's reward of an event that ended on
    // `end` (both "yyyy-MM-dd"); a date that is not one throws.
    static bool IsRewardCheckDay(const std::string& today, const std::string& end);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void WillOpen() override;

private:
    eng::Routine DelayControl();
    void SetPlayerData();
    void LoadPlayersData();

    LeaderboardLoads _loads{"Leaderboard_Energy_Paradise", {"1011", "1012", "1013", "1014"}};
    eng::TweenPtr _leaderboardTween;
};

}  // namespace Korvane::UI
