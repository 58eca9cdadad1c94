#pragma once
// For the window tests that open an SDL window of their own and save what it shows.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

// KORVANE_SHOT_DIR keeps the pictures for a person to look at; otherwise they go to a
// folder of this process's own (other test runs may be writing theirs at the same time).
inline bool KeepShots() {
    const char* dir = std::getenv("KORVANE_SHOT_DIR");
    return dir && *dir;
}

// The folder the pictures go to, made when missing.
inline std::filesystem::path ShotFolder() {
    auto dir = KeepShots() ? std::filesystem::path(std::getenv("KORVANE_SHOT_DIR"))
                           : std::filesystem::temp_directory_path() / ("korvane_window_tests_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// Without a display SDL draws offscreen, and sound goes to its dummy driver (unless the
// caller chose drivers itself).
inline void UseOffscreenSdlWithoutDisplay() {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace testsupport
