#pragma once
// The game's process: the engine's runtime (see engine/platform/Runtime.h) together with
// what the game keeps for the whole process (the analytics session, the ship locator),
// reset with the rest, and the game's two scenes registered on the engine it starts. The
// app, the test harness and the benchmarks run the game through one of these.
#include "engine/platform/Runtime.h"

namespace Korvane {

// Puts back what the game keeps for the whole process.
void ResetGameProcessState();

class GameRuntime : public eng::Runtime {
public:
    explicit GameRuntime(eng::RuntimeOptions options = {});
    // The engine (see eng::Runtime::StartEngine) with the boot scene and "GamePlay"
    // registered.
    eng::Engine& StartGame(eng::Platform* platform = nullptr);
};

}  // namespace Korvane
