#include "app/PlatformServices.h"

#include <random>

#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"

namespace Korvane::App {

bool SetUpPlatformServices(const Options& options, std::string& error) {
    if (!options.logFile.empty()) {
        std::string reason;
        if (!eng::Log::OpenFile(options.logFile, reason)) {
            error = "korvane: --log: " + reason;
            return false;
        }
    }

    eng::Application::SetHeadless(options.headless);

    uint64_t seed = 0;
    if (options.seed) {
        seed = *options.seed;
    } else {
        std::random_device device;
        seed = (uint64_t(device()) << 32) ^ uint64_t(device());
    }
    eng::Random::InitState(seed);
    eng::Log::Info("Random seed " + std::to_string(seed));
    // The first line tells whether the log file takes what is written to it.
    if (const std::string logError = eng::Log::FileError(); !logError.empty()) {
        error = "korvane: --log: " + logError;
        return false;
    }

    if (options.clock)
        eng::Clock::SetFixed(*options.clock, options.clockUtcOffsetMinutes);
    else
        eng::Clock::UseSystem();

    std::string reason;
    const std::filesystem::path folder = eng::DataFolder::Resolve(options.dataDir, reason);
    if (folder.empty()) {
        if (!options.dataDir.empty()) {
            error = "korvane: --data-dir: " + reason;
            return false;
        }
        eng::Log::Warning(reason + "; this session's settings and progress will not be saved");
        eng::Prefs::OpenInMemory();
        return true;
    }
    eng::DataFolder::SetCurrent(folder);
    eng::Prefs::Open(folder / eng::DataFolder::kPrefsFileName);
    return true;
}

void ShutDownPlatformServices() {
    eng::Prefs::Close();
    eng::Log::CloseFile();
}

}  // namespace Korvane::App
