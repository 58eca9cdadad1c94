#pragma once
// Tweens of the screens' own elements: a canvas group's alpha (every fade of the UI: the
// panels', the loading cover's, the screens' own) and a rectangle's anchored position. Both read their start value when the tween begins (after its delay), run in
// game time unless told otherwise, and die with the element.
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace eng {
class CanvasGroup;
class RectTransform;
}  // namespace eng

namespace Korvane::UI {

eng::TweenPtr FadeGroup(eng::CanvasGroup* group, float to, float duration);
eng::TweenPtr MoveAnchored(eng::RectTransform* rect, eng::Vec2 to, float duration);

}  // namespace Korvane::UI
