#include "app/App.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/Automation.h"
#include "app/Autopilot.h"
#include "app/PlatformServices.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "game/core/data/DataLoader.h"
#include "game/art/Art.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/GameRuntime.h"
#include "game/art/ScreenArt.h"
#include "engine/platform/DataFolder.h"
#include "game/core/data/DataLoader.h"
#include "game/services/online/LocalOnlineBackend.h"
#include "game/services/online/OnlineManager.h"
#include "game/services/online/StandInSettings.h"
#include "platform/sdl/SdlPlatform.h"

namespace Korvane::App {
namespace {

void PrintLine(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

// A run driven by a script (--input, --frames) is not watched in real time: its frames come
// as fast as they are made, and its window draws only some of them. Every frame still
// advances the game by the same fixed step, so the run is the same as a paced one. A
// player's window draws every frame at the target frame rate.
bool Scripted(const Options& options) { return !options.inputFile.empty() || options.frames.has_value(); }
constexpr int kScriptedDrawInterval = 30;

std::unique_ptr<eng::Platform> MakePlatform(const Options& options, std::string& error) {
    if (options.headless) return eng::CreateHeadlessPlatform();
    eng::SdlOptions sdl;
    // A scripted run takes no time from the display's refresh either.
    sdl.vsync = !Scripted(options);
    sdl.warn = [](const std::string& line) { eng::Log::Warning(line); };
    std::string reason;
    auto platform = eng::CreateSdlPlatform(sdl, reason);
    if (!platform) error = reason.rfind("korvane: ", 0) == 0 ? reason : "korvane: cannot open the window: " + reason + " (try --headless)";
    return platform;
}

// Steps the engine until the frame budget is spent or the game quits; a scene that fails
// to load ends the run with its reason.
int Loop(eng::Engine& engine, eng::Platform& platform, const Options& options) {
    const bool paced = !Scripted(options);
    for (int64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
        engine.Step();
        const std::string& loadError = eng::SceneManager::LastLoadError();
        if (!loadError.empty()) {
            PrintLine("korvane: the game could not start: " + loadError);
            return kExitFailure;
        }
        if (engine.QuitRequested() || eng::Application::IsQuitRequested()) break;
        if (paced) platform.PaceFrame(eng::Application::TargetFrameRate());
    }
    return kExitOk;
}

// What the command line asked for and did not get: a dump or a screenshot that could not
// be written or whose frame never came, an autopilot that could not play, a log that
// could not be written. Each gets one line; any of them ends with kExitAutomation.
int CheckAutomation(const Automation& automation, const Autopilot* pilot) {
    std::vector<std::string> lines = automation.Unreached(eng::Time::FrameCount());
    bool failed = !lines.empty() || !automation.Failures().empty();  // the failures were logged as errors
    if (pilot && !pilot->Failure().empty()) lines.push_back(pilot->Failure());
    if (const std::string logError = eng::Log::FileError(); !logError.empty()) lines.push_back("korvane: --log: " + logError);
    for (const std::string& line : lines) PrintLine(line);
    failed = failed || !lines.empty();
    return failed ? kExitAutomation : kExitOk;
}

int RunWithServices(const Options& options, GameRuntime& runtime) {
    std::string error;
    Automation automation;  // --input, --dump-ui, --screenshot
    if (!automation.Configure(options, error)) {
        PrintLine(error);
        return kExitUsage;
    }
    // The online backend of this machine, in the data folder (in memory without one).
    std::unique_ptr<LocalOnlineBackend> online;
    try {
        const std::filesystem::path folder = eng::DataFolder::Current();
        online = std::make_unique<LocalOnlineBackend>(
            ReadStandInSettings(folder.empty() ? std::filesystem::path() : folder / LocalOnlineBackendOptions::kFileName));
    } catch (const DataError& e) {
        PrintLine(std::string("korvane: the game could not start: ") + e.what());
        return kExitFailure;
    }
    OnlineManager::SetBackend(online.get());
    struct TakeBackendOut {
        ~TakeBackendOut() { OnlineManager::SetBackend(nullptr); }
    } takeBackendOut;
    std::unique_ptr<eng::Platform> platform = MakePlatform(options, error);
    if (!platform) {
        PrintLine(error);
        return kExitFailure;
    }
    // Sprites by name: sizes at once, pixels painted for the window only.
    eng::SpriteLibrary sprites;
    Art::RegisterGameArt(sprites);
    ScreenArt::RegisterScreenArt(sprites);
    eng::RenderSystem::SetSpriteLibrary(&sprites);
    platform->LoadSprites(sprites);
    // A scripted window shows two frames a second of game time, and every frame it saves.
    if (Scripted(options)) eng::RenderSystem::SetDrawInterval(kScriptedDrawInterval);
    int code = kExitOk;
    {
        // The autopilot plays through the same input as a finger would.
        std::unique_ptr<Autopilot> pilot;
        std::unique_ptr<eng::Platform> piloted;
        if (options.autopilot) {
            pilot = std::make_unique<Autopilot>();
            piloted = std::make_unique<AutopilotPlatform>(*platform, *pilot);
        }
        eng::Platform& used = piloted ? *piloted : *platform;
        eng::Engine& engine = runtime.StartGame(&used);
        automation.Install(engine);
        std::string loadError;
        if (!eng::SceneManager::LoadScene(std::string(BootScene::Name), &loadError)) {
            PrintLine("korvane: the game could not start: " + loadError);
            code = kExitFailure;
        } else {
            code = Loop(engine, used, options);
        }
        if (code == kExitOk) code = CheckAutomation(automation, pilot.get());
        runtime.StopEngine();
    }
    return code;
}

}  // namespace

int Run(const Options& options) {
    // Every process-wide service starts from the same place and is put back when the run
    // ends, for whatever runs next in this process.
    GameRuntime runtime;
    std::string error;
    int code = kExitUsage;
    if (!SetUpPlatformServices(options, error, &code)) {
        PrintLine(error);
        ShutDownPlatformServices();
        return code;
    }
    DataLoader::SetDirectory(options.assetDir);
    code = RunWithServices(options, runtime);
    ShutDownPlatformServices();
    return code;
}

int Run(int argc, const char* const* argv) {
    const ParseResult parsed = Parse(argc, argv);
    if (!parsed.Ok()) {
        PrintLine(parsed.error);
        return kExitUsage;
    }
    if (parsed.options.help) {
        std::fputs(HelpText().c_str(), stdout);
        return kExitOk;
    }
    return Run(parsed.options);
}

}  // namespace Korvane::App
