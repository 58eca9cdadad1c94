#pragma once
// The named mount points of the ship. The steering finds the booster through it and the
// weapons their muzzles.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "game/gameplay/player/RequirePart.h"

namespace Korvane {

struct PartByName {
    Korvane::RequirePart RequirePart = Korvane::RequirePart::Booster;
    eng::Transform* Transform = nullptr;
};

class ShipParts : public eng::Component, public eng::Singleton<ShipParts> {
public:
    std::vector<PartByName> Parts;

    // The transform of the first entry for the mount point, or null.
    eng::Transform* GetPart(Korvane::RequirePart requirePart) const;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Korvane
