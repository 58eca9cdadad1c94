#pragma once
// The main menu, between runs: the gold and energy counts, the battle button with its
// energy check, the buttons that open the other screens by name, the missions badge with
// the number of rewards waiting to be claimed, and the dated event's button while that
// event runs. It stays enabled while hidden, so its wallet labels and badge stay current.
#include <cstdint>
#include <vector>

#include "game/core/state/GameStateData.h"
#include "game/core/ui/Panel.h"
#include "game/screens/menu/GameEventButton.h"

namespace eng {
class Button;
class GameObject;
class Label;
class RectTransform;
}  // namespace eng

namespace Korvane {

class PlayerData;
class MissionDatabase;
class GameEventDatabase;

class PanelMainMenu : public UI::Panel {
public:
    static constexpr float kBattleButtonLockSeconds = 0.5f;

    // Scene data.
    eng::Button* _buttonBattle = nullptr;
    eng::Label* _textGoldAmount = nullptr;
    eng::Label* _textEnergyAmount = nullptr;
    eng::GameObject* _missionNotifiy = nullptr;
    eng::Label* _missionNotifiyText = nullptr;
    Korvane::PlayerData* _playerData = nullptr;
    Korvane::MissionDatabase* _missionDatabase = nullptr;
    Korvane::GameEventDatabase* _gameEventDatabase = nullptr;
    std::vector<GameEventButton> _gameEventButtons;
    eng::RectTransform* _rectEventMessage = nullptr;

    // Scene-bound buttons: each asks the registry for one screen.
    void OnShopButtonClicked();
    void OnUpgradeButtonClicked();
    void OnMissionButtonClicked();
    void OnSettingButtonClicked();
    void OnAdButtonClicked();
    void OnEnergyParadiseButtonClicked();
    void OnLeaderboardButtonClicked();
    void OnDailyRewardButtonClicked();
    // The battle button (attached by the menu itself).
    void OnPlayButtonClicked();
    void EnableButtonClick();

    void CheckMissionNotify();
    void GameEventControl();

    bool IsShowEventMessage() const { return _isShowEventMessage; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnGameStateChanged(GameStateData& gameStateData);
    void OnGoldValueChanged(std::int32_t gold);
    void OnEnergyValueChanged(std::int32_t energy);
    void OnMissionCompleted();

    bool _isShowEventMessage = false;
};

}  // namespace Korvane
