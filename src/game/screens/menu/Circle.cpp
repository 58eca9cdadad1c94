/*
 * Each update adds speed times frame time to the angle, then overwrites the local position: radius
 * 5 at 90 degrees gives (0, 5).
 */
#include "game/screens/menu/Circle.h"

#include <cmath>

#include "engine/time/Time.h"

namespace Korvane {

void Circle::Update() {
    _angle += _rotationSpeed * eng::Time::DeltaTime();
    const float radians = _angle * 3.14159265358979f / 180.f;
    transform().SetLocalPosition({_radius * std::cos(radians), _radius * std::sin(radians), 0.f});
}

}  // namespace Korvane
