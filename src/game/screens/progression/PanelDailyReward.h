#pragma once
// The weekday reward calendar: one tile per weekday, set up once per launch at
// SystemLoad (and each tile again after its claim). The start-up opens it a second after
// the first main menu; the main menu's daily button opens it too. It has no back-key
// entry: a close control in the scene dismisses it.
#include <vector>

#include "game/core/state/GameStateData.h"
#include "game/core/ui/Panel.h"

namespace Korvane::UI {

class DailyRewardItemController;

class PanelDailyReward : public Panel {
public:
    // Scene data: the tiles, in the order they are set up.
    std::vector<DailyRewardItemController*> DailyRewardItems;

    void OnStateChanged(GameStateData& gameStateData);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Korvane::UI
