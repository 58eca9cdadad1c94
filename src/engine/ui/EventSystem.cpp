/*
 * Turns the frame's touches into pointer, drag and click events for UI widgets, and typed keys
 * into edits of the focused input field. ProcessFrame keeps one Press per finger from its Began
 * touch until it ends, and finds widgets by casting into the recorded layout that Fresh supplies.
 * Queries from elsewhere, such as WidgetAt, use the same recording. All state sits in the single
 * State behind S(); Install and Reset clear the presses and the focus and make the next query
 * record the layout anew.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Report.h"
#include "engine/input/Input.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace eng {
namespace {

struct Press {
    int finger = 0;
    Ref<Selectable> target;      // took the press
    Ref<Selectable> dragTarget;  // nearest widget under the press that scrolls or slides
    Ref<Selectable> dragging;    // has the drag now
    Vec2 start, last;
    bool cancelled = false;      // the target lost the press to a drag
};

struct State {
    bool installed = false;  // in the running engine, since its first canvas
    std::vector<Press> presses;
    Ref<InputField> focus;
    UiFrame frame;
    int64_t frameBuilt = -1;
    bool builtInStep = false;
    uint64_t changesSeen = 0;   // the count of UI changes when the frame was recorded
    uint64_t reshapesSeen = 0;  // of those that were not moves
    bool steady = false;       // its pass changed nothing and nothing is drawn press-scaled
};

State& S() {
    static State s;
    return s;
}

// Widget handlers run through this, so an exception in one is reported and the remaining touches
// and events are still handled.
template <class Fn>
void Guarded(Fn&& fn) {
    try {
        fn();
    } catch (...) {
        ReportException("UI event", std::current_exception());
    }
}

bool InStep() {
    if (!Engine::HasCurrent()) return false;
    const FramePhase p = Engine::Current().CurrentPhase();
    return p != FramePhase::FrameEnd;
}

const UiFrame& Fresh() {
    State& s = S();
    // Within a frame the layout at its first use serves every query of that frame; between
    // frames (tests, tools) it is always rebuilt.
    const bool inStep = InStep();
    // This test comes first, so UI changes made after the first query of a frame show up only in
    // the next frame's layout.
    if (inStep && s.builtInStep && s.frameBuilt == Time::FrameCount()) return s.frame;
    // From frame to frame it holds while nothing in the UI changed, once a pass found the
    // layout settled (a pass that moved something is followed by another, as layouts
    // settle over passes). When objects only moved (an icon flying, a counter popping),
    // their subtrees alone are recorded again.
    const bool settled = inStep && s.builtInStep && s.steady;
    if (settled && s.changesSeen == Transform::UiChanges()) {
        s.frameBuilt = Time::FrameCount();
        return s.frame;
    }
    // Read before the pass to detect changes the pass itself makes. If the count goes from 40 to
    // 42 while collecting, the frame is not steady and the next one is collected in full; if it
    // stays at 42 then, that one can be kept.
    const uint64_t before = Transform::UiChanges();
    const GameObject* const* moved = nullptr;
    size_t movedCount = 0;
    const bool movesKept = Transform::UiMoves(moved, movedCount);
    // The order of the tests matters: RecollectMovedUi runs only on a settled frame with no
    // reshapes and a complete list of moves. If it returns false, the whole UI is collected
    // instead.
    if (!settled || s.reshapesSeen != Transform::UiReshapes() || !movesKept || !RecollectMovedUi(s.frame, moved, movedCount))
        CollectUi(s.frame);
    Transform::ClearUiMoves();
    s.changesSeen = Transform::UiChanges();
    s.reshapesSeen = Transform::UiReshapes();
    s.steady = s.changesSeen == before && !s.frame.pressScaled;
    s.frameBuilt = Time::FrameCount();
    s.builtInStep = inStep;
    return s.frame;
}

// The delta is measured from p.last, so callers must update that only after the event is made.
PointerEvent MakeEvent(const Press& p, const Touch& t) {
    PointerEvent e;
    e.fingerId = t.fingerId;
    e.position = t.position;
    e.delta = t.position - p.last;
    e.pressPosition = p.start;
    return e;
}

// Climbs from the hit entry through its parents and takes the first widget that handles drags, so
// a list can scroll from a press on a button inside it. Interactable() is asked again because the
// recorded flag may be out of date.
Selectable* DragHandlerFor(const UiFrame& f, const UiHit& hit) {
    for (int i = hit.entry; i >= 0; i = f.entries[size_t(i)].parent) {
        const UiEntry& e = f.entries[size_t(i)];
        if (e.selectable && e.interactable && e.selectable->Interactable() && e.selectable->HandlesDrag()) return e.selectable;
    }
    return nullptr;
}

}  // namespace

void EventSystem::EnsureInstalled() {
    if (!Engine::HasCurrent()) return;
    if (S().installed) return;
    Install(Engine::Current());
}

// A frameBuilt of -1 matches no frame count and steady is off, so nothing recorded under an
// earlier engine is reused.
void EventSystem::Install(Engine&) {
    State& s = S();
    s.presses.clear();
    s.focus.Reset();
    s.frameBuilt = -1;
    s.steady = false;
    s.installed = true;
    Input::SetPointerOverUIQuery([](Vec2 p) { return IsPointerOverUI(p); });
}

void EventSystem::Reset() {
    State& s = S();
    s.installed = false;
    s.presses.clear();
    s.focus.Reset();
    s.frameBuilt = -1;
    s.builtInStep = false;
    s.steady = false;
}

Selectable* EventSystem::WidgetAt(Vec2 p) {
    const UiFrame& f = Fresh();
    return RaycastUi(f, p).handler;
}

bool EventSystem::IsPointerOverUI(Vec2 p) { return RaycastUi(Fresh(), p).entry >= 0; }

InputField* EventSystem::Focused() { return S().focus.Get(); }

// The new focus is stored before OnDeselect runs, so a handler that asks Focused() sees the new
// field and a repeated call with it returns at once.
void EventSystem::SetFocus(InputField* field) {
    State& s = S();
    InputField* old = s.focus.Get();
    if (old == field) return;
    s.focus = field;
    if (old) Guarded([&] { static_cast<Selectable*>(old)->OnDeselect(); });
}

void EventSystem::ProcessFrame() {
    State& s = S();
    if (!s.installed) return;
    const auto& touches = Input::Touches();
    // Presses are checked too, so that fingers which vanished without an end are still let go when
    // there are no touches.
    if (!touches.empty() || !s.presses.empty()) {
        const UiFrame& f = Fresh();
        for (const Touch& t : touches) {
            auto it = std::find_if(s.presses.begin(), s.presses.end(), [&](const Press& p) { return p.finger == t.fingerId; });
            if (t.phase == TouchPhase::Began) {
                // A finger id that begins again replaces its old press without any event for the
                // old one.
                if (it != s.presses.end()) s.presses.erase(it);
                const UiHit hit = RaycastUi(f, t.position);
                Press p;
                p.finger = t.fingerId;
                p.start = p.last = t.position;
                p.target = hit.handler;
                p.dragTarget = hit.entry >= 0 ? DragHandlerFor(f, hit) : nullptr;
                // A press anywhere but on the focused field takes the focus away, before the
                // pressed widget hears of it.
                if (InputField* focus = s.focus.Get(); focus && focus != static_cast<Selectable*>(hit.handler)) SetFocus(nullptr);
                s.presses.push_back(p);
                if (Selectable* target = p.target.Get()) {
                    target->_pressed = true;
                    const PointerEvent e = MakeEvent(p, t);
                    Guarded([&] { target->OnPointerDown(e); });
                }
                continue;
            }
            // A finger whose Began was not seen here is ignored until it begins again.
            if (it == s.presses.end()) continue;
            Press& p = *it;
            const PointerEvent e = MakeEvent(p, t);
            if (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary) {
                if (!p.dragging && Vec2::Distance(t.position, p.start) > kDragThreshold)
                    if (Selectable* d = p.dragTarget.Get()) {
                        p.dragging = d;
                        // A widget that loses its press to another's drag gets OnPointerUp now and
                        // can no longer click. One that drags itself keeps its press, and can
                        // still be clicked if the finger ends on it.
                        if (Selectable* target = p.target.Get(); target && target != d) {
                            target->_pressed = false;
                            p.cancelled = true;
                            Guarded([&] { target->OnPointerUp(e); });
                        }
                        Guarded([&] { d->OnBeginDrag(e); });
                    }
                if (Selectable* d = p.dragging.Get()) {
                    if (e.delta != Vec2{}) Guarded([&] { d->OnDrag(e); });
                } else if (Selectable* target = p.target.Get(); target && !p.cancelled) {
                    // Sliding off releases the look of the press and sliding back restores it, in
                    // line with the click test at the end.
                    target->_pressed = target->WorldRect().Contains(t.position);
                }
                p.last = t.position;
                continue;
            }
            // Ended or cancelled.
            if (Selectable* d = p.dragging.Get()) {
                // The last movement is delivered before the drag ends, so the widget gets the
                // whole distance.
                if (e.delta != Vec2{}) Guarded([&] { d->OnDrag(e); });
                Guarded([&] { d->OnEndDrag(e); });
            }
            Selectable* target = p.target.Get();
            // Decided before OnPointerUp, whose handler could move or disable the widget. The
            // results are kept in locals because erasing the press leaves p dangling.
            const bool click = target && !p.cancelled && t.phase == TouchPhase::Ended && target->WorldRect().Contains(t.position) &&
                               target->IsInteractableInHierarchy();
            const bool wasCancelled = p.cancelled;
            s.presses.erase(it);
            if (target && !wasCancelled) {
                target->_pressed = false;
                Guarded([&] { target->OnPointerUp(e); });
                if (click) Guarded([&] { target->OnPointerClick(e); });
            }
        }
        // Fingers the input no longer reports (input cleared) let go without a click.
        std::erase_if(s.presses, [&](const Press& p) {
            const bool gone = std::none_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == p.finger; });
            if (gone)
                if (Selectable* target = p.target.Get()) target->_pressed = false;
            return gone;
        });
    }

    // Runs after the touches, so text goes to the field that has the focus once they are handled.
    // Text comes before Return, so characters typed in the same frame are in the field when
    // editing ends.
    if (InputField* field = s.focus.Get()) {
        if (!field->IsActiveAndEnabled() || !field->IsInteractableInHierarchy()) {
            SetFocus(nullptr);
        } else {
            if (!Input::TextInput().empty()) Guarded([&] { field->InsertText(Input::TextInput()); });
            if (Input::GetKeyDown(Key::Backspace)) Guarded([&] { field->Backspace(); });
            if (Input::GetKeyDown(Key::Return)) Guarded([&] { field->EndEdit(); });
        }
    }
}

}  // namespace eng
