/*
 * Draws a slot from the flags of its upgrade row and writes nothing to that row. SetupSlot picks
 * the look and ControlProgressSign the marks, first in Awake and again after each upgrade event
 * that reaches an enabled slot. A click only opens a question; its confirm button raises
 * OnUpgradeEvent with the row, and the slot's new look comes back through OnUpgradeChanged.
 */
#include "game/screens/progression/UpgradeSlotController.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/core/data/UpgradeData.h"
#include "game/core/events/EventManager.h"
#include "game/core/ui/NumberFormat.h"
#include "game/core/ui/PanelPopUP.h"

namespace Korvane::UI {

namespace {

void Show(eng::Component* part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}

}  // namespace

void UpgradeSlotController::Awake() {
    if (_buttonSlot) {
        _buttonSlot->OnClick().AddListener([this] { OnSlotClicked(); });
        // Stays unusable until SetupSlot finds a row that is uncovered and not yet owned.
        _buttonSlot->SetInteractable(false);
    }
    if (_upgradeData) {
        if (_textGoldCost) _textGoldCost->SetText(NumberFormat::Grouped(_upgradeData->UnlockCost));
        if (_textUpgradeName)
            _textUpgradeName->SetText(fmt::format("{0} {1}{2}", _upgradeData->VisibleName(), _upgradeData->VisibleSign(),
                                                  _upgradeData->Stat));
    }
    // Covered by default: without a row SetupSlot returns at once, and the slot stays like this.
    if (_hidePanel) _hidePanel->SetActive(true);
    Show(_imageUnlockBorder, false);
    ControlProgressSign();
    SetupSlot();
}

void UpgradeSlotController::OnEnable() {
    EventManager::OnUpgradeChanged.Add(this, &UpgradeSlotController::OnUpgradeChanged);
    // Events raised while the slot was disabled did not reach it, so it reads the row afresh.
    SetupSlot();
}

void UpgradeSlotController::OnDisable() { EventManager::OnUpgradeChanged.Remove(this, &UpgradeSlotController::OnUpgradeChanged); }

void UpgradeSlotController::SetupSlot() {
    if (!_upgradeData) return;
    if (!_upgradeData->Unhid) {
        if (_hidePanel) _hidePanel->SetActive(true);
        Show(_imageGold, false);
        Show(_textGoldCost, false);
        return;
    }
    if (_hidePanel) _hidePanel->SetActive(false);
    if (_upgradeData->Unlocked) {
        Show(_imageGold, false);
        if (_textGoldCost) _textGoldCost->SetText("Unlocked");
        Show(_textGoldCost, true);
        if (_buttonSlot) _buttonSlot->SetInteractable(false);
        Show(_imageUnlockBorder, true);
    } else {
        Show(_imageGold, true);
        // The owned look writes "Unlocked" into this same label, so the price is set again here.
        if (_textGoldCost) _textGoldCost->SetText(NumberFormat::Grouped(_upgradeData->UnlockCost));
        Show(_textGoldCost, true);
        if (_buttonSlot) _buttonSlot->SetInteractable(true);
        Show(_imageUnlockBorder, false);
    }
}

void UpgradeSlotController::ControlProgressSign() {
    if (_imageProgressSign.empty() || !_upgradeData) return;
    const bool hasRequirement = !_upgradeData->UnlockRequirement.empty();
    for (eng::UiImage* sign : _imageProgressSign) {
        if (!sign) continue;
        sign->gameObject()->SetActive(hasRequirement);
        if (hasRequirement) sign->SetColor(_upgradeData->Unlocked ? kSignUnlocked : kSignLocked);
    }
}

// Which row changed does not matter, since another row's purchase can uncover this slot. Several
// events in one frame only repeat the same redraw.
void UpgradeSlotController::OnUpgradeChanged(UpgradeData& /*upgradeData*/) { StartCoroutine(DelayControl()); }

eng::Routine UpgradeSlotController::DelayControl() {
    co_await eng::EndOfFrame{};
    ControlProgressSign();
    SetupSlot();
}

void UpgradeSlotController::OnSlotClicked() {
    // The confirm callback holds the row and not the slot, so it does not depend on the slot still
    // being there; the row must outlive the box.
    UpgradeData* row = _upgradeData;
    if (!row) return;
    PanelPopUP::Create(kConfirmTitle, kConfirmMessage, nullptr, [row] { EventManager::OnUpgradeEvent(*row); }, "Close",
                       "Upgrade", false);
}

}  // namespace Korvane::UI
