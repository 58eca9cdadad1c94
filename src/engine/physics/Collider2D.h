#pragma once
// Colliders of the 2D physics: boxes on scene objects, solid or trigger. A collider takes
// part in the contacts while it is enabled and its object is active; its body is the
// Rigidbody2D on its own object or the nearest parent that has one.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Collider2D;
class Rigidbody2D;

// What a solid contact tells each side.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other side's collider
    Collider2D* otherCollider = nullptr;  // this side's collider
    Rigidbody2D* rigidbody = nullptr;     // the other side's body (may be null)
    GameObject* gameObject = nullptr;     // the other side's object
};

// Implemented by components that want to hear the contacts of their object's colliders.
// Only the beginning of a contact is reported: once per pair while the two stay touching.
class IContactListener {
public:
    virtual ~IContactListener() = default;
    // A contact in which at least one side is a trigger.
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    // A contact between two solid colliders.
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
};

// World-space axis-aligned bounds.
struct Bounds2D {
    float minX = 0.f, minY = 0.f, maxX = 0.f, maxY = 0.f;
    Vec2 Center() const { return {(minX + maxX) * 0.5f, (minY + maxY) * 0.5f}; }
    Vec2 Size() const { return {maxX - minX, maxY - minY}; }
    // Touching edges do not count as overlapping.
    bool Overlaps(const Bounds2D& o) const { return minX < o.maxX && o.minX < maxX && minY < o.maxY && o.minY < maxY; }
};

class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vec2 offset;  // local offset of the shape's centre

    // The body this collider moves with, or null (a static collider).
    Rigidbody2D* AttachedRigidbody() const;
    // Current world bounds of the shape (rotated shapes give their enclosing box).
    virtual Bounds2D WorldBounds() const = 0;
    uint32_t ColliderId() const { return _id; }
    // Enabled, alive and on an active object: takes part in contacts and queries.
    bool Participates() const;

protected:
    Collider2D();
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    uint32_t _id;
    // What the last lookups found, with what they depend on (see AttachedRigidbody and
    // the contact delivery in Physics2D.cpp).
    mutable Rigidbody2D* _body = nullptr;
    mutable uint64_t _bodyStamp = ~uint64_t(0), _bodyEpoch = ~uint64_t(0);
    struct Listener {
        Component* component;
        IContactListener* listener;
    };
    static constexpr size_t kListenerRoom = 8;
    std::vector<Listener> _listeners;
    uint64_t _listenerStamp = ~uint64_t(0);
    // The components of this collider's object that hear its contacts, in their order.
    const std::vector<Listener>& ContactListeners();
};

}  // namespace eng
