/*
 * Stretches the flame along its local y by the given power, held within fixed bounds.
 */
#include "game/gameplay/movement/Booster.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Korvane::MovementSystem {

void Booster::ControlBooster(float yPower) {
    float h = std::clamp(yPower, 0.15f, 0.7f);
    Flame()->transform().SetLocalScale({0.15f, h, 0.15f});
}

}  // namespace Korvane::MovementSystem
