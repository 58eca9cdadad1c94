#pragma once
// Where the game core finds the player's ship without knowing the gameplay code: the
// ship's code installs a function that returns the ship's transform (or null).
#include "engine/core/Transform.h"

namespace Korvane {

class PlayerShipLocator {
public:
    using Locate = eng::Transform* (*)();

    static void Set(Locate locate) { _locate = locate; }
    // The ship's transform, or null when there is no ship (or no locator).
    static eng::Transform* Ship() { return _locate ? _locate() : nullptr; }

private:
    static inline Locate _locate = nullptr;
};

}  // namespace Korvane
