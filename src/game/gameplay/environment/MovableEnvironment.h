#pragma once
// A piece of scenery that scrolls down behind the play area at its own speed and, once
// at or below _minY, goes back up to _maxY (and to depth 200), restarting its particle
// effect. It runs in every phase of the game and ignores the event bus.
#include "engine/core/Component.h"

namespace eng {
class ParticleSystem;
}

namespace Korvane {

class MovableEnvironment : public eng::Component {
public:
    static constexpr float kWrapDepth = 200.f;

    float _speed = 1.f;
    float _maxY = 1.f;
    float _minY = 1.f;
    eng::ParticleSystem* _particleSystem = nullptr;

protected:
    void Update() override;
};

}  // namespace Korvane
