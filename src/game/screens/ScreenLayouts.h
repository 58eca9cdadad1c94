#pragma once
// The screens of the game scene, each built by its layout (one file per screen, beside
// the screen's own code) and listed once in ScreenLayouts.cpp.
#include <span>

#include "game/core/ui/UiKit.h"

namespace Korvane::Screens {

// Every screen's layout in the order they are built: later screens draw above earlier
// ones, and the panel registry (the back key, OpenPanel) searches them in this order.
std::span<const Kit::ScreenLayout> All();

// Builds every screen under host.Canvas.
void BuildAll(Kit::ScreenHost& host);

}  // namespace Korvane::Screens
