#pragma once
// One slot of the upgrade screen: shows one upgrade row and asks to buy it.
//
// Three looks: hidden (a cover over the slot while its requirements are not owned), for
// sale (the price in gold, the button usable) and owned ("Unlocked", a border, the button
// unusable, so an owned upgrade is never asked for twice). The requirement marks link the
// slot to the slots it needs: blue while it is not owned, yellow once it is.
//
// Every OnUpgradeChanged (a row loaded, a purchase) makes every enabled slot redraw at
// the end of that frame, when every row has taken its new state.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routines/Routine.h"

namespace eng {
class Button;
class GameObject;
class Label;
class UiImage;
}  // namespace eng

namespace Korvane {
class UpgradeData;
}

namespace Korvane::UI {

class UpgradeSlotController : public eng::Component {
public:
    static constexpr eng::Color kSignLocked{0.f, 0.f, 1.f, 1.f};
    static constexpr eng::Color kSignUnlocked{1.f, 0.92156863f, 0.015686275f, 1.f};
    static constexpr const char* kConfirmTitle = "Are you sure";
    static constexpr const char* kConfirmMessage = "Are you sure you want to upgrade?";

    // Scene data.
    UpgradeData* _upgradeData = nullptr;
    eng::GameObject* _hidePanel = nullptr;
    eng::Label* _textGoldCost = nullptr;
    eng::Label* _textUpgradeName = nullptr;
    eng::Button* _buttonSlot = nullptr;
    eng::UiImage* _imageGold = nullptr;
    eng::UiImage* _imageUnlockBorder = nullptr;
    std::vector<eng::UiImage*> _imageProgressSign;

    void SetupSlot();
    void ControlProgressSign();
    void OnUpgradeChanged(UpgradeData& upgradeData);
    // The slot's click: the "Are you sure" question, whose "Upgrade" raises OnUpgrade.
    void OnSlotClicked();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Routine DelayControl();
};

}  // namespace Korvane::UI
