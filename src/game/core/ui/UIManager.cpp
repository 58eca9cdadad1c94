#include "game/core/ui/UIManager.h"

namespace Korvane::UI {

void UIManager::Awake() { ClaimInstance(this); }

void UIManager::OpenPanel(PanelName panelName) { _openRequests.push_back(panelName); }

}  // namespace Korvane::UI
