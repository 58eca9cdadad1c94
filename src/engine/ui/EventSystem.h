#pragma once
// Routes touches to the UI. Each frame, in the engine's UI input phase (after input and the
// components' Start), every finger is matched against the UI as last laid out: a finger
// that goes down on a widget presses it, moving it beyond the drag threshold hands the
// finger to the nearest widget that scrolls or slides (a button under it is released
// without a click), and lifting it releases and, when still over the pressed widget,
// clicks. Typed text goes to the focused input field.
//
// It also answers Input::IsPointerOverUI: a point is over UI when an interactable widget
// (button, slider, input field, scroll view) or a graphic marked as a raycast target (a
// blocking panel) is under it. Labels and plain images never count, so an in-run display
// does not swallow steering.
//
// It takes part in the running engine from the first canvas enabled on.
#include "engine/core/Math.h"
#include "engine/ui/UiTree.h"

namespace eng {

class Engine;
class InputField;
class Selectable;

class EventSystem {
public:
    // Takes part in the running engine's frames and answers its pointer-over-UI query
    // (once per engine).
    static void EnsureInstalled();
    static void Install(Engine& engine);
    // Leaves the engine: no presses, no focus (an engine starts or ends).
    static void Reset();
    // The engine's UI input phase.
    static void ProcessFrame();

    // The widget that would take a touch at a screen point (bottom-left origin), or null.
    static Selectable* WidgetAt(Vec2 screenPoint);
    static bool IsPointerOverUI(Vec2 screenPoint);

    static InputField* Focused();
    static void SetFocus(InputField* field);

    // Pixels a finger must move before a press becomes a drag.
    static constexpr float kDragThreshold = 12.f;
};

}  // namespace eng
