#pragma once
// Puts the command line into effect for the engine's platform services: the log file,
// the random seed, the fixed clock, headless mode, the data folder and the preference
// store. Called once at start-up, before the first frame.
#include <string>

#include "app/CommandLine.h"

namespace Korvane::App {

// False with a one-line message ("korvane: ...") and the exit code for it when the game
// must not start: a flag that cannot be honoured (a log file that cannot be written, a
// --data-dir that cannot be a folder: kExitUsage), another game running on the data
// folder (kExitAlreadyRunning), a store written by a newer version (kExitFailure).
// Other trouble with the save folder or the store file is only a warning: the game
// plays on. The data folder stays locked until ShutDownPlatformServices.
bool SetUpPlatformServices(const Options& options, std::string& error, int* exitCode = nullptr);

// The engine side (frame numbers in the log, the clock's advance, the main-thread
// queue, the store's commit) comes with the engine the game's runtime starts; the
// runtime also puts all of it back when the run ends.

// Commits and closes the store, lets go of the data folder and closes the log file; for
// the end of the program.
void ShutDownPlatformServices();

}  // namespace Korvane::App
