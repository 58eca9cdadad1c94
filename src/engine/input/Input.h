#pragma once
// Touches and keys of the current frame. Screen positions here are logical pixels with the
// origin at the bottom-left and y up (the space of Camera::WorldToScreenPoint); the
// platform's raw events arrive top-left, y down, and are converted once, here.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Platform.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // bottom-left origin, y up
    Vec2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

enum class Key { Escape, Backspace, Return };

class Input {
public:
    static int TouchCount() { return int(_touches.size()); }
    static const Touch& GetTouch(int index) { return _touches[size_t(index)]; }
    static const std::vector<Touch>& Touches() { return _touches; }
    static bool GetKeyDown(Key k) {
        switch (k) {
            case Key::Escape: return _backDown;
            case Key::Backspace: return _backspaceDown;
            case Key::Return: return _returnDown;
        }
        return false;
    }
    // UTF-8 text typed this frame (empty when none).
    static const std::string& TextInput() { return _text; }

    // Adds events to the next frame's input as if the platform had reported them, after
    // the platform's own (replay scripts, tests). Positions top-left, y down.
    static void Inject(const RawInput& extra);

    // "Pointer over UI": asks the UI layer whether a screen point lies on a widget that
    // takes input. Without a UI layer nothing is over UI.
    static bool IsPointerOverUI(Vec2 screenPosition) { return _overUi && _overUi(screenPosition); }
    static bool IsPointerOverUI(int fingerId);
    static void SetPointerOverUIQuery(std::function<bool(Vec2)> query) { _overUi = std::move(query); }

    // Raw events in top-left, y-down logical pixels, turned into this frame's touches.
    static void BeginFrame(const RawInput& raw);
    static void Clear();
    static Vec2 FromTopLeft(Vec2 p) { return {p.x, float(kLogicalHeight) - p.y}; }
    static Vec2 ToTopLeft(Vec2 p) { return {p.x, float(kLogicalHeight) - p.y}; }

private:
    struct Finger {
        int id;
        Vec2 position;
        Vec2 lastPosition;
        bool down;
        bool pendingUp;
        bool cancelled;
        bool began;
    };
    static inline std::vector<Touch> _touches;
    static inline std::vector<Finger> _fingers;
    static constexpr size_t kFingerRoom = 16;
    static inline std::vector<int> _movedIds;  // this frame's moved fingers (kept between frames)
    static inline bool _backDown = false;
    static inline bool _backspaceDown = false;
    static inline bool _returnDown = false;
    static inline std::string _text;
    static inline RawInput _injected;
    static inline std::function<bool(Vec2)> _overUi;
};

}  // namespace eng
