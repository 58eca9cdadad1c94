#pragma once
// A slider: a value between a minimum and a maximum (0..1 by default), optionally whole
// numbers, shown by a fill rectangle that stretches from the left to the value and a
// handle placed at it. A finger pressing or dragging on the slider sets the value under it.
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Slider final : public Selectable {
public:
    float Value() const { return _value; }
    // Clamped (and rounded for whole numbers); listeners hear a change only.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetRange(float min, float max);
    void SetWholeNumbers(bool v);
    // The value as 0..1 of the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    void SetFillRect(RectTransform* fill) { _fill = fill; UpdateVisuals(); }
    void SetHandleRect(RectTransform* handle) { _handle = handle; UpdateVisuals(); }

    UiEvent<float>& OnValueChanged() { return _onValueChanged; }

    bool HandlesDrag() const override { return true; }

protected:
    void OnPointerDown(const PointerEvent& e) override { SetFromPointer(e.position); }
    void OnDrag(const PointerEvent& e) override { SetFromPointer(e.position); }

private:
    float Constrain(float v) const;
    void SetFromPointer(Vec2 screen);
    void UpdateVisuals();

    float _min = 0.f, _max = 1.f, _value = 0.f;
    bool _wholeNumbers = false;
    Ref<RectTransform> _fill, _handle;
    UiEvent<float> _onValueChanged;
};

}  // namespace eng
