#pragma once
// What a UI element draws: an image or a label. Graphics never take input themselves;
// one marked as a raycast target blocks touches (a panel's backdrop, a button's face).
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextMetrics.h"
#include "engine/ui/UiBehaviour.h"

namespace eng {

// Everything a graphic needs to draw itself in one UI pass.
struct UiDrawArgs {
    DrawList& out;
    int sortKey = 0;
    Rect rect;                // on screen: top-left origin, y down, with press scaling
    float scale = 1.f;        // uniform scale of the element on screen (fonts follow it)
    Rect clip;                // top-left origin; zero size: no clipping
    float alpha = 1.f;        // the product of the canvas groups above
    Color tint = Color::White();  // the widget's state colour (pressed, disabled)
    const TextMetrics& metrics;
};

class Graphic : public UiBehaviour {
public:
    uint32_t UiKinds() const override { return kUiGraphic; }

    const Color& GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    // Alpha of the colour alone (fades that leave the hue alone).
    void SetAlpha(float a) { _color.a = a; }

    // True: touches on this graphic count as "over UI" and go to the widget it belongs
    // to (or nowhere). Off by default so that labels and images never swallow steering.
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool v) { _raycastTarget = v; }

    virtual void Emit(const UiDrawArgs& args) const = 0;

protected:
    Color _color = Color::White();
    bool _raycastTarget = false;
};

}  // namespace eng
