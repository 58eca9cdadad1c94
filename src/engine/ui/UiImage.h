#pragma once
// A UI image: a sprite from the sprite library (stretched or nine-sliced) or a plain
// colour, tinted by its colour; bars fill horizontally (from the left), vertically
// (from the bottom) or radially.
// (Named UiImage: eng::Image is the pixel buffer the sprites are painted into.)
#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

enum class FillMethod { None, Horizontal, Vertical, Radial };

class UiImage final : public Graphic {
public:
    const std::string& Sprite() const { return _sprite; }
    // Empty: a plain rectangle of the colour.
    void SetSprite(std::string name) { _sprite = std::move(name); }
    // Nine-slice corners in pixels (0: the sprite stretches).
    float Slice() const { return _slice; }
    void SetSlice(float corner) { _slice = corner; }
    void SetPreserveAspect(bool v) { _preserveAspect = v; }
    DrawBlend Blend() const { return _blend; }
    void SetBlend(DrawBlend b) { _blend = b; }

    void SetFillMethod(FillMethod m) { _fillMethod = m; }
    void SetFillAmount(float amount) { _fillAmount = Clamp01(amount); }

    void Emit(const UiDrawArgs& args) const override;

private:
    std::string _sprite;
    float _slice = 0.f;
    bool _preserveAspect = false;
    DrawBlend _blend = DrawBlend::Alpha;
    FillMethod _fillMethod = FillMethod::None;
    float _fillAmount = 1.f;
};

}  // namespace eng
