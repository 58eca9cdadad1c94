#pragma once
// Position, z rotation (degrees, counter-clockwise) and scale of a scene object,
// relative to its parent.
#include "engine/core/Math.h"

namespace eng {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : _owner(owner) {}

    GameObject* gameObject() const { return _owner; }
    Transform* Parent() const;

    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p) { _localPosition = p; }
    float LocalRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees) { _localRotation = degrees; }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 s) { _localScale = s; }

    // World space.
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    Vec3 LossyScale() const;

    void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // The object's up axis in world space (+y rotated by the world rotation).
    Vec3 Up() const;

private:
    GameObject* _owner;
    Vec3 _localPosition{};
    float _localRotation = 0.f;
    Vec3 _localScale{1.f, 1.f, 1.f};
};

}  // namespace eng
