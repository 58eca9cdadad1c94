/*
 * Starts the runtime from the options, records game-state broadcasts and drives the game by
 * stepping frames. Waiting helpers all come down to StepUntil on the engine, so a scene load or a
 * start-up broadcast is awaited in frames. The recorded states serve the tests' checks and also
 * the wait for the main menu.
 */
#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/core/events/EventManager.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/GameRuntime.h"
#include "support/BroadcastState.h"

namespace Korvane::Testing {

GameHarness::GameHarness(GameHarnessOptions options) : _options(std::move(options)) {
    if (_options.captureLog) _log = std::make_unique<eng::LogCapture>();
    eng::RuntimeOptions runtime;
    runtime.seed = _options.seed;
    runtime.clock = _options.clock;
    runtime.utcOffsetMinutes = _options.utcOffsetMinutes;
    runtime.rethrowFailures = _options.rethrowFailures;
    runtime.frameStep = _options.frameStep;
    _runtime = std::make_unique<GameRuntime>(std::move(runtime));
    _engine = &_runtime->StartGame(_options.platform);
    EventManager::OnGameStateChanged.Add(this, &GameHarness::OnGameStateChanged);

    if (_options.loadGamePlay && !LoadGamePlay()) ADD_FAILURE() << "the game scene did not load: " << _loadError;
}

GameHarness::~GameHarness() {
    _engine = nullptr;  // what the teardown broadcasts is recorded outside any frame
    // The recorder is still subscribed here, so broadcasts raised while stopping are kept; it
    // unsubscribes before the runtime goes.
    _runtime->StopEngine();
    EventManager::OnGameStateChanged.Remove(this, &GameHarness::OnGameStateChanged);
    _runtime.reset();
}

bool GameHarness::StepUntil(const std::function<bool()>& condition, int64_t maxFrames) {
    return _engine->StepUntil(condition, maxFrames);
}

void GameHarness::StepSeconds(double seconds) {
    const double perFrame = _engine->FrameStep() * double(eng::Time::TimeScale());
    if (perFrame <= 0.0) return;
    // Rounds up to whole frames: 0.5 s at 1/60 and scale 1 is 30 frames. Taking off 1e-9 keeps a
    // rounding error just above 30 from becoming 31. A zero time scale has returned already,
    // avoiding the division.
    StepFrames(int64_t(std::ceil(seconds / perFrame - 1e-9)));
}

bool GameHarness::LoadGamePlay(int64_t maxFrames) {
    const std::string name(GamePlayScene::Name);
    auto op = eng::SceneManager::LoadSceneAsync(name);
    const bool done = StepUntil([&] { return op->isDone; }, maxFrames);
    if (!done) {
        _loadError = "still loading after " + std::to_string(maxFrames) + " frames";
        return false;
    }
    if (!op->error.empty()) {
        _loadError = op->error;
        return false;
    }
    _gamePlayActiveFrame = Frame();
    return eng::SceneManager::ActiveScene()->Name() == name;
}

bool GameHarness::RunUntilMainMenu(int64_t maxFrames) {
    // Looks at the whole record, so an earlier MainMenu satisfies it; call ClearStates first to
    // wait for a new one.
    return StepUntil([&] { return !StatesOf(GameState::MainMenu).empty(); }, maxFrames);
}

void GameHarness::Broadcast(GameState state, Korvane::SummaryType summaryType) { BroadcastState(state, summaryType); }

std::vector<StateRecord> GameHarness::StatesOf(GameState state) const {
    std::vector<StateRecord> out;
    for (const StateRecord& r : _states)
        if (r.State == state) out.push_back(r);
    return out;
}

eng::GameObject* GameHarness::FindObject(std::string_view path) const {
    // "Managers/GameManager" splits into the root name "Managers" and the rest for Find. Without a
    // slash the whole path is the root name. When roots share a name, a miss in one moves on to
    // the next.
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (eng::GameObject* root : eng::SceneManager::ActiveScene()->Roots()) {
        if (root->Name() != head || !root->IsAlive()) continue;
        if (slash == std::string_view::npos) return root;
        if (eng::GameObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void GameHarness::OnGameStateChanged(GameStateData& data) {
    _states.push_back({data.GameState, data.SummaryType, Frame(), _engine ? _engine->CurrentPhase() : eng::FramePhase::FrameEnd});
}

}  // namespace Korvane::Testing
