#pragma once
// Position, z rotation (degrees, counter-clockwise) and scale of a scene object,
// relative to its parent.
#include <cstddef>
#include <cstdint>

#include "engine/core/Math.h"

namespace eng {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : _owner(owner) {}

    GameObject* gameObject() const { return _owner; }
    Transform* Parent() const;

    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p) {
        if (_inUi && !(p == _localPosition)) NoteUiMove(_owner);
        _localPosition = p;
    }
    float LocalRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees) {
        if (_inUi && degrees != _localRotation) NoteUiMove(_owner);
        _localRotation = degrees;
    }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 s) {
        if (_inUi && !(s == _localScale)) NoteUiMove(_owner);
        _localScale = s;
    }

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

    // The UI pass marks the objects of the UI trees it lays out. A change to one of them
    // (its place or scale here; its children, activity and components in GameObject and
    // Component) counts as a change of the UI, and what the pass recorded holds until
    // the count moves.
    bool InUi() const { return _inUi; }
    void MarkInUi() { _inUi = true; }
    static uint64_t UiChanges() { return s_uiChanges; }
    static void NoteUiChange() {
        ++s_uiChanges;
        ++s_uiReshapes;
    }

    // A move (a new place, turn or scale of one object, or its rect's anchored position)
    // changes the UI pass's results for that object's subtree only, unless its parent
    // arranges it: the input's record can then be mended instead of taken afresh. Moves
    // are counted in UiChanges; UiReshapes counts every other change. The objects moved
    // since the journal was cleared are kept, each once, as long as there is room.
    static void NoteUiMove(GameObject* moved) {
        ++s_uiChanges;
        if (s_uiMovedCount > 0 && s_uiMoved[s_uiMovedCount - 1] == moved) return;
        NoteUiMoveOf(moved);
    }
    static uint64_t UiReshapes() { return s_uiReshapes; }
    // The objects moved since the journal was cleared; false when some were not kept.
    static bool UiMoves(const GameObject* const*& moved, size_t& count) {
        moved = s_uiMoved;
        count = s_uiMovedCount;
        return !s_uiMovesLost;
    }
    static void ClearUiMoves() {
        s_uiMovedCount = 0;
        s_uiMovesLost = false;
    }

private:
    static void NoteUiMoveOf(GameObject* moved);

    GameObject* _owner;
    bool _inUi = false;
    static inline uint64_t s_uiChanges = 0;
    static inline uint64_t s_uiReshapes = 0;
    static constexpr size_t kUiMovesKept = 16;
    static inline const GameObject* s_uiMoved[kUiMovesKept] = {};
    static inline size_t s_uiMovedCount = 0;
    static inline bool s_uiMovesLost = false;
    Vec3 _localPosition{};
    float _localRotation = 0.f;
    Vec3 _localScale{1.f, 1.f, 1.f};
};

}  // namespace eng
