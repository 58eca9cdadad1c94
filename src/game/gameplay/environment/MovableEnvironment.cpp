/*
 * Moves the object down by speed times frame time and wraps it at the bottom, keeping its x.
 */
#include "game/gameplay/environment/MovableEnvironment.h"

#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"

namespace Korvane {

void MovableEnvironment::Update() {
    eng::Transform& t = transform();
    t.Translate(eng::Vec3{0.f, -1.f, 0.f} * (_speed * eng::Time::DeltaTime()));
    const eng::Vec3 p = t.Position();
    if (p.y > _minY) return;
    // Stopped before the jump and played after it, so the effect restarts at the top.
    if (_particleSystem) _particleSystem->Stop();
    t.SetPosition({p.x, _maxY, kWrapDepth});
    if (_particleSystem) _particleSystem->Play();
}

}  // namespace Korvane
