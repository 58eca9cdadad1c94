#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/FrameServices.h"
#include "engine/core/Report.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "game/core/camera/PlayerShipLocator.h"
#include "game/core/events/EventManager.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/GamePlayScene.h"
#include "game/services/analytics/FirebaseManager.h"

namespace Korvane::Testing {

GameHarness::GameHarness(GameHarnessOptions options) : _options(std::move(options)) {
    _log = std::make_unique<eng::LogCapture>();
    eng::SetRethrowFailures(_options.rethrowFailures);
    eng::Random::InitState(_options.seed);
    eng::Clock::SetFixed(_options.clock, _options.utcOffsetMinutes);
    eng::Prefs::OpenInMemory();
    eng::MainThread::Clear();
    eng::Application::ResetQuit();
    eng::Application::SetHeadless(true);
    FirebaseManager::ResetSession();

    _engine = std::make_unique<eng::Engine>(_options.platform);
    _engine->SetFrameStep(_options.frameStep);
    eng::AttachPlatformServices(*_engine);
    BootScene::Register();
    GamePlayScene::Register();
    EventManager::OnGameStateChanged.Add(this, &GameHarness::OnGameStateChanged);

    if (_options.loadGamePlay && !LoadGamePlay()) ADD_FAILURE() << "the game scene did not load: " << _loadError;
}

GameHarness::~GameHarness() {
    _engine.reset();
    EventManager::OnGameStateChanged.Remove(this, &GameHarness::OnGameStateChanged);
    eng::MainThread::Clear();
    eng::Clock::UseSystem();
    eng::Prefs::OpenInMemory();
    eng::Application::ResetQuit();
    eng::SetRethrowFailures(false);
    eng::Log::SetFrameSource({});
    FirebaseManager::ResetSession();
    PlayerShipLocator::Set(nullptr);
}

bool GameHarness::StepUntil(const std::function<bool()>& condition, int64_t maxFrames) {
    return _engine->StepUntil(condition, maxFrames);
}

void GameHarness::StepSeconds(double seconds) {
    const double perFrame = _engine->FrameStep() * double(eng::Time::TimeScale());
    if (perFrame <= 0.0) return;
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
    return StepUntil([&] { return !StatesOf(GameState::MainMenu).empty(); }, maxFrames);
}

void GameHarness::Broadcast(GameState state, Korvane::SummaryType summaryType) {
    GameStateData data;
    data.GameState = state;
    data.SummaryType = summaryType;
    EventManager::OnGameStateChangedEvent(data);
}

std::vector<StateRecord> GameHarness::StatesOf(GameState state) const {
    std::vector<StateRecord> out;
    for (const StateRecord& r : _states)
        if (r.State == state) out.push_back(r);
    return out;
}

eng::GameObject* GameHarness::FindObject(std::string_view path) const {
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
