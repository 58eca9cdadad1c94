/*
 * Brings process-wide state to a known start, then runs one engine on top of it. The constructor
 * resets everything and applies the options, StartEngine builds the engine and ties the services
 * to it, and the destructor stops the engine before resetting again.
 */
#include "engine/platform/Runtime.h"

#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/core/Report.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FrameServices.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"

namespace eng {

void Runtime::ResetFrameSystems() {
    // Time's counters belong to the engine itself: it starts them at zero.
    Input::Clear();
    Input::SetPointerOverUIQuery({});
    Tweens::Clear();
    Physics2D::Reset();
    EventSystem::Reset();
    RenderSystem::Reset();
    AudioClips::ForgetDevice();
}

void Runtime::Reset(const std::function<void()>& resetAbove) {
    // Checked before anything is touched, so a refused reset leaves the state as it was.
    if (Engine::HasCurrent()) throw std::logic_error("the process state is reset while an engine runs");
    ResetFrameSystems();
    RenderSystem::SetSpriteLibrary(nullptr);
    RenderSystem::SetBuildWhenHeadless(false);
    RenderSystem::SetDrawInterval(1);
    Templates::Clear();
    // The synthesised sound clips stay: they are the same for every run and costly to make.
    Prefs::OpenInMemory();
    Random::InitState(0);
    Clock::UseSystem();
    Log::SetFrameSource({});
    SetErrorReporter({});
    SetRethrowFailures(false);
    MainThread::Clear();
    Application::ResetQuit();
    Application::SetTargetFrameRate(0);
    Application::SetHeadless(true);
    // Runs last, so the callback finds the engine's own services already neutral.
    if (resetAbove) resetAbove();
}

Runtime::Runtime(RuntimeOptions options) : _options(std::move(options)) {
    // The reset must precede the lines below: it seeds with 0, selects the system clock and sets
    // headless, which would wipe out the options.
    Reset(_options.resetAbove);
    Random::InitState(_options.seed);
    // Without a fixed clock the system clock from Reset stays and utcOffsetMinutes is unused.
    if (_options.clock) Clock::SetFixed(*_options.clock, _options.utcOffsetMinutes);
    Application::SetHeadless(_options.headless);
    SetRethrowFailures(_options.rethrowFailures);
}

Runtime::~Runtime() {
    // The engine must go first: Reset throws while one is current, and an exception leaving a
    // destructor ends the process.
    StopEngine();
    Reset(_options.resetAbove);
}

Engine& Runtime::StartEngine(Platform* platform) {
    if (_engine) throw std::logic_error("the runtime's engine is already running");
    _engine = std::make_unique<Engine>(platform);
    _engine->SetFrameStep(_options.frameStep);
    AttachPlatformServices(*_engine);
    return *_engine;
}

void Runtime::StopEngine() { _engine.reset(); }

}  // namespace eng
