/*
 * Runs the game on the engine runtime, adding the game's process-wide state to the reset hook and
 * registering both scenes on the engine it starts.
 */
#include "game/scenes/GameRuntime.h"

#include "game/core/camera/PlayerShipLocator.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/GamePlayScene.h"
#include "game/services/analytics/FirebaseManager.h"

namespace Korvane {

void ResetGameProcessState() {
    FirebaseManager::ResetSession();
    PlayerShipLocator::Set(nullptr);
}

namespace {
eng::RuntimeOptions WithGameReset(eng::RuntimeOptions options) {
    // The caller's hook moves into the wrapper that replaces it; it may be empty, and runs after
    // the game's reset.
    options.resetAbove = [above = std::move(options.resetAbove)] {
        ResetGameProcessState();
        if (above) above();
    };
    return options;
}
}  // namespace

GameRuntime::GameRuntime(eng::RuntimeOptions options) : eng::Runtime(WithGameReset(std::move(options))) {}

eng::Engine& GameRuntime::StartGame(eng::Platform* platform) {
    eng::Engine& engine = StartEngine(platform);
    BootScene::Register();
    GamePlayScene::Register();
    return engine;
}

}  // namespace Korvane
