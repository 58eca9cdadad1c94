#pragma once
// Marks a button of the main menu's side bar; it has no behaviour of its own.
#include "engine/core/Component.h"

namespace Korvane {

class MainMenuSideBarButtonController : public eng::Component {};

}  // namespace Korvane
