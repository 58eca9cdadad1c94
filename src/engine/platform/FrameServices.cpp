/*
 * Installs the log's frame number source and the error reporter first, then switches on the given
 * engine's platform services.
 */
#include "engine/platform/FrameServices.h"

#include "engine/core/Report.h"
#include "engine/platform/Log.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"

namespace eng {

void AttachPlatformServices(Engine& engine) {
    Log::SetFrameSource([] { return Time::FrameCount(); });
    SetErrorReporter([](const std::string& text) { Log::Error(text); });
    engine.SetPlatformServices(true);
}

}  // namespace eng
