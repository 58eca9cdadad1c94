/*
 * Turns each frame's raw pointer and key events into the touches and key flags that the rest of
 * the engine reads. Injected events collect in static state until BeginFrame appends them to the
 * platform's and empties the store. BeginFrame then updates a list of fingers that lasts between
 * frames and rebuilds the touch list from it, one touch per finger. Touch queries therefore see
 * the state of the latest BeginFrame until the next one or Clear.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace eng {

bool Input::IsPointerOverUI(int fingerId) {
    // A negative id matches the first touch in the list, so only that one is tested. With no
    // touches the answer is false.
    for (const Touch& t : _touches)
        if (t.fingerId == fingerId || fingerId < 0) return IsPointerOverUI(t.position);
    return false;
}

// Held fingers vanish without an Ended touch, and their later moves and ups are ignored until a
// new Down. The UI query stays set.
void Input::Clear() {
    _touches.clear();
    _fingers.clear();
    _backDown = _backspaceDown = _returnDown = false;
    _text.clear();
    _injected = {};
}

void Input::Inject(const RawInput& extra) {
    _injected.pointers.insert(_injected.pointers.end(), extra.pointers.begin(), extra.pointers.end());
    _injected.backPressed = _injected.backPressed || extra.backPressed;
    _injected.quitRequested = _injected.quitRequested || extra.quitRequested;
    _injected.backspacePressed = _injected.backspacePressed || extra.backspacePressed;
    _injected.returnPressed = _injected.returnPressed || extra.returnPressed;
    _injected.text += extra.text;
}

void Input::BeginFrame(const RawInput& platformRaw) {
    RawInput merged;
    const bool haveInjected = !_injected.pointers.empty() || _injected.backPressed || _injected.backspacePressed ||
                              _injected.returnPressed || !_injected.text.empty();
    if (haveInjected) {
        merged = platformRaw;
        merged.pointers.insert(merged.pointers.end(), _injected.pointers.begin(), _injected.pointers.end());
        merged.backPressed = merged.backPressed || _injected.backPressed;
        merged.backspacePressed = merged.backspacePressed || _injected.backspacePressed;
        merged.returnPressed = merged.returnPressed || _injected.returnPressed;
        merged.text += _injected.text;
        _injected = {};
    }
    const RawInput& raw = haveInjected ? merged : platformRaw;
    _backDown = raw.backPressed;
    _backspaceDown = raw.backspacePressed;
    _returnDown = raw.returnPressed;
    _text = raw.text;
    // Fingers that ended last frame are gone now.
    _fingers.erase(std::remove_if(_fingers.begin(), _fingers.end(), [](const Finger& f) { return !f.down && !f.pendingUp; }),
                   _fingers.end());
    for (Finger& f : _fingers) {
        f.lastPosition = f.position;
        f.began = false;
    }
    std::vector<int>& movedIds = _movedIds;
    movedIds.clear();
    if (movedIds.capacity() < kFingerRoom) movedIds.reserve(kFingerRoom);  // once, at the first frame
    for (const RawPointerEvent& e : raw.pointers) {
        Vec2 p = FromTopLeft(e.position);
        // Looked up anew for each event, since a Down may grow the vector and invalidate
        // iterators.
        auto it = std::find_if(_fingers.begin(), _fingers.end(), [&](const Finger& f) { return f.id == e.fingerId; });
        switch (e.kind) {
            case RawPointerEvent::Kind::Down:
                if (it == _fingers.end()) {
                    _fingers.push_back({e.fingerId, p, p, true, false, false, true});
                } else {
                    it->position = p;
                    it->down = true;
                    it->pendingUp = false;
                }
                break;
            case RawPointerEvent::Kind::Move:
                if (it != _fingers.end() && it->down) {
                    it->position = p;
                    movedIds.push_back(e.fingerId);
                }
                break;
            case RawPointerEvent::Kind::Up:
            case RawPointerEvent::Kind::Cancel:
                if (it != _fingers.end() && it->down) {
                    it->position = p;
                    // `down` stays true until the touch is built, so the release is reported
                    // before the finger is dropped.
                    it->pendingUp = true;
                    it->cancelled = e.kind == RawPointerEvent::Kind::Cancel;
                }
                break;
        }
    }
    _touches.clear();
    for (Finger& f : _fingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        t.deltaPosition = f.position - f.lastPosition;
        if (f.began) {
            // A finger that went down and up in one frame begins now and ends next frame.
            t.phase = TouchPhase::Began;
            // Moves in the same frame as the Down still shift `position`, but the first touch
            // reports no delta.
            t.deltaPosition = {};
        } else if (f.pendingUp) {
            t.phase = f.cancelled ? TouchPhase::Canceled : TouchPhase::Ended;
            f.pendingUp = false;
            // With both flags false, the next BeginFrame erases the finger. Down and Up in frame 1
            // give Began in 1, Ended in 2 and no touch in 3.
            f.down = false;
        } else if (std::find(movedIds.begin(), movedIds.end(), f.id) != movedIds.end() && t.deltaPosition.SqrLength() > 0.f) {
            // Needs a move event and a net shift: going from x 10 to 14 and back within one frame
            // is Stationary.
            t.phase = TouchPhase::Moved;
        } else {
            t.phase = TouchPhase::Stationary;
        }
        _touches.push_back(t);
    }
}

}  // namespace eng
