#pragma once
// An enemy missile: at launch it lays a marker at the ship's position of that moment,
// then flies to it, turned towards it, and explodes there, hurting every damageable
// collider in a square of side _explosionRadius around it. It hits nothing on its way.
// Missiles are made for one flight, not pooled, and ignore game states.
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class Transform;
}

namespace Korvane {

class EnemyMissile : public eng::Component {
public:
    static constexpr float kArrivalDistance = 0.1f;
    static constexpr float kMarkerLinger = 0.75f;
    static constexpr float kEffectLinger = 1.f;

    float _speed = 10.f;
    float _damage = 10.f;
    float _explosionRadius = 5.f;
    // The target marker and the explosion effect: children of the template until used.
    eng::Transform* _redArea = nullptr;
    eng::Transform* _bombVFX = nullptr;

    // The ship's transform (null: the marker stays where the missile is).
    void Initialize(eng::Transform* player);

    bool HasExploded() const { return _exploded; }
    // Where it will explode: the marker's position.
    eng::Vec3 Target() const;

    // The shots on active objects now (for tools and checks).
    static const std::vector<EnemyMissile*>& Live();
    // Destroys every missile in flight with its target marker (a restarted run starts
    // with a clear field).
    static void ClearAll();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    size_t _liveSlot = size_t(-1);
    void Explode();

    bool _exploded = false;
    bool _initialized = false;
};

}  // namespace Korvane
