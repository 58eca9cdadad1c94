/*
 * Works out a rectangle from its parent's rectangle, the anchors, pivot, anchored position and
 * size delta, and writes the resulting pivot position into the Transform. Setters first take in
 * moves made directly on the Transform, then store their values and call Apply; Assign leaves that
 * last step to the next LayoutIn. The size is never stored: LocalRect derives it on demand, going
 * up through the parents by way of ContentRectOf. _written, the position last exchanged with the
 * Transform, is what tells outside moves from the class's own.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace eng {
namespace {
// Counts a change of the UI when a setter changed the rect (setters that leave it as it
// was, as layouts do on every pass, change nothing); a new anchored position alone is a
// move of the element.
class ChangeNote {
public:
    explicit ChangeNote(const RectTransform& r)
        : _r(r), _min(r.AnchorMin()), _max(r.AnchorMax()), _pivot(r.Pivot()), _at(r.AnchoredPosition()), _size(r.SizeDelta()) {}
    // Runs as the setter returns, when the new values are in place. Anchors, pivot and size are
    // compared first, so a change that also shifts the position counts as a full change and not as
    // a move.
    ~ChangeNote() {
        if (_r.AnchorMin() != _min || _r.AnchorMax() != _max || _r.Pivot() != _pivot || _r.SizeDelta() != _size)
            Transform::NoteUiChange();
        else if (_r.AnchoredPosition() != _at)
            Transform::NoteUiMove(_r.gameObject());
    }
    // A copy would report the same change twice.
    ChangeNote(const ChangeNote&) = delete;
    ChangeNote& operator=(const ChangeNote&) = delete;

private:
    const RectTransform& _r;
    Vec2 _min, _max, _pivot, _at, _size;
};
}  // namespace

// Rectangles that don't overlap give zero width or height, never a negative one: 0 to 100 against
// 150 to 200 gives x 150 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

void RectTransform::Awake() {
    // Takes the present position as already known, so that it isn't mistaken for an outside move
    // and added to the anchored position.
    _written = transform().LocalPosition().xy();
    Apply();
}

void RectTransform::SyncFromTransform() const {
    const Vec2 local = transform().LocalPosition().xy();
    if (local != _written) {
        // Moving the Transform by (5, 0) shifts the anchored position by the same (5, 0), so the
        // next layout keeps the move instead of undoing it.
        _anchoredPosition += local - _written;
        _written = local;
    }
}

Vec2 RectTransform::AnchoredPosition() const {
    SyncFromTransform();
    return _anchoredPosition;
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    SyncFromTransform();
    const ChangeNote note(*this);
    _anchorMin = min;
    _anchorMax = max;
    Apply();
}
void RectTransform::SetPivot(Vec2 v) {
    SyncFromTransform();
    const ChangeNote note(*this);
    _pivot = v;
    Apply();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    // A pending outside move has to be taken in before the new value is stored, or it would be
    // added on top of it.
    SyncFromTransform();
    const ChangeNote note(*this);
    _anchoredPosition = v;
    Apply();
}
void RectTransform::SetSizeDelta(Vec2 v) {
    SyncFromTransform();
    const ChangeNote note(*this);
    _sizeDelta = v;
    Apply();
}

void RectTransform::Place(Vec2 anchor, Vec2 anchoredPosition, Vec2 size, Vec2 pivot) {
    SyncFromTransform();
    const ChangeNote note(*this);
    _anchorMin = _anchorMax = anchor;
    _pivot = pivot;
    _anchoredPosition = anchoredPosition;
    _sizeDelta = size;
    Apply();
}

// Leaves the Transform as it was, so a LayoutIn must follow before the new position shows. Sizes
// read in between are already the new ones.
void RectTransform::Assign(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta) {
    SyncFromTransform();
    const ChangeNote note(*this);
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    _pivot = pivot;
    _anchoredPosition = anchoredPosition;
    _sizeDelta = sizeDelta;
}

void RectTransform::Stretch(float left, float top, float right, float bottom) {
    SyncFromTransform();
    const ChangeNote note(*this);
    _anchorMin = {0.f, 0.f};
    _anchorMax = {1.f, 1.f};
    _pivot = {0.5f, 0.5f};
    // Margins of 10 left and 30 right give a size delta of -40 and a position of -10: in a parent
    // from -500 to 500 the element spans -490 to 470.
    _sizeDelta = {-(left + right), -(top + bottom)};
    _anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    Apply();
}

// The anchors mark out a box inside the parent. The size delta is added to that box's size, and
// the anchored position is measured from the pivot's place within it.
void RectTransform::Compute(const Rect& p, Vec2& size, Vec2& pivotPos) const {
    const Vec2 a0{p.x + _anchorMin.x * p.w, p.y + _anchorMin.y * p.h};
    const Vec2 a1{p.x + _anchorMax.x * p.w, p.y + _anchorMax.y * p.h};
    size = (a1 - a0) + _sizeDelta;
    pivotPos = Vec2{a0.x + (a1.x - a0.x) * _pivot.x, a0.y + (a1.y - a0.y) * _pivot.y} + _anchoredPosition;
}

Rect RectTransform::LayoutIn(const Rect& parentRect) {
    SyncFromTransform();
    Vec2 size, pos;
    Compute(parentRect, size, pos);
    // An unchanged position is not written again, and z is left as it was.
    if (pos != _written) {
        Vec3 lp = transform().LocalPosition();
        transform().SetLocalPosition({pos.x, pos.y, lp.z});
        _written = pos;
    }
    // In the element's own space the pivot is the origin, so a centred pivot on a 200 wide element
    // gives x = -100.
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

void RectTransform::Apply() {
    GameObject* parent = gameObject() ? gameObject()->Parent() : nullptr;
    // With no parent, the logical screen stands in, with its corner at the origin.
    const Rect p = parent ? ContentRectOf(parent) : Rect{0.f, 0.f, float(kLogicalWidth), float(kLogicalHeight)};
    LayoutIn(p);
}

Vec2 RectTransform::Size() const {
    const Rect r = LocalRect();
    return {r.w, r.h};
}

// Gives the same rectangle as LayoutIn without moving the Transform.
Rect RectTransform::LocalRect() const {
    GameObject* parent = gameObject()->Parent();
    const Rect p = parent ? ContentRectOf(parent) : Rect{0.f, 0.f, float(kLogicalWidth), float(kLogicalHeight)};
    SyncFromTransform();
    Vec2 size, pos;
    Compute(p, size, pos);
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::WorldRect() const {
    const Rect r = LocalRect();
    const Vec3 a = transform().TransformPoint({r.x, r.y, 0.f});
    const Vec3 b = transform().TransformPoint({r.x + r.w, r.y + r.h, 0.f});
    // A negative scale swaps the corners; the minimum and absolute values keep the rectangle
    // upright.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

Rect RectTransform::ScreenRect() const { return ToScreenRect(WorldRect()); }

Rect RectTransform::ContentRectOf(const GameObject* object) {
    RectTransform* rt = nullptr;
    bool canvas = false;
    for (const auto& c : object->Components()) {
        if (!c || !c->IsAlive()) continue;
        if (auto* ui = c->AsUi()) {
            const uint32_t k = ui->UiKinds();
            if (k & kUiCanvas) canvas = true;
            // The cast relies on RectTransform being the only class that reports kUiRect.
            if (k & kUiRect) rt = static_cast<RectTransform*>(ui);
        }
    }
    // A canvas ends the climb through the parents, even when its object has a RectTransform as
    // well.
    if (canvas) return Canvas::ScreenRectLocal();
    if (rt) return rt->LocalRect();
    const GameObject* parent = object->Parent();
    const Rect p = parent ? ContentRectOf(parent) : Rect{0.f, 0.f, float(kLogicalWidth), float(kLogicalHeight)};
    const Vec3 lp = object->transform().LocalPosition();
    // A plain object passes on its parent's rectangle, seen from its own origin: moved 100 to the
    // right, it sees a left edge of -500 as -600.
    return {p.x - lp.x, p.y - lp.y, p.w, p.h};
}

}  // namespace eng
