#pragma once
// The missions screen: one row per daily mission, in the table's order, with the gold
// and energy counters and a button to the shop. The rows are made at the first opening
// and drawn again from their missions at every later one. The screen stays enabled while
// hidden, so its counters follow the profile.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "game/core/ui/Panel.h"
#include "game/screens/progression/MissionDataController.h"

namespace eng {
class GameObject;
class Label;
}  // namespace eng

namespace Korvane {
class MissionDatabase;
}

namespace Korvane::UI {

class PanelMission : public Panel {
public:
    // Scene data.
    eng::Label* _textGoldAmount = nullptr;
    eng::Label* _textEnergyAmount = nullptr;
    eng::Template _missionDataController;  // the row template; its root carries a MissionDataController
    eng::GameObject* _missionDataContent = nullptr;
    MissionDatabase* _missionDatabase = nullptr;

    void CreateMissionDataController();
    void ButtonOpenShop();
    void OnGoldValueChanged(std::int32_t goldAmount);
    void OnEnergyValueChanged(std::int32_t energyAmount);

    const std::vector<eng::Ref<MissionDataController>>& Rows() const { return _missionDataControllers; }
    bool IsMissionDataControllerCreated() const { return isMissionDataControllerCreated; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void WillOpen() override;

private:
    std::vector<eng::Ref<MissionDataController>> _missionDataControllers;
    bool isMissionDataControllerCreated = false;
};

}  // namespace Korvane::UI
