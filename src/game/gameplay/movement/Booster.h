#pragma once
// The thruster flame: stretched with the ship's upward speed.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Korvane::MovementSystem {

class Booster : public eng::Component {
public:
    // The flame's object, whose local scale is set (this object when unset).
    eng::Ref<eng::GameObject> _particleSystem;

    // Local scale (0.15, h, 0.15) with h = yPower held to 0.15 to 0.7.
    void ControlBooster(float yPower);

private:
    eng::GameObject* Flame() { return _particleSystem ? _particleSystem.Get() : gameObject(); }
};

}  // namespace Korvane::MovementSystem
