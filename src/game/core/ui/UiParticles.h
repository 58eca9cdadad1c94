#pragma once
// Draws the particles of the particle system on its own object as part of the UI, so a
// screen's effects show above the screen instead of behind it. On a UI object the system's
// units are logical pixels: speeds in pixels per second, sizes in pixels.
#include "engine/ui/Graphic.h"

namespace Korvane::UI {

class UiParticles : public eng::Graphic {
public:
    void Emit(const eng::UiDrawArgs& args) const override;
};

}  // namespace Korvane::UI
