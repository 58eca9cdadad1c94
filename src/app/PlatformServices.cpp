/*
 * Applies the options to the engine's services in an order that matters: the log first, so later
 * steps can write to it, then headless mode, seed and clock, and last the data folder, its lock
 * and the store. A failure that must stop the game leaves a message and an exit code, while lesser
 * trouble is logged and the start goes on. Shutting down runs the other way, from the store to the
 * log.
 */
#include "app/PlatformServices.h"

#include "app/App.h"

#include <random>

#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/InstanceLock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"

namespace Korvane::App {
namespace {

// Held from the start until the store is closed.
eng::InstanceLock& FolderLock() {
    // One lock for the whole process, made on first use, so that set-up and shut-down work on the
    // same object.
    static eng::InstanceLock lock;
    return lock;
}

}  // namespace

bool SetUpPlatformServices(const Options& options, std::string& error, int* exitCode) {
    // Preset for the early returns; the two other failures overwrite it. It is left at this value
    // on success, so read it only after a false result.
    if (exitCode) *exitCode = kExitUsage;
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
    // Passing the logged number back with --seed starts the generator from the same state.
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
        // Only a folder the user asked for is fatal. Without one, preferences live in memory, and
        // the lock is skipped as there is no folder to guard.
        if (!options.dataDir.empty()) {
            error = "korvane: --data-dir: " + reason;
            return false;
        }
        eng::Log::Warning(reason + "; this session's settings and progress will not be saved");
        eng::Prefs::OpenInMemory();
        return true;
    }
    // One game per folder: two would each save their own takings over the other's.
    std::string lockProblem;
    // Taken before the store is opened, so a second game is turned away without touching the
    // saves.
    switch (FolderLock().Acquire(folder / eng::InstanceLock::kFileName, lockProblem)) {
        case eng::InstanceLock::Result::Held: break;
        case eng::InstanceLock::Result::Taken:
            error = "korvane: the game is already running on the data folder '" + folder.string() + "'";
            if (exitCode) *exitCode = kExitAlreadyRunning;
            return false;
        case eng::InstanceLock::Result::Unavailable:
            eng::Log::Warning(lockProblem + "; a second game on this folder would not be noticed");
            break;
    }
    eng::DataFolder::SetCurrent(folder);
    const std::filesystem::path store = folder / eng::DataFolder::kPrefsFileName;
    if (eng::Prefs::Open(store) == eng::PrefsOpenResult::Newer) {
        error = "korvane: cannot use the saves in '" + store.string() + "': " + eng::Prefs::Store().Refusal() +
                "; they are left as they are";
        if (exitCode) *exitCode = kExitFailure;
        return false;
    }
    return true;
}

void ShutDownPlatformServices() {
    // The store commits while the folder is still locked; released earlier, another game could
    // open it in between.
    eng::Prefs::Close();
    FolderLock().Release();
    eng::Log::CloseFile();
}

}  // namespace Korvane::App
