#pragma once
// The engine and its frame. Step() runs these phases, in this order, in the window and
// headless alike, and calls every engine system itself:
//
//   1  time: frame count, unscaled step (fixed), scaled step = unscaled x time scale; the
//      fixed clock advances by the unscaled step; the audio device's clock too
//   2  input: touches with phases, keys down (a replay script adds its events here)
//   3  Start() of every enabled component that has not started yet
//   4  UI input: touches go to the widgets (press, drag, click), typed text to the
//      focused field
//   5  physics (skipped while the scaled step is 0): moves, contacts, their handlers
//   6  Update() of enabled components, in the order they were enabled
//   7  routines: next-frame waits, timed waits that ran out (scaled or unscaled),
//      wait-until conditions that hold
//   8  named delayed calls that are due (game time)
//   9  tweens (scaled or unscaled), with their completion callbacks
//   10 LateUpdate()
//   11 main-thread queue: completions handed back by services and async tasks; a scene
//      load advances one stage here and activates the scene after its last stage
//   12 render: the draw list is built (not headless unless asked) and drawn (in the
//      window every frame, or one in RenderSystem's draw interval and those captured)
//   13 end of frame: routines waiting for the end of the frame, first come first served;
//      one that asks for the end of the frame during this phase resumes next frame
//   14 deferred destruction
//   15 frame end: the preference store writes what changed
//
// The clock, the main-thread queue and the store's write are the platform services: they
// run once AttachPlatformServices() has tied them to the engine.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/render/DrawList.h"

namespace eng {

class Component;
struct RoutineState;
class GameObject;
class Platform;

enum class FramePhase {
    Time = 1, Input, Start, UiInput, Physics, Update, Routines, Invokes, Tweens, LateUpdate, MainThread, Render,
    EndOfFrame, Destroy, FrameEnd
};

class Engine {
public:
    // Without a platform the engine runs headless.
    explicit Engine(Platform* platform = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    void Step();
    void StepFrames(int64_t n) {
        for (int64_t i = 0; i < n; ++i) Step();
    }
    // Steps until the condition holds or maxFrames ran; true when it held.
    bool StepUntil(const std::function<bool()>& condition, int64_t maxFrames);

    // The fixed unscaled step of a frame (1/60 s unless a test sets another).
    void SetFrameStep(double seconds) { _frameStep = seconds; }
    double FrameStep() const { return _frameStep; }

    Platform* GetPlatform() const { return _platform; }
    DrawList& Draw() { return _drawList; }

    // The app's automation (replay scripts, UI dumps, screenshots) plugs into a phase; the
    // hooks of a phase run at its end, in the order they were added. The engine's own
    // systems are not hooks: Step() calls them.
    int AddHook(FramePhase phase, std::function<void()> fn);

    // The platform services (clock, main-thread queue, store) run in their phases.
    void SetPlatformServices(bool on) { _platformServices = on; }

    // The phase the engine is in (for code that must know, such as end-of-frame waits).
    FramePhase CurrentPhase() const { return _phase; }

    // The window was closed (or the platform asked to quit).
    bool QuitRequested() const { return _quitRequested; }

    // Counts of live objects and components (for checks and benchmarks).
    size_t ObjectCount() const;
    size_t EnabledComponentCount() const;
    // Objects made since the engine started.
    uint64_t ObjectsMade() const;

public:
    struct Impl;
    // The core's own state (objects, routines, delayed calls, scenes); engine-internal.
    Impl& Internal() { return *_impl; }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    void RunHooks(FramePhase phase);

    std::unique_ptr<Impl> _impl;
    Platform* _platform;
    std::unique_ptr<Platform> _ownedPlatform;
    DrawList _drawList;
    double _frameStep = 1.0 / 60.0;
    FramePhase _phase = FramePhase::FrameEnd;
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };
    // Each hook lives on its own, so that a hook adding another leaves the one running in place.
    std::vector<std::unique_ptr<Hook>> _hooks;
    // The frame's input and the due delayed calls, kept between frames so that a steady
    // frame allocates nothing.
    RawInput _raw;
    std::vector<size_t> _dueInvokes;
    std::vector<uint64_t> _dueInvokeIds;
    std::vector<Component*> _laterStarts;
    std::vector<RoutineState*> _endOfFrameQueue;
    static constexpr size_t kFrameListRoom = 256;
    static constexpr size_t kCallListRoom = 4096;  // components that update (late-update), in update order
    int _nextHookId = 1;
    bool _quitRequested = false;
    bool _platformServices = false;
};

}  // namespace eng
