#pragma once
// Widgets that take input: buttons, sliders, input fields, scroll views. The event system
// routes touches to the topmost one under the finger and calls these hooks.
#include "engine/core/Math.h"
#include "engine/ui/UiBehaviour.h"

namespace eng {

class RectTransform;

struct PointerEvent {
    int fingerId = 0;
    Vec2 position;       // screen, bottom-left origin, y up
    Vec2 delta;          // since the previous frame
    Vec2 pressPosition;  // where the finger went down
};

class Selectable : public UiBehaviour {
public:
    uint32_t UiKinds() const override { return kUiSelectable; }

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool v) { _interactable = v; }
    // Own flag, enabled and active, and every canvas group above interactable.
    bool IsInteractableInHierarchy() const;
    // Held down by a finger that is over it now.
    bool IsPressed() const { return _pressed; }

    // The colour the widget's own graphics are tinted with in its current state.
    virtual Color StateTint(bool interactableInHierarchy) const;
    // Scale of the widget's whole look while pressed.
    virtual float PressScale() const { return 1.f; }
    virtual bool HandlesDrag() const { return false; }

    Rect WorldRect() const;

protected:
    friend class EventSystem;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    // Lost the keyboard focus (input fields).
    virtual void OnDeselect() {}
    void OnDisable() override { _pressed = false; }

    bool _interactable = true;
    bool _pressed = false;
};

// Tint colours of a button's states, multiplied into its own graphics.
struct ColorBlock {
    Color normal = Color::White();
    Color pressed{0.74f, 0.74f, 0.78f, 1.f};
    Color disabled{0.5f, 0.5f, 0.55f, 0.65f};
};

}  // namespace eng
