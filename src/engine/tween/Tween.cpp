/*
 * Creates tweens, advances them once per frame and ends them. The factories go through Add, which
 * puts the tween in the shared list _tweens; Update then moves its clock on, runs its init once
 * when the delay is over and feeds eased progress to its apply through ApplyAt. Killing or
 * completing a tween only sets _finished: the list lets go of it at the end of Update, or in
 * Clear. Callbacks may add or kill tweens during a walk of the list, so the loops that call back
 * go by index and hold their own TweenPtr.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Pooled.h"
#include "engine/core/Report.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace eng {

// The input is clamped to 0..1 but the result is not: at t = 0.5 InBack gives about -0.088 and
// OutBack about 1.088, so a setter must cope with values beyond its end points.
float Evaluate(Ease ease, float t) {
    t = Clamp01(t);
    constexpr float pi = 3.14159265358979f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2.f * t * t : -1.f + (4.f - 2.f * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: { float u = t - 1.f; return u * u * u + 1.f; }
        case Ease::InOutCubic: return t < 0.5f ? 4.f * t * t * t : (t - 1.f) * (2.f * t - 2.f) * (2.f * t - 2.f) + 1.f;
        case Ease::InSine: return 1.f - std::cos(t * pi / 2.f);
        case Ease::OutSine: return std::sin(t * pi / 2.f);
        case Ease::InOutSine: return -(std::cos(pi * t) - 1.f) / 2.f;
        case Ease::InBack: { const float s = 1.70158f; return t * t * ((s + 1.f) * t - s); }
        case Ease::OutBack: { const float s = 1.70158f; float u = t - 1.f; return u * u * ((s + 1.f) * u + s) + 1.f; }
        case Ease::OutElastic:
            // The ends bypass the formula because it misses 1: at t = 1 it gives 2^-10 * 0.5 + 1,
            // about 1.0005.
            if (t == 0.f || t == 1.f) return t;
            return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * (2.f * pi / 3.f)) + 1.f;
        case Ease::OutBounce: {
            const float n = 7.5625f, d = 2.75f;
            if (t < 1.f / d) return n * t * t;
            if (t < 2.f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
            if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
            t -= 2.625f / d;
            return n * t * t + 0.984375f;
        }
    }
    return t;
}

void Tween::ApplyAt(float t) {
    if (!_apply) return;
    const float k = Evaluate(_ease, t);
    _apply(_lerp ? Lerp(_from, _to, k) : k);
}

// _finished is set first, so a callback that kills the same tween again returns at once. When
// completed during its delay, a tween still runs init, as apply may need the start values it
// reads. Exceptions reach the caller; there is no catch here as in Update.
void Tween::Kill(bool complete) {
    if (_finished) return;
    _finished = true;
    if (complete) {
        if (!_started && _init) _init();
        ApplyAt(1.f);
        if (_onComplete) {
            auto cb = std::move(_onComplete);
            cb();
        }
    }
}

namespace {
struct Span {
    Vec3 from;
};

// Room for the tweens of a busy screen, taken with the first tween (at start-up), so that
// a screen that starts more of them than ever before still allocates nothing.
constexpr int kTweensReserved = 256;
bool ReserveTweens() {
    ReservePooled<Tween>(kTweensReserved);
    ReservePooled<Span>(kTweensReserved);   // the start of a move or a scale
    ReservePooled<float>(kTweensReserved);  // the start of a fade
    return true;
}
}  // namespace

TweenPtr Tweens::Add(const Object* target, float duration) {
    static const bool reserved = ReserveTweens();
    (void)reserved;
    if (_tweens.capacity() < size_t(kTweensReserved)) _tweens.reserve(kTweensReserved);
    auto t = MakePooled<Tween>();
    t->_targetPtr = target;
    // _hasTarget tells a tween made without a target from one whose target is gone: the weak
    // pointer locks to null for both.
    if (target) {
        t->_target = target->WeakLife();
        t->_hasTarget = true;
    }
    t->_duration = duration < 0.f ? 0.f : duration;
    t->_createdFrame = Time::FrameCount();
    _tweens.push_back(t);
    return t;
}

TweenPtr Tweens::Custom(const Object* target, float duration, TweenCall init, TweenApply apply) {
    TweenPtr t = Add(target, duration);
    t->_init = std::move(init);
    t->_apply = std::move(apply);
    return t;
}

// The start is fixed at the call, not read when the tween begins. From 10 to 20 with the default
// ease, half the time gives k = 0.75 and the setter gets 17.5.
TweenPtr Tweens::Value(const Object* target, float from, float to, float duration, TweenApply setter) {
    TweenPtr t = Custom(target, duration, nullptr, std::move(setter));
    t->_lerp = true;
    t->_from = from;
    t->_to = to;
    return t;
}

// The start position is read after the delay, so moves made before then count. Init and apply
// share it through the span. The tween belongs to the game object, so Kill must be given that
// object, not the transform.
TweenPtr Tweens::Move(Transform& tr, Vec3 to, float duration) {
    auto span = MakePooled<Span>();
    Transform* p = &tr;
    return Custom(static_cast<const Object*>(tr.gameObject()), duration, [=] { span->from = p->Position(); },
                  [=](float k) { p->SetPosition(Vec3::Lerp(span->from, to, k)); });
}

TweenPtr Tweens::Scale(Transform& tr, Vec3 to, float duration) {
    auto span = MakePooled<Span>();
    Transform* p = &tr;
    return Custom(static_cast<const Object*>(tr.gameObject()), duration, [=] { span->from = p->LocalScale(); },
                  [=](float k) { p->SetLocalScale(Vec3::Lerp(span->from, to, k)); });
}

TweenPtr Tweens::Delay(const Object* target, float seconds, TweenCall fn) {
    TweenPtr t = Custom(target, seconds, nullptr, nullptr);
    t->SetEase(Ease::Linear)->OnComplete(std::move(fn));
    return t;
}

// The size is read again on each turn, so tweens that a completion callback adds for the same
// target are killed too. A null target matches the tweens made without one.
int Tweens::Kill(const Object* target, bool complete) {
    int n = 0;
    for (size_t i = 0; i < _tweens.size(); ++i) {
        TweenPtr t = _tweens[i];
        if (t->_targetPtr == target && !t->_finished) {
            t->Kill(complete);
            ++n;
        }
    }
    return n;
}

int Tweens::ActiveCount() {
    int n = 0;
    for (auto& t : _tweens)
        if (!t->_finished) ++n;
    return n;
}

void Tweens::Clear() {
    for (auto& t : _tweens) t->_finished = true;
    _tweens.clear();
}

void Tweens::Update(double delta, double unscaledDelta, int64_t frame) {
    // Tweens added by callbacks lie past count and wait for the next call; the second test of the
    // loop covers a callback that clears the list.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count && i < _tweens.size(); ++i) {
        TweenPtr t = _tweens[i];
        if (t->_finished) continue;
        if (t->_hasTarget) {
            auto life = t->_target.lock();
            if (!life || !life->alive) {
                t->_finished = true;  // dies with its target, silently
                continue;
            }
        }
        if (t->_createdFrame >= frame) continue;  // starts counting next frame
        t->_elapsed += t->_unscaled ? unscaledDelta : delta;
        double active = t->_elapsed - double(t->_delay);
        // The tolerance absorbs rounding in the summed steps, which could otherwise cost an extra
        // frame; the progress test below has it for the same reason. Time beyond the delay counts
        // as progress.
        if (active < -1e-9) continue;
        try {
            if (!t->_started) {
                t->_started = true;
                if (t->_init) t->_init();
            }
            double progress = t->_duration > 0.f ? active / double(t->_duration) : 1.0;
            if (progress + 1e-9 >= 1.0) {
                t->ApplyAt(1.f);
                t->_finished = true;
                if (t->_onComplete) {
                    // Moved out so that a callback which sets a new OnComplete does not overwrite
                    // the function that is running.
                    auto cb = std::move(t->_onComplete);
                    cb();
                }
            } else {
                t->ApplyAt(float(progress));
            }
        } catch (...) {
            // A throwing tween ends alone; the rest of the list still advances.
            t->_finished = true;
            ReportException("tween", std::current_exception());
        }
    }
    _tweens.erase(std::remove_if(_tweens.begin(), _tweens.end(), [](const TweenPtr& t) { return t->_finished; }),
                  _tweens.end());
}

}  // namespace eng
