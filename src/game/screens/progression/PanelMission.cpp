/*
 * Fills the mission list when the screen opens and keeps its two counters current. WillOpen leads
 * to CreateMissionDataController, which makes the rows from the template and the mission table the
 * first time and afterwards asks the kept rows to redraw. The gold and energy handlers work apart
 * from this: they are subscribed between OnEnable and OnDisable and write straight to their
 * labels.
 */
#include "game/screens/progression/PanelMission.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/core/data/MissionDatabase.h"
#include "game/core/events/EventManager.h"
#include "game/core/ui/NumberFormat.h"
#include "game/core/ui/UIManager.h"

namespace Korvane::UI {

void PanelMission::OnEnable() {
    Panel::OnEnable();
    EventManager::OnGoldValueChanged.Add(this, &PanelMission::OnGoldValueChanged);
    EventManager::OnEnergyValueChanged.Add(this, &PanelMission::OnEnergyValueChanged);
}

void PanelMission::OnDisable() {
    EventManager::OnGoldValueChanged.Remove(this, &PanelMission::OnGoldValueChanged);
    EventManager::OnEnergyValueChanged.Remove(this, &PanelMission::OnEnergyValueChanged);
    Panel::OnDisable();
}

void PanelMission::WillOpen() { CreateMissionDataController(); }

void PanelMission::CreateMissionDataController() {
    if (isMissionDataControllerCreated) {
        // The call without an argument redraws a row from the mission it was given when made. The
        // rows are held through Ref, so one whose controller is gone yields null and is passed
        // over.
        for (const eng::Ref<MissionDataController>& row : _missionDataControllers)
            if (MissionDataController* controller = row.Get()) controller->InitializeMissionUI();
        return;
    }
    if (_missionDatabase && _missionDataController) {
        for (const auto& mission : _missionDatabase->Missions) {
            eng::GameObject* object = eng::Instantiate(_missionDataController, _missionDataContent);
            auto* row = object ? object->GetComponent<MissionDataController>() : nullptr;
            if (!row) continue;
            // The row gets a plain pointer to a mission that the table owns, so the table must
            // outlive the rows.
            row->InitializeMissionUI(mission.get());
            _missionDataControllers.push_back(row);
        }
    }
    isMissionDataControllerCreated = true;
}

void PanelMission::ButtonOpenShop() {
    if (UIManager* ui = UIManager::Instance()) ui->OpenPanel(PanelName::Shop);
}

void PanelMission::OnGoldValueChanged(std::int32_t goldAmount) {
    if (_textGoldAmount) _textGoldAmount->SetText(NumberFormat::Grouped(goldAmount));
}

void PanelMission::OnEnergyValueChanged(std::int32_t energyAmount) {
    if (_textEnergyAmount) _textEnergyAmount->SetText(NumberFormat::Grouped(energyAmount));
}

}  // namespace Korvane::UI
