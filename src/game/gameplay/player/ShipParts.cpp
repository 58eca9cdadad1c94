/*
 * Registers the component as the shared ShipParts instance while it lives, and finds mount points
 * by searching Parts in order.
 */
#include "game/gameplay/player/ShipParts.h"

namespace Korvane {

void ShipParts::Awake() { ClaimInstance(this); }

void ShipParts::OnDestroy() { ReleaseInstance(this); }

eng::Transform* ShipParts::GetPart(Korvane::RequirePart requirePart) const {
    for (const PartByName& p : Parts)
        if (p.RequirePart == requirePart) return p.Transform;
    return nullptr;
}

}  // namespace Korvane
