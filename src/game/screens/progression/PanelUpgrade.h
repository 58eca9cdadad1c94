#pragma once
// The upgrade screen: a scrolling grid of upgrade slots (one per row of the upgrade
// table), a gold counter and a button that opens the shop. The screen changes no data:
// a slot asks for a confirmation and raises OnUpgrade, the upgrade table buys, and its
// OnUpgradeChanged makes every slot redraw. The screen stays enabled while hidden, so
// its gold counter follows every change of gold.
#include <cstdint>

#include "game/core/ui/Panel.h"

namespace eng {
class Label;
class RectTransform;
}  // namespace eng

namespace Korvane {
class UpgradeDatabase;
}

namespace Korvane::UI {

class PanelUpgrade : public Panel {
public:
    // Scene data.
    eng::RectTransform* _rectContentUpgrade = nullptr;
    eng::Label* _textGoldAmount = nullptr;
    UpgradeDatabase* _upgradeDatabase = nullptr;  // the table the slots were made from

    // The buy-gold button: opens the shop (at the end of the frame) with the button sound.
    void OnButtonBuyGoldClicled();
    void OnGoldValueChanged(std::int32_t goldAmount);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The grid always opens scrolled to its start.
    void WillOpen() override;
};

}  // namespace Korvane::UI
