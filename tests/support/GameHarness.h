#pragma once
// The game, headless, for tests: a fresh engine with the game's frame services, an
// in-memory preference store, a fixed clock, a seeded random generator and a log
// capture; the game scene "GamePlay" loaded and stepped frame by frame.
//
//   Korvane::Testing::GameHarness game;          // loads "GamePlay" and steps until it is active
//   game.StepFrames(4);                       // the start-up broadcasts
//   EXPECT_EQ(game.States().back().State, Korvane::GameState::MainMenu);
//   game.Broadcast(Korvane::GameState::Start);
//
// Every OnGameStateChanged broadcast is recorded with the frame and the frame phase it
// came in. The recorder subscribes before the scene is loaded, so it hears each broadcast
// before any component of the scene (as the boot scene's fader does in the game).
//
// One harness at a time (the engine is one per process). It runs on the game's runtime
// (game/scenes/GameRuntime.h): its constructor starts every process-wide service from the
// same place, its destructor tears the scene down the way the game does (disabled, then
// destroyed) and puts them all back.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Log.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "game/core/state/GameStateData.h"

namespace eng {
class Platform;
}
namespace Korvane {
class GameRuntime;
}

namespace Korvane::Testing {

struct GameHarnessOptions {
    uint64_t seed = 20250307;
    // Local start time of the clocks; universal time is the same (offset 0).
    eng::DateTime clock = eng::DateTime::Make(2025, 3, 7, 10, 0, 0);
    int utcOffsetMinutes = 0;
    // The unscaled step of a frame.
    double frameStep = 1.0 / 60.0;
    // Load "GamePlay" in the constructor and step until it is active. Off: the engine
    // stands empty and the test builds what it needs (then LoadGamePlay() when it wants).
    bool loadGamePlay = true;
    // Failures caught by the engine (an exception in Update, a routine, a stage) are
    // rethrown out of Step() so that the test sees them.
    bool rethrowFailures = false;
    // The platform the engine runs on (not owned; it must outlive the harness); none:
    // headless.
    eng::Platform* platform = nullptr;
    // Collect the log for Log(). Off for a test that counts the game's allocations: the
    // capture keeps a copy of every line, which the game without a log file never makes.
    bool captureLog = true;
};

struct StateRecord {
    GameState State = GameState::None;
    Korvane::SummaryType SummaryType = Korvane::SummaryType::None;
    int64_t Frame = 0;
    eng::FramePhase Phase = eng::FramePhase::FrameEnd;
};

class GameHarness {
public:
    explicit GameHarness(GameHarnessOptions options = {});
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    eng::Engine& Engine() { return *_engine; }
    eng::LogCapture& Log() { return *_log; }  // with captureLog only
    const GameHarnessOptions& Options() const { return _options; }

    void Step() { _engine->Step(); }
    void StepFrames(int64_t n) { _engine->StepFrames(n); }
    // Steps until the condition holds, at most maxFrames frames; true when it held.
    bool StepUntil(const std::function<bool()>& condition, int64_t maxFrames = 600);
    // Steps whole frames covering this much game time at the current time scale.
    void StepSeconds(double seconds);
    int64_t Frame() const { return eng::Time::FrameCount(); }

    // Starts loading "GamePlay" and steps until it is the active scene; false (with the
    // reason in LoadError()) when it failed or did not come within maxFrames.
    bool LoadGamePlay(int64_t maxFrames = 120);
    const std::string& LoadError() const { return _loadError; }
    // The frame in which "GamePlay" became active (0 before).
    int64_t GamePlayActiveFrame() const { return _gamePlayActiveFrame; }

    // Steps until the start-up sequence has broadcast MainMenu; false if it did not within
    // maxFrames.
    bool RunUntilMainMenu(int64_t maxFrames = 120);

    // Raises OnGameStateChanged with a new record, as the game's screens do.
    void Broadcast(GameState state, Korvane::SummaryType summaryType = Korvane::SummaryType::None);
    const std::vector<StateRecord>& States() const { return _states; }
    // The recorded broadcasts of one state, in order.
    std::vector<StateRecord> StatesOf(GameState state) const;
    void ClearStates() { _states.clear(); }

    // The first component of type T in the active and the persistent scene (active
    // objects only unless includeInactive), or null.
    template <class T>
    T* Find(bool includeInactive = false) const {
        for (eng::Scene* scene : {eng::SceneManager::ActiveScene(), eng::SceneManager::PersistentScene()})
            for (eng::GameObject* root : scene->Roots()) {
                if (!includeInactive && !root->ActiveInHierarchy()) continue;
                if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
            }
        return nullptr;
    }
    // An object of the active scene by path from a root ("Managers/GameManager").
    eng::GameObject* FindObject(std::string_view path) const;

private:
    void OnGameStateChanged(GameStateData& data);

    GameHarnessOptions _options;
    std::unique_ptr<eng::LogCapture> _log;
    std::unique_ptr<GameRuntime> _runtime;
    eng::Engine* _engine = nullptr;
    std::vector<StateRecord> _states;
    std::string _loadError;
    int64_t _gamePlayActiveFrame = 0;
};

}  // namespace Korvane::Testing
