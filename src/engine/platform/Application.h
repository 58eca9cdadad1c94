#pragma once
// Application services: quit, frame rate, version, opening links.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

class Application {
public:
    // The engine ends the loop after the frame in which Quit was asked. Thread-safe.
    static void Quit();
    static bool IsQuitRequested();
    static void ResetQuit();

    // Frames per second the windowed loop aims for; 60 by default. Values <= 0 bring
    // back the default; values above 1000 are held at 1000.
    static void SetTargetFrameRate(int framesPerSecond);
    static int TargetFrameRate();

    // The game's version, e.g. "1.0.0".
    static std::string_view Version();

    // Opens an http or https link in the desktop's browser (xdg-open, started
    // directly, no shell). Anything else is refused with a warning. Headless, the
    // link is only logged; a launch that fails logs a warning.
    static void OpenURL(std::string_view url);
    // Whether OpenURL would pass this link on: http/https, a host, printable ASCII only.
    static bool IsOpenableUrl(std::string_view url);

    // Headless runs never start other programs. On by default so that tests and tools
    // stay quiet; the windowed game turns it off.
    static void SetHeadless(bool headless);
    static bool IsHeadless();

    // Takes the place of the browser launch (also when headless), for tests. Only
    // links that pass IsOpenableUrl reach it. An empty function restores the launch.
    using UrlOpener = std::function<void(const std::string& url)>;
    static void SetUrlOpener(UrlOpener opener);
};

}  // namespace eng
