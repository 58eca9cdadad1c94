#pragma once
// A button: fires its click listeners when a finger that went down on it comes up on
// it again (not after dragging off, nor when a scroll view took the drag). While held it
// looks pressed: tinted and slightly smaller.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Button final : public Selectable {
public:
    // Listeners: AddListener returns an id for RemoveListener; RemoveAllListeners clears.
    UiEvent<>& OnClick() { return _onClick; }

    void SetColors(const ColorBlock& c) { _colors = c; }
    void SetPressScale(float s) { _pressScale = s; }

    // Runs the click listeners as a tap would (when interactable).
    void Click();

    Color StateTint(bool interactableInHierarchy) const override;
    float PressScale() const override { return _pressed ? _pressScale : 1.f; }

protected:
    void OnPointerClick(const PointerEvent&) override;

private:
    UiEvent<> _onClick;
    ColorBlock _colors;
    float _pressScale = 0.95f;
};

}  // namespace eng
