#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/Report.h"
#include "engine/time/EngineInternal.h"
#include "engine/time/Time.h"

namespace eng {

void Component::SetEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    if (!IsAlive() || !_gameObject || !_gameObject->ActiveInHierarchy() || !_awoken) return;
    if (enabled && !_isEnabledInEngine)
        DoEnable();
    else if (!enabled && _isEnabledInEngine)
        DoDisable();
}

void Component::DoEnable() {
    Engine::Impl& impl = Engine::Current().Internal();
    _isEnabledInEngine = true;
    impl.AddToEnabled(this);
    if (!_started) impl.pendingStart.push_back(this);
    try {
        OnEnable();
    } catch (...) {
        ReportException("OnEnable", std::current_exception());
    }
}

void Component::DoDisable() {
    Engine::Impl& impl = Engine::Current().Internal();
    _isEnabledInEngine = false;
    impl.RemoveFromEnabled(this);
    auto& ps = impl.pendingStart;
    ps.erase(std::remove(ps.begin(), ps.end(), this), ps.end());
    try {
        OnDisable();
    } catch (...) {
        ReportException("OnDisable", std::current_exception());
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!routine.Valid()) return {};
    Engine::Impl& impl = Engine::Current().Internal();
    if (!IsAlive() || !_gameObject->ActiveInHierarchy()) return {};  // an inactive object runs no routine
    auto state = std::make_unique<RoutineState>();
    state->id = impl.nextId++;
    state->owner = this;
    state->ownerLife = WeakLife();
    _mayHaveRoutines = true;
    Routine::Handle h = routine.Release();
    h.promise().state = state.get();
    state->stack.push_back(h);
    RoutineState* raw = state.get();
    impl.routines.push_back(std::move(state));
    RoutineHandle handle{raw->id};
    impl.StepRoutine(raw);
    return handle;
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (!handle) return;
    Engine::Impl& impl = Engine::Current().Internal();
    for (auto& s : impl.routines)
        if (s->id == handle.id && s->owner == this) impl.StopRoutine(s.get());
}

void Component::StopAllCoroutines() { Engine::Current().Internal().StopRoutinesOf(this); }

void Component::Invoke(const std::string& name, float seconds, std::function<void()> call) {
    InvokeRepeating(name, seconds, -1.f, std::move(call));
}

void Component::InvokeRepeating(const std::string& name, float seconds, float repeatRate, std::function<void()> call) {
    if (!IsAlive() || !_gameObject->ActiveInHierarchy()) return;
    Engine::Impl& impl = Engine::Current().Internal();
    InvokeEntry e;
    e.id = impl.nextId++;
    e.owner = this;
    e.ownerLife = WeakLife();
    _mayHaveInvokes = true;
    e.name = name;
    e.due = Time::TimeSinceStart() + double(seconds);
    e.repeating = repeatRate >= 0.f;
    e.rate = repeatRate;
    e.call = std::move(call);
    impl.invokes.push_back(std::move(e));
}

void Component::CancelInvoke(const std::string& name) {
    for (auto& e : Engine::Current().Internal().invokes)
        if (e.owner == this && e.name == name) e.cancelled = true;
}

void Component::CancelInvoke() { Engine::Current().Internal().CancelInvokesOf(this); }

bool Component::IsInvoking(const std::string& name) const {
    for (auto& e : Engine::Current().Internal().invokes)
        if (e.owner == this && !e.cancelled && e.name == name) return true;
    return false;
}

// --- routines ---------------------------------------------------------------

void Routine::await_suspend(Routine::Handle parent) {
    RoutineState* s = parent.promise().state;
    Handle child = Release();
    child.promise().state = s;
    s->stack.push_back(child);
    s->wait = WaitKind::Child;
}

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> until) {
    RoutineState* s = h.promise().state;
    s->wait = kind;
    s->requestFrame = Time::FrameCount();
    s->condition = std::move(until);
    if (kind == WaitKind::Seconds) s->until = Time::TimeSinceStart() + seconds;
    if (kind == WaitKind::SecondsRealtime) s->until = Time::UnscaledTimeSinceStart() + seconds;
    if (kind == WaitKind::EndOfFrame) Engine::Current().Internal().endOfFrame.push_back(s);
}
}  // namespace detail

void Engine::Impl::StepRoutine(RoutineState* s) {
    if (s->done || s->running) return;
    s->running = true;
    std::exception_ptr failure;
    while (!s->stack.empty() && !s->stopped) {
        Routine::Handle h = s->stack.back();
        s->wait = WaitKind::None;
        h.resume();
        if (h.done()) {
            failure = h.promise().error;
            h.destroy();
            s->stack.pop_back();
            if (failure) break;
            continue;  // the parent goes on where it awaited the child
        }
        if (s->wait == WaitKind::Child) continue;
        break;
    }
    s->running = false;
    if (failure || s->stopped || s->stack.empty()) StopRoutine(s);
    if (failure) ReportException("routine", failure);
}

void Engine::Impl::StopRoutine(RoutineState* s) {
    s->stopped = true;
    if (s->running) return;  // the stepping loop finishes it once the frame returns
    while (!s->stack.empty()) {
        s->stack.back().destroy();
        s->stack.pop_back();
    }
    s->done = true;
    s->condition = nullptr;
}

void Engine::Impl::StopRoutinesOf(Component* c) {
    if (!c->_mayHaveRoutines) return;
    for (auto& s : routines)
        if (s->owner == c && !s->done) StopRoutine(s.get());
    c->_mayHaveRoutines = false;
}

void Engine::Impl::CancelInvokesOf(Component* c) {
    if (!c->_mayHaveInvokes) return;
    for (auto& e : invokes)
        if (e.owner == c) e.cancelled = true;
    c->_mayHaveInvokes = false;
}

void Engine::Impl::CompactRoutines() {
    endOfFrame.erase(std::remove_if(endOfFrame.begin(), endOfFrame.end(), [](RoutineState* s) { return s->done; }),
                     endOfFrame.end());
    routines.erase(std::remove_if(routines.begin(), routines.end(), [](const auto& s) { return s->done; }),
                   routines.end());
}

}  // namespace eng
