#pragma once
// A box collider: a rectangle of `size` (local units, scaled with the object) centred on
// the object's position plus `offset`.
#include "engine/physics/Collider2D.h"

namespace eng {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1.f, 1.f};

    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size_, bool trigger = false, Vec2 offset_ = {}) : size(size_) {
        isTrigger = trigger;
        offset = offset_;
    }
    Bounds2D WorldBounds() const override;
};

}  // namespace eng
