#pragma once
// Tweens: animate a value of a target over a duration with an ease, in scaled or unscaled
// time, after an optional delay, then call back. A tween dies with its target and can be
// killed. Eases default to out-quad. A tween made during a frame starts counting at the
// next frame, so a 0.25 s tween ends 15 frames (at 60 per second) after it was made.
// Tweens and their callbacks (those that capture up to 48 bytes) come from kept blocks,
// so a running game makes them without allocating.
#include <memory>
#include <vector>

#include "engine/core/InlineFunction.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class Transform;

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InBack, OutBack,
    OutElastic, OutBounce,
};
float Evaluate(Ease ease, float t);

using TweenCall = InlineFunction<void()>;
using TweenApply = InlineFunction<void(float)>;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    Tween* SetEase(Ease e) { _ease = e; return this; }
    Tween* SetUpdate(bool unscaled) { _unscaled = unscaled; return this; }
    Tween* SetDelay(float seconds) { _delay = seconds; return this; }
    Tween* OnComplete(TweenCall fn) { _onComplete = std::move(fn); return this; }

    // Removes the tween; with complete=true it jumps to its end value and calls back first.
    void Kill(bool complete = false);
    bool IsActive() const { return !_finished; }
    float Duration() const { return _duration; }
    float Elapsed() const { return float(_elapsed); }
    const Object* Target() const { return _targetPtr; }

private:
    friend class Tweens;
    void ApplyAt(float t);

    const Object* _targetPtr = nullptr;
    std::weak_ptr<Lifetime> _target;
    bool _hasTarget = false;
    float _duration = 0.f;
    float _delay = 0.f;
    Ease _ease = Ease::OutQuad;
    bool _unscaled = false;
    double _elapsed = 0.0;
    bool _started = false;
    bool _finished = false;
    int64_t _createdFrame = 0;
    bool _lerp = false;  // a value tween: the apply receives from..to, not the progress
    float _from = 0.f;
    float _to = 0.f;
    TweenCall _init;        // reads start values when the tween begins
    TweenApply _apply;      // eased progress 0..1
    TweenCall _onComplete;
};

using TweenPtr = std::shared_ptr<Tween>;

class Tweens {
public:
    // The general form: `init` runs when the tween begins (after its delay), `apply`
    // receives the eased progress. Target may be null (lives until done or killed).
    static TweenPtr Custom(const Object* target, float duration, TweenCall init, TweenApply apply);
    static TweenPtr Value(const Object* target, float from, float to, float duration, TweenApply setter);
    static TweenPtr Move(Transform& t, Vec3 to, float duration);
    static TweenPtr Scale(Transform& t, Vec3 to, float duration);
    static TweenPtr Delay(const Object* target, float seconds, TweenCall fn);

    // Kills every tween of the target; returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int ActiveCount();
    // Advanced by the engine once per frame.
    static void Update(double delta, double unscaledDelta, int64_t frame);
    static void Clear();

private:
    static TweenPtr Add(const Object* target, float duration);
    static inline std::vector<TweenPtr> _tweens;
};

}  // namespace eng
