#pragma once
// The panel registry of the game scene: screens are opened by their PanelName.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "game/core/data/PanelName.h"

namespace Korvane::UI {

class UIManager : public eng::Component, public eng::Singleton<UIManager> {
public:
    void OpenPanel(PanelName panelName);
    const std::vector<PanelName>& OpenRequests() const { return _openRequests; }

protected:
    void Awake() override;

private:
    std::vector<PanelName> _openRequests;
};

}  // namespace Korvane::UI
