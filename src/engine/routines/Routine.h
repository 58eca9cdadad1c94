#pragma once
// Multi-frame routines as C++20 coroutines. A routine function returns eng::Routine and
// uses co_await on one of the waits below (or on another Routine, which runs to its end
// first). Routines are started by a component (Component::StartCoroutine), run at once up
// to their first wait, and end when their owner is destroyed or its object deactivated.
//
//   eng::Routine Blink() {
//       co_await eng::WaitForSeconds{0.5f};
//       co_await eng::EndOfFrame{};
//   }
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

struct RoutineState;

enum class WaitKind : uint8_t { None, NextFrame, EndOfFrame, Seconds, SecondsRealtime, Until, Child };

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        // Frames come from kept blocks of their size class: a game that starts the same
        // routines again and again allocates nothing once warm.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }
    Handle Release() { return std::exchange(_handle, {}); }
    bool Valid() const { return bool(_handle); }

    // Awaiting a routine runs it as a child; the parent resumes when the child ends.
    bool await_ready() const noexcept { return !_handle; }
    void await_suspend(Routine::Handle parent);
    void await_resume() const noexcept {}

private:
    Handle _handle;
};

// Handle of a started routine, for StopCoroutine. Empty handles stop nothing.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> until);
}

// Resumes in the routine phase of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SetWait(h, WaitKind::NextFrame, 0, {}); }
    void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after rendering; first come, first served. Asked
// for during the end-of-frame phase itself, it resumes at the end of the next frame.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SetWait(h, WaitKind::EndOfFrame, 0, {}); }
    void await_resume() const noexcept {}
};

// Game time: stands still while the time scale is 0.
struct WaitForSeconds {
    float seconds = 0.f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SetWait(h, WaitKind::Seconds, seconds, {}); }
    void await_resume() const noexcept {}
};

// Real time: runs whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds = 0.f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SetWait(h, WaitKind::SecondsRealtime, seconds, {}); }
    void await_resume() const noexcept {}
};

// Checked once per frame in the routine phase.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SetWait(h, WaitKind::Until, 0, condition); }
    void await_resume() const noexcept {}
};

}  // namespace eng
