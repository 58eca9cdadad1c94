#pragma once
// The game's program: puts the command line into effect, opens the window (or runs
// headless), loads the boot scene and runs frames until --frames N have run or the game
// quits.
//
// Exit codes: 0 a normal end; 2 a bad command line, or a flag that cannot be honoured (a
// log file that cannot be written, a --data-dir that cannot be a folder, a replay script
// that cannot be read); 1 a failure at start (no window, a scene that fails to load, a
// data file that fails to parse, a store of a newer version); 3 the game is already
// running on that data folder; 4 the game ran but did not do all the command line asked
// (a --dump-ui or --screenshot that could not be written or whose frame never came, an
// autopilot that could not start a run, a log that stopped taking lines). Each failure
// is one line on stderr.
#include "app/CommandLine.h"

namespace Korvane::App {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitAlreadyRunning = 3;
inline constexpr int kExitAutomation = 4;

int Run(const Options& options);
// Parses the command line first (--help prints the help and ends with 0).
int Run(int argc, const char* const* argv);

}  // namespace Korvane::App
