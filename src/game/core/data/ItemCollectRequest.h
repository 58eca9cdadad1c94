#pragma once
// An item that reached the player, the payload of OnItemCollected. One record is made per
// raise and every listener of that raise gets the same record.
#include <functional>

#include "engine/core/Math.h"
#include "game/core/data/ItemName.h"

namespace Korvane {

struct ItemCollectRequest {
    Korvane::ItemName ItemName = Korvane::ItemName::Gold;
    eng::Vec3 WorldPosition;  // world units; (0, 0, 0) for the daily energy top-up
    float Amount = 0.f;       // the profile adds it truncated toward zero

    // Projects a world position to the screen: x and y in logical pixels, z the distance
    // from the camera. The game camera installs it when it comes alive and clears it when
    // it goes away; main thread only.
    static inline std::function<eng::Vec3(eng::Vec3)> WorldToScreenProjector;

    // WorldPosition as seen by the game camera, computed on each read. Without a camera
    // there is nothing to project through, and the answer is the screen origin (0, 0, 0).
    eng::Vec3 ScreenPosition() const { return WorldToScreenProjector ? WorldToScreenProjector(WorldPosition) : eng::Vec3{}; }
};

}  // namespace Korvane
