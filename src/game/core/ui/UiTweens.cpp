/*
 * Each function builds a tween whose start value is read by the first callback into a pooled cell
 * that the per-step callback shares.
 */
#include "game/core/ui/UiTweens.h"

#include <memory>

#include "engine/core/Pooled.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Korvane::UI {

eng::TweenPtr FadeGroup(eng::CanvasGroup* group, float to, float duration) {
    auto from = eng::MakePooled<float>(0.f);
    eng::Ref<eng::CanvasGroup> target(group);
    return eng::Tweens::Custom(
        group, duration, [target, from] { *from = target ? target->Alpha() : 0.f; },
        [target, from, to](float t) {
            // A group that has gone is skipped. From 0.2 to 1, t 0.5 sets 0.6.
            if (auto* g = target.Get()) g->SetAlpha(*from + (to - *from) * t);
        });
}

eng::TweenPtr MoveAnchored(eng::RectTransform* rect, eng::Vec2 to, float duration) {
    auto from = eng::MakePooled<eng::Vec2>();
    return eng::Tweens::Custom(
        rect, duration, [rect, from] { *from = rect->AnchoredPosition(); },
        [rect, from, to](float t) { rect->SetAnchoredPosition(*from + (to - *from) * t); });
}

}  // namespace Korvane::UI
