#pragma once
// A headless engine with one canvas, and a finger that presses, moves and lifts at
// screen points (bottom-left origin, as UI rects are), one frame per action.
#include "engine/input/Input.h"
#include "engine/time/Engine.h"
#include "engine/ui/UiBuilder.h"

namespace eng::test {

struct UiFixture {
    Engine engine;
    GameObject* canvas = MakeCanvas("UI");

    void Send(RawPointerEvent::Kind kind, Vec2 bottomLeft, int finger = 0) {
        RawInput raw;
        raw.pointers.push_back({kind, finger, Input::ToTopLeft(bottomLeft)});
        Input::Inject(raw);
        engine.Step();
    }
    void Down(Vec2 p, int finger = 0) { Send(RawPointerEvent::Kind::Down, p, finger); }
    void Move(Vec2 p, int finger = 0) { Send(RawPointerEvent::Kind::Move, p, finger); }
    void Up(Vec2 p, int finger = 0) { Send(RawPointerEvent::Kind::Up, p, finger); }
    void Tap(Vec2 p) {
        Down(p);
        Up(p);
    }
    // Moves in steps of at most `step` pixels, one frame each.
    void Drag(Vec2 from, Vec2 to, float step = 20.f) {
        Down(from);
        const float d = Vec2::Distance(from, to);
        const int n = std::max(1, int(std::ceil(d / step)));
        for (int i = 1; i <= n; ++i) Move(from + (to - from) * (float(i) / float(n)));
        Up(to);
    }
};

}  // namespace eng::test
