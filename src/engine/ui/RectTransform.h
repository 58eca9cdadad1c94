#pragma once
// The rectangle of a UI element, laid out inside its parent's rectangle. UI space is the
// logical screen in pixels, origin bottom-left, y up (the space of touches and of
// Camera::WorldToScreenPoint); a canvas covers 1080 x 1920.
//
//   anchors (min, max): where in the parent the element hangs, 0..1 per axis; equal
//   anchors pin a point, different ones stretch with the parent.
//   pivot: the element's own reference point, 0..1 of its size.
//   anchored position: the pivot's offset from the anchor point.
//   size delta: the size beyond the anchors' span (the size itself for pinned anchors).
//
// The element's Transform follows: its local position is the pivot relative to the
// parent's pivot, so Transform::Position() is the pivot's screen point. Moving the Transform
// (a tween, SetPosition) moves the anchored position with it, and local scale scales the
// element and its children about the pivot.
#include "engine/core/Math.h"
#include "engine/ui/UiBehaviour.h"

namespace eng {

class RectTransform final : public UiBehaviour {
public:
    uint32_t UiKinds() const override { return kUiRect; }

    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    Vec2 AnchoredPosition() const;
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);

    // Pins the element at one anchor point with a size, turning about the pivot.
    void Place(Vec2 anchor, Vec2 anchoredPosition, Vec2 size, Vec2 pivot);
    // Sets every value at once without laying out now (layouts; the UI pass lays it out).
    void Assign(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);
    // Fills the parent, less the given insets in pixels.
    void Stretch(float left = 0.f, float top = 0.f, float right = 0.f, float bottom = 0.f);

    // The element's size as laid out in its parent now.
    Vec2 Size() const;
    // The rectangle relative to the pivot, in the element's own space.
    Rect LocalRect() const;
    // On screen (bottom-left origin, y up), with the scales of the element and its parents.
    Rect WorldRect() const;
    // The same with the top-left origin, y down (draw lists, replay scripts, UI dumps).
    Rect ScreenRect() const;

    // The rectangle an object offers its children, relative to its own pivot (its rect if
    // it has one, its canvas's screen, or the parent's rect for a plain object).
    static Rect ContentRectOf(const GameObject* object);
    // Lays out against the parent's rectangle (relative to the parent's pivot) and writes
    // the Transform; returns the local rect. Used by the UI pass.
    Rect LayoutIn(const Rect& parentRect);

protected:
    void Awake() override;

private:
    void SyncFromTransform() const;
    void Apply();
    void Compute(const Rect& parentRect, Vec2& size, Vec2& pivotPos) const;

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    mutable Vec2 _anchoredPosition{};
    Vec2 _sizeDelta{100.f, 100.f};
    mutable Vec2 _written{};  // the local position last written to the Transform
};

// Rect helpers (bottom-left <-> top-left).
inline Rect ToScreenRect(const Rect& worldRect) {
    return {worldRect.x, float(kLogicalHeight) - (worldRect.y + worldRect.h), worldRect.w, worldRect.h};
}
Rect Intersect(const Rect& a, const Rect& b);

}  // namespace eng
