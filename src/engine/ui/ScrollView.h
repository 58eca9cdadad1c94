#pragma once
// Vertical scrolling: a viewport (clipped to its rectangle) shows part of a taller content
// rectangle that a finger drags up and down; released, the content glides to a stop.
// The content hangs from the viewport's top (anchored position y = 0 shows its start,
// y grows as it scrolls towards its end). Buttons inside still take taps; a drag beyond
// a few pixels goes to the scroll view instead.
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace eng {

class ScrollView final : public Selectable {
public:
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    void SetContent(RectTransform* content) { _content = content; }
    RectTransform* Viewport() const { return _viewport.Get(); }
    RectTransform* Content() const { return _content.Get(); }

    // How far the content can move: its height beyond the viewport's (0 when it fits).
    float ScrollRange() const;
    float ScrollOffset() const;
    void SetScrollOffset(float y);
    float Velocity() const { return _velocity; }

    bool HandlesDrag() const override { return true; }
    Color StateTint(bool) const override { return Color::White(); }

protected:
    void OnBeginDrag(const PointerEvent&) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent&) override;
    void LateUpdate() override;

private:
    Ref<RectTransform> _viewport, _content;
    float _velocity = 0.f;  // pixels per second, + scrolls towards the end
    static constexpr float kDeceleration = 0.135f;  // per second the glide keeps this share of its speed
    bool _dragging = false;
};

}  // namespace eng
