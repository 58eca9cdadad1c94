/*
 * Works out whether a widget may take input, how its state tints it and what screen area it
 * covers, and gives buttons their click and their own colours.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

bool Selectable::IsInteractableInHierarchy() const {
    if (!_interactable || !IsActiveAndEnabled()) return false;
    // Walks up to the nearest canvas. A group on the canvas's own object still counts, as it is
    // checked before the break; groups further up don't.
    for (const GameObject* o = gameObject(); o; o = o->Parent()) {
        if (const CanvasGroup* g = o->GetComponent<CanvasGroup>(); g && g->IsActiveAndEnabled() && !g->Interactable())
            return false;
        if (o->GetComponent<Canvas>()) break;
    }
    return true;
}

Color Selectable::StateTint(bool interactable) const {
    static const ColorBlock kDefault;
    if (!interactable) return kDefault.disabled;
    return _pressed ? kDefault.pressed : kDefault.normal;
}

Rect Selectable::WorldRect() const {
    if (const RectTransform* rt = GetComponent<RectTransform>()) return rt->WorldRect();
    const Vec3 p = transform().Position();
    // Without a rectangle the widget is a point of zero size.
    return {p.x, p.y, 0.f, 0.f};
}

void Button::Click() {
    if (IsInteractableInHierarchy()) _onClick.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) { _onClick.Invoke(); }

Color Button::StateTint(bool interactable) const {
    if (!interactable) return _colors.disabled;
    return _pressed ? _colors.pressed : _colors.normal;
}

}  // namespace eng
