#pragma once
// Asynchronous operations of the game: the online backend, analytics and the start-up
// step are coroutines that start on the main thread, suspend at a service request and
// resume on the main thread when the answer comes.
//
//   Korvane::Task<bool> FirebaseManager::InitializeFirebaseSystem();   // awaitable
//   co_await FirebaseManager::Instance()->InitializeFirebaseSystem();  // inside a coroutine
//
// - A Task coroutine starts at once (runs up to its first suspension inside the call) and
//   keeps itself alive until it ends; dropping the Task does not stop it.
// - Awaiting a finished Task continues at once; awaiting an unfinished one suspends until
//   it ends, and the awaiter then resumes right there, on the main thread.
// - A service answers through a TaskCompletionSource: SetResult / SetException may be
//   called from any thread and hand the completion to the main-thread queue
//   (eng::MainThread), so the awaiting code runs in the frame's main-thread phase.
// - A failure inside a Task is kept and rethrown to whoever awaits it. A failure that no
//   one ever looked at is reported through the engine's error reporter when the last
//   Task handle goes.
// - An operation that can never finish (its source was dropped, or its completion was
//   thrown away with the main-thread queue) ends the coroutines waiting on it without
//   resuming them, so no suspended frame outlives its cause.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Report.h"
#include "engine/platform/MainThread.h"

namespace Korvane {

template <class T = void>
class Task;

namespace Detail {

// Reports through the engine's error reporter. Where the reporter is set to rethrow
// (tests that must see failures), the failure is rethrown from the main-thread queue
// instead, since it cannot leave a coroutine's own machinery.
inline void ReportUnhandled(const char* where, std::exception_ptr error) noexcept {
    try {
        eng::ReportException(where, error);
    } catch (...) {
        try {
            eng::MainThread::Post([error] { std::rethrow_exception(error); });
        } catch (...) {
        }
    }
}

class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    ~TaskStateBase() {
        if (_error && !_observed) Detail::ReportUnhandled("unobserved task failure", _error);
        // Nothing will resume what still waits here.
        Abandon();
    }

    bool Done() const { return _done; }
    bool Failed() const { return _error != nullptr; }
    std::exception_ptr Error() const { return _error; }

    void AddContinuation(std::coroutine_handle<> h) { _continuations.push_back(h); }
    void AddCallback(std::function<void()> fn) {
        if (_done) {
            fn();
            return;
        }
        _callbacks.push_back(std::move(fn));
    }

    void Fail(std::exception_ptr error) {
        _error = std::move(error);
        Finish();
    }

    // Marks the operation finished and resumes everything that waited, first come first
    // served.
    void Finish() {
        _done = true;
        auto continuations = std::exchange(_continuations, {});
        auto callbacks = std::exchange(_callbacks, {});
        for (auto h : continuations) h.resume();
        for (auto& fn : callbacks) fn();
    }

    // The operation will never finish: the coroutines waiting on it are ended unresumed.
    void Abandon() {
        auto continuations = std::exchange(_continuations, {});
        _callbacks.clear();
        for (auto h : continuations) h.destroy();
    }

    void MarkObserved() { _observed = true; }
    void RethrowIfFailed() {
        _observed = true;
        if (_error) std::rethrow_exception(_error);
    }

private:
    bool _done = false;
    bool _observed = false;
    std::exception_ptr _error;
    std::vector<std::coroutine_handle<>> _continuations;
    std::vector<std::function<void()>> _callbacks;
};

template <class T>
class TaskState : public TaskStateBase {
public:
    void SetValue(T value) {
        _value.emplace(std::move(value));
        Finish();
    }
    const T& Value() const { return *_value; }

private:
    std::optional<T> _value;
};

template <>
class TaskState<void> : public TaskStateBase {
public:
    void SetValue() { Finish(); }
};

template <class T>
class TaskPromiseBase {
public:
    TaskPromiseBase() : _state(std::make_shared<TaskState<T>>()) {}
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    ~TaskPromiseBase() {
        // Destroyed while suspended: whoever waits on this coroutine waits for nothing.
        if (!_state->Done()) _state->Abandon();
    }

    Task<T> get_return_object();
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() { _state->Fail(std::current_exception()); }

protected:
    std::shared_ptr<TaskState<T>> _state;
};

template <class T>
class TaskPromise : public TaskPromiseBase<T> {
public:
    template <class U>
        requires std::is_convertible_v<U&&, T>
    void return_value(U&& value) {
        this->_state->SetValue(T(std::forward<U>(value)));
    }
};

template <>
class TaskPromise<void> : public TaskPromiseBase<void> {
public:
    void return_void() { _state->SetValue(); }
};

}  // namespace Detail

// The handle of an asynchronous operation with a result of type T (or none).
template <class T>
class Task {
public:
    using promise_type = Detail::TaskPromise<T>;
    using State = Detail::TaskState<T>;

    Task() = default;
    explicit Task(std::shared_ptr<State> state) : _state(std::move(state)) {}

    bool Valid() const { return _state != nullptr; }
    bool IsCompleted() const { return _state && _state->Done(); }
    bool IsFaulted() const { return _state && _state->Failed(); }

    // The result of a finished Task; rethrows its failure. Asking an unfinished (or
    // empty) Task is a logic error.
    decltype(auto) Result() const {
        if (!IsCompleted()) throw std::logic_error("the task has not finished");
        _state->RethrowIfFailed();
        if constexpr (!std::is_void_v<T>) return _state->Value();
    }

    // Calls fn once the operation has finished (at once when it already has). The
    // failure, if any, counts as looked at.
    void OnCompleted(std::function<void()> fn) const {
        _state->MarkObserved();
        _state->AddCallback(std::move(fn));
    }

    bool await_ready() const noexcept { return !_state || _state->Done(); }
    void await_suspend(std::coroutine_handle<> awaiting) const { _state->AddContinuation(awaiting); }
    decltype(auto) await_resume() const {
        if constexpr (std::is_void_v<T>) {
            if (_state) _state->RethrowIfFailed();
        } else {
            if (!_state) throw std::logic_error("awaiting an empty task");
            _state->RethrowIfFailed();
            return T(_state->Value());
        }
    }

    // A Task that has already finished with this value.
    template <class U = T>
        requires(!std::is_void_v<U>)
    static Task FromResult(U value) {
        auto state = std::make_shared<State>();
        state->SetValue(std::move(value));
        return Task(std::move(state));
    }
    static Task Completed()
        requires std::is_void_v<T>
    {
        auto state = std::make_shared<State>();
        state->SetValue();
        return Task(std::move(state));
    }

private:
    std::shared_ptr<State> _state;
};

template <class T>
Task<T> Detail::TaskPromiseBase<T>::get_return_object() {
    return Task<T>(_state);
}

// The producer side of a Task, for services and scripted fakes: the answer is handed to
// the main-thread queue and reaches the awaiting code in the next main-thread phase.
// Dropping a source that never answered ends the coroutines waiting on its Task.
template <class T = void>
class TaskCompletionSource {
public:
    using State = Detail::TaskState<T>;

    TaskCompletionSource() : _state(std::make_shared<State>()) {}
    TaskCompletionSource(TaskCompletionSource&& o) noexcept
        : _state(std::move(o._state)), _settled(std::exchange(o._settled, true)) {}
    TaskCompletionSource& operator=(TaskCompletionSource&& o) noexcept {
        if (this != &o) {
            Drop();
            _state = std::move(o._state);
            _settled = std::exchange(o._settled, true);
        }
        return *this;
    }
    TaskCompletionSource(const TaskCompletionSource&) = delete;
    TaskCompletionSource& operator=(const TaskCompletionSource&) = delete;
    ~TaskCompletionSource() { Drop(); }

    Task<T> GetTask() const { return Task<T>(_state); }
    // Whether SetResult or SetException was called (the completion may still be queued).
    bool IsSettled() const { return _settled; }

    // Each returns false when the source had already been settled.
    template <class U = T>
        requires(!std::is_void_v<U>)
    bool SetResult(U value) {
        if (!Settle()) return false;
        Post([value = std::move(value)](State& s) mutable { s.SetValue(std::move(value)); });
        return true;
    }
    bool SetResult()
        requires std::is_void_v<T>
    {
        if (!Settle()) return false;
        Post([](State& s) { s.SetValue(); });
        return true;
    }
    bool SetException(std::exception_ptr error) {
        if (!Settle()) return false;
        Post([error](State& s) { s.Fail(error); });
        return true;
    }

private:
    // Holds the state until the main thread delivers the answer; if the queue is thrown
    // away first, the operation can never finish.
    template <class Fn>
    struct Delivery {
        Delivery(std::shared_ptr<State> s, Fn f) : state(std::move(s)), fn(std::move(f)) {}
        Delivery(const Delivery&) = delete;
        Delivery& operator=(const Delivery&) = delete;
        std::shared_ptr<State> state;
        Fn fn;
        bool delivered = false;
        ~Delivery() {
            if (!delivered && state && !state->Done()) state->Abandon();
        }
    };

    bool Settle() {
        if (_settled || !_state) return false;
        _settled = true;
        return true;
    }

    template <class Fn>
    void Post(Fn fn) {
        auto delivery = std::make_shared<Delivery<Fn>>(_state, std::move(fn));
        eng::MainThread::Post([delivery] {
            delivery->delivered = true;
            delivery->fn(*delivery->state);
        });
    }

    void Drop() {
        if (_state && !_settled && !_state->Done()) _state->Abandon();
        _state.reset();
    }

    std::shared_ptr<State> _state;
    bool _settled = false;
};

// An asynchronous operation that nobody awaits (an async void): it starts at once, runs
// on the main thread and reports a failure that escapes it through the engine's error
// reporter, after which the game goes on.
struct FireAndForget {
    struct promise_type {
        FireAndForget get_return_object() noexcept { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept {
            Detail::ReportUnhandled("asynchronous operation", std::current_exception());
        }
    };
};

}  // namespace Korvane
