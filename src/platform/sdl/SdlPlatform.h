#pragma once
// The windowed platform on SDL2: a resizable window showing the 1080 x 1920 logical screen
// letterboxed, SDL2_ttf text, SDL2_mixer sound, mouse, touch and the back key.
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/Platform.h"

namespace eng {

struct SdlOptions {
    std::string title = "Korvane";
    int windowWidth = 540;
    int windowHeight = 960;
    // Which renderer draws the frames. Auto takes the graphics card's when the machine
    // has one and otherwise draws with the CPU canvas: without a card the card's renderer
    // would be the display library's own CPU rasteriser, slower to start and about 60 MB
    // larger. The environment variable KORVANE_SOFTWARE_RENDERER=1 (or 0) picks the CPU
    // canvas (or the card's renderer) whatever this says.
    enum class Renderer { Auto, Card, Cpu };
    Renderer renderer = Renderer::Auto;
    // Wait for the display's refresh when it runs at the game's 60 Hz; otherwise, and
    // whenever the refresh does not hold frames back, PaceFrame waits on the clock.
    bool vsync = true;
    // Create the window hidden (screenshots, benchmarks).
    bool hidden = false;
    // Open the sound device; false (or a device that cannot open) gives silent channels.
    bool audio = true;
    // Where DejaVuSans.ttf and DejaVuSans-Bold.ttf are; empty searches KORVANE_FONT_DIR,
    // the usual font folders and then fontconfig.
    std::string fontDir;
    // Receives one-line warnings (renderer or sound fallbacks); empty writes to stderr.
    std::function<void(const std::string&)> warn;
};

// Fails with a one-line reason (no display, no font, no renderer) and a null result.
std::unique_ptr<Platform> CreateSdlPlatform(const SdlOptions& options, std::string& error);

// What a created SDL platform can say about itself (reach it with dynamic_cast).
class SdlPlatformInfo {
public:
    virtual ~SdlPlatformInfo() = default;
    virtual std::string RendererName() const = 0;
    virtual bool IsSoftwareRenderer() const = 0;
    virtual bool VsyncActive() const = 0;
    virtual bool SoundActive() const = 0;      // false: silent channels
    virtual int LoadedSpriteCount() const = 0;
    virtual size_t CachedTextCount() const = 0;
    // A window position (in window coordinates) in logical pixels.
    virtual Vec2 WindowToLogical(Vec2 windowPoint) const = 0;
};

}  // namespace eng
