#pragma once
// The 2D physics of the engine: kinematic bodies, box colliders, begin-contact callbacks
// and one overlap query. The engine steps it in its physics phase (skipped while the scaled
// step is 0). Each step:
//   1. bodies apply their move requests or velocities;
//   2. the broad phase (a uniform grid of cells about a typical box's size) finds the
//      overlapping collider pairs that have at least one body and belong to different bodies;
//   3. the pairs that were not touching in the previous step are snapshot, then delivered:
//      trigger contacts to OnTriggerEnter2D, solid ones to OnCollisionEnter2D, on the
//      components of both objects. A handler may destroy or deactivate anything: a pair
//      whose side is gone, disabled or inactive by then is skipped.
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Collider2D;
class Rigidbody2D;

class Physics2D {
public:
    // Colliders taking part whose bounds overlap the box; `angle` (degrees) turns the box,
    // which is then tested by its enclosing axis-aligned box.
    static std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle = 0.f);

    // One physics step of `dt` seconds (the engine's frame calls it; tests may too).
    static void Step(float dt);
    // Forgets every collider, body and contact (an engine starts or ends).
    static void Reset();

    // Pairs touching after the last step.
    static size_t ContactCount();

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    static void Register(Collider2D* c);
    static void Unregister(Collider2D* c);
    static void Register(Rigidbody2D* b);
    static void Unregister(Rigidbody2D* b);
    static void Deliver(Collider2D* self, Collider2D* other, bool trigger);
};

}  // namespace eng
