#pragma once
// The game's program: puts the command line into effect, opens the window (or runs
// headless), loads the boot scene and runs frames until --frames N have run or the game
// quits.
//
// Exit codes: 0 a normal end; 2 a bad command line, or a flag that cannot be honoured (a
// log file that cannot be written, a --data-dir that cannot be a folder); 1 a failure at
// start (no window, a scene that fails to load, a data file that fails to parse). Each
// failure is one line on stderr.
#include "app/CommandLine.h"

namespace Korvane::App {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

int Run(const Options& options);
// Parses the command line first (--help prints the help and ends with 0).
int Run(int argc, const char* const* argv);

}  // namespace Korvane::App
