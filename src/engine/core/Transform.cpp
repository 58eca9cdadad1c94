/*
 * Converts between local and world space by walking up the parents. No world value is cached, so a
 * parent's change shows at the next read and the cost grows with depth. World setters work out the
 * local value and store it through the local setters, which note moves of UI objects.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace eng {
namespace {
// Counter-clockwise: 90 degrees takes (1, 0) to (0, 1). z passes through.
Vec3 RotateZ(Vec3 v, float degrees) {
    if (degrees == 0.f) return v;
    float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

// Once all 16 places are taken, a further new object only sets the lost flag, which stays until
// ClearUiMoves.
void Transform::NoteUiMoveOf(GameObject* moved) {
    for (size_t i = 0; i < s_uiMovedCount; ++i)
        if (s_uiMoved[i] == moved) return;
    if (s_uiMovedCount < kUiMovesKept)
        s_uiMoved[s_uiMovedCount++] = moved;
    else
        s_uiMovesLost = true;
}

Transform* Transform::Parent() const {
    GameObject* p = _owner ? _owner->Parent() : nullptr;
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::Position() const {
    Transform* p = Parent();
    return p ? p->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = Parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

float Transform::Rotation() const {
    Transform* p = Parent();
    return p ? p->Rotation() + _localRotation : _localRotation;
}

void Transform::SetRotation(float worldDegrees) {
    Transform* p = Parent();
    SetLocalRotation(p ? worldDegrees - p->Rotation() : worldDegrees);
}

Vec3 Transform::LossyScale() const {
    Transform* p = Parent();
    if (!p) return _localScale;
    Vec3 ps = p->LossyScale();
    return {ps.x * _localScale.x, ps.y * _localScale.y, ps.z * _localScale.z};
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Scale, then rotation, then offset: (1, 0) with scale 2, a turn of 90 and position (5, 0)
    // gives (5, 2). InverseTransformPoint undoes these in reverse order, starting from the topmost
    // parent.
    Vec3 scaled{local.x * _localScale.x, local.y * _localScale.y, local.z * _localScale.z};
    Vec3 here = RotateZ(scaled, _localRotation) + _localPosition;
    Transform* p = Parent();
    return p ? p->TransformPoint(here) : here;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Transform* p = Parent();
    Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
    Vec3 v = RotateZ(inParent - _localPosition, -_localRotation);
    // An axis scaled to zero gives 0 instead of infinity; the original coordinate cannot be
    // recovered.
    auto div = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
    return {div(v.x, _localScale.x), div(v.y, _localScale.y), div(v.z, _localScale.z)};
}

Vec3 Transform::Up() const { return RotateZ({0.f, 1.f, 0.f}, Rotation()); }

}  // namespace eng
