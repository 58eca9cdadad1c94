#pragma once
// Tweens: animate a value of a target over a duration with an ease, in scaled or unscaled
// time, after an optional delay, then call back. A tween dies with its target and can be
// killed. Eases default to out-quad. A tween made during a frame starts counting at the
// next frame, so a 0.25 s tween ends 15 frames (at 60 per second) after it was made.
#include <functional>
#include <memory>
#include <vector>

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

class Tween : public std::enable_shared_from_this<Tween> {
public:
    Tween* SetEase(Ease e) { _ease = e; return this; }
    Tween* SetUpdate(bool unscaled) { _unscaled = unscaled; return this; }
    Tween* SetDelay(float seconds) { _delay = seconds; return this; }
    Tween* OnComplete(std::function<void()> fn) { _onComplete = std::move(fn); return this; }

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
    std::function<void()> _init;            // reads start values when the tween begins
    std::function<void(float)> _apply;      // eased progress 0..1
    std::function<void()> _onComplete;
};

using TweenPtr = std::shared_ptr<Tween>;

class Tweens {
public:
    // The general form: `init` runs when the tween begins (after its delay), `apply`
    // receives the eased progress. Target may be null (lives until done or killed).
    static TweenPtr Custom(const Object* target, float duration, std::function<void()> init,
                           std::function<void(float)> apply);
    static TweenPtr Value(const Object* target, float from, float to, float duration,
                          std::function<void(float)> setter);
    static TweenPtr Move(Transform& t, Vec3 to, float duration);
    static TweenPtr Scale(Transform& t, Vec3 to, float duration);
    static TweenPtr Delay(const Object* target, float seconds, std::function<void()> fn);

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
