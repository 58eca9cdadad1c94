#include "engine/platform/FrameServices.h"

#include <exception>

#include "engine/core/Report.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/Prefs.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"

namespace eng {

void AttachPlatformServices(Engine& engine) {
    Log::SetFrameSource([] { return Time::FrameCount(); });
    SetErrorReporter([](const std::string& text) { Log::Error(text); });

    Engine* owner = &engine;
    engine.AddHook(FramePhase::Time, [owner] { Clock::Advance(owner->FrameStep()); });
    engine.AddHook(FramePhase::MainThread, [] {
        try {
            MainThread::Drain();
        } catch (...) {
            ReportException("MainThread", std::current_exception());
        }
    });
    engine.AddHook(FramePhase::FrameEnd, [] { Prefs::Commit(); });
}

}  // namespace eng
