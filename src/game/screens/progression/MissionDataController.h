#pragma once
// One row of the missions screen: the mission's icon, name, description, progress bar
// with "current/target", its reward cells and the claim button.
//
// Three looks: running (the bar, the claim button unusable), finished (the claim area,
// the button usable) and claimed (the claimed mark, no bar). A claim pays only a
// finished mission that was not claimed yet, however it is asked for: it marks the row
// claimed and saves it, grants the rewards (the profile adds and saves them in the same
// frame, so the store never holds one without the other), posts the new pearl total to
// the pearl board at the end of the frame and shows the rewards under "Mission Complete".
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/routines/Routine.h"

namespace eng {
class Button;
class GameObject;
class Label;
class Slider;
class UiImage;
}  // namespace eng

namespace Korvane {
class ItemDatabase;
class MissionData;
}  // namespace Korvane

namespace Korvane::UI {

class MissionDataController : public eng::Component {
public:
    static constexpr const char* kRewardTitle = "Mission Complete";

    // Scene data.
    eng::Label* _textMissionName = nullptr;
    eng::Label* _textMissionDescription = nullptr;
    eng::Label* _textMissionProgress = nullptr;
    eng::Slider* _sliderMissionProgress = nullptr;
    eng::UiImage* _imageMission = nullptr;
    eng::UiImage* _imageBackground = nullptr;
    eng::Button* _buttonClaim = nullptr;
    eng::GameObject* _panelClaim = nullptr;
    eng::UiImage* _imageComplete = nullptr;
    eng::Label* _textClaim = nullptr;
    eng::GameObject* _rewardContent = nullptr;
    eng::Template _missionRewardPrefab;  // an item cell
    const ItemDatabase* _itemDatabase = nullptr;

    // Binds the row to a mission and draws it.
    void InitializeMissionUI(MissionData* missionData);
    // Draws the bound mission again (nothing when none is bound).
    void InitializeMissionUI();
    void SetupMissionUI();
    void UpdateMissionProgress();
    void UpdateClaimButton();
    void ClaimReward();

    MissionData* Mission() const { return _missionData; }
    bool RewardsCreated() const { return _isMissionRewardsCreated; }

private:
    eng::Routine DelayReward();

    bool _isMissionRewardsCreated = false;
    MissionData* _missionData = nullptr;
};

}  // namespace Korvane::UI
