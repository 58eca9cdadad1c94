/*
 * Moves a content rectangle up and down inside its viewport. Drags and the glide in LateUpdate
 * both go through SetScrollOffset, which clamps to the scroll range. A drag also measures the
 * velocity that the glide starts from once the finger lifts.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTree.h"

namespace eng {

float ScrollView::ScrollRange() const {
    RectTransform* c = _content.Get();
    if (!c) return 0.f;
    LayoutUi(c->gameObject());  // rows added this frame count already
    const RectTransform* v = _viewport.Get();
    const float viewH = v ? v->Size().y : (GetComponent<RectTransform>() ? GetComponent<RectTransform>()->Size().y : 0.f);
    return std::max(0.f, c->Size().y - viewH);
}

float ScrollView::ScrollOffset() const {
    const RectTransform* c = _content.Get();
    return c ? c->AnchoredPosition().y : 0.f;
}

void ScrollView::SetScrollOffset(float y) {
    RectTransform* c = _content.Get();
    if (!c) return;
    const Vec2 p = c->AnchoredPosition();
    c->SetAnchoredPosition({p.x, Clamp(y, 0.f, ScrollRange())});
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
    _dragging = true;
    _velocity = 0.f;
}

void ScrollView::OnDrag(const PointerEvent& e) {
    const float before = ScrollOffset();
    SetScrollOffset(before + e.delta.y);  // finger up (y grows) moves the content up
    const float dt = Time::UnscaledDeltaTime();
    // Half the old speed and half this frame's, measured after clamping, so pushing against an end
    // slows the glide.
    if (dt > 0.f) _velocity = Lerp(_velocity, (ScrollOffset() - before) / dt, 0.5f);
}

void ScrollView::OnEndDrag(const PointerEvent&) { _dragging = false; }

void ScrollView::LateUpdate() {
    if (_dragging || _velocity == 0.f) return;
    const float dt = Time::UnscaledDeltaTime();
    const float before = ScrollOffset();
    SetScrollOffset(before + _velocity * dt);
    // The power makes the slowdown independent of the frame rate: 1000 pixels per second falls to
    // 135 after one second.
    _velocity *= std::pow(kDeceleration, dt);
    // An offset that didn't move means an end was reached, so the glide stops there.
    if (std::fabs(_velocity) < 5.f || ScrollOffset() == before) _velocity = 0.f;
}

}  // namespace eng
