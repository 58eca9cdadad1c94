#pragma once
// Moves a decoration of the menu along a circle around its parent's origin, in game time.
#include "engine/core/Component.h"

namespace Korvane {

class Circle : public eng::Component {
public:
    float _rotationSpeed = 30.f;  // degrees per second
    float _radius = 5.f;          // local units
    float Angle() const { return _angle; }

protected:
    void Update() override;

private:
    float _angle = 0.f;  // degrees
};

}  // namespace Korvane
