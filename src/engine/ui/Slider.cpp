/*
 * Keeps a value within its range and moves the fill and handle to match. Changes to the value pass
 * through Constrain and then UpdateVisuals; only SetValue tells the listeners. A pointer position
 * is first turned into a 0..1 share of the slider's width.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace eng {

float Slider::Constrain(float v) const {
    // NaN and infinities become the minimum before the clamp, as NaN has no order to clamp by.
    if (!std::isfinite(v)) v = _min;
    v = Clamp(v, std::min(_min, _max), std::max(_min, _max));
    if (_wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValue(float v) {
    v = Constrain(v);
    if (v == _value) return;
    _value = v;
    UpdateVisuals();
    _onValueChanged.Invoke(_value);
}

void Slider::SetValueWithoutNotify(float v) {
    _value = Constrain(v);
    UpdateVisuals();
}

void Slider::SetRange(float min, float max) {
    _min = min;
    _max = max;
    SetValueWithoutNotify(_value);
}

void Slider::SetWholeNumbers(bool v) {
    _wholeNumbers = v;
    SetValueWithoutNotify(_value);
}

float Slider::NormalizedValue() const { return _max == _min ? 0.f : Clamp01((_value - _min) / (_max - _min)); }

void Slider::SetNormalizedValue(float t) { SetValue(_min + (_max - _min) * Clamp01(t)); }

void Slider::SetFromPointer(Vec2 p) {
    const Rect r = WorldRect();
    SetNormalizedValue(r.w > 0.f ? (p.x - r.x) / r.w : 0.f);
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    if (RectTransform* f = _fill.Get()) {
        // The fill's width comes from its anchors: at value 5 in 0..10 it spans half the slider,
        // plus its size delta.
        f->SetAnchors({0.f, 0.f}, {t, 1.f});
        f->SetAnchoredPosition({0.f, 0.f});
    }
    if (RectTransform* h = _handle.Get()) {
        h->SetAnchors({t, 0.f}, {t, 1.f});
        h->SetAnchoredPosition({0.f, 0.f});
    }
}

}  // namespace eng
