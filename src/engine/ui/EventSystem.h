#pragma once
// Routes touches to the UI. Each frame, right after input and the components' Start, every
// finger is matched against the UI as last laid out: a finger that goes down on a widget
// presses it, moving it beyond the drag threshold hands the finger to the nearest widget
// that scrolls or slides (a button under it is released without a click), and lifting it
// releases and, when still over the pressed widget, clicks. Typed text goes to the focused
// input field.
//
// It also answers Input::IsPointerOverUI: a point is over UI when an interactable widget
// (button, slider, input field, scroll view) or a graphic marked as a raycast target (a
// blocking panel) is under it. Labels and plain images never count, so an in-run display
// does not swallow steering.
//
// It installs itself into the running engine when the first canvas is enabled.
#include "engine/core/Math.h"
#include "engine/ui/UiTree.h"

namespace eng {

class Engine;
class InputField;
class Selectable;

class EventSystem {
public:
    // Adds the frame hook and the pointer-over-UI query to the running engine (once).
    static void EnsureInstalled();
    static void Install(Engine& engine);

    // The widget that would take a touch at a screen point (bottom-left origin), or null.
    static Selectable* WidgetAt(Vec2 screenPoint);
    static bool IsPointerOverUI(Vec2 screenPoint);

    static InputField* Focused();
    static void SetFocus(InputField* field);

    // Pixels a finger must move before a press becomes a drag.
    static float DragThreshold() { return _dragThreshold; }
    static void SetDragThreshold(float px) { _dragThreshold = px; }

    // The UI as the event system last saw it (rebuilt when stale).
    static const UiFrame& Frame();

private:
    static void ProcessFrame();
    static inline float _dragThreshold = 12.f;
};

}  // namespace eng
