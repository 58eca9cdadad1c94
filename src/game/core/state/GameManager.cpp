/*
 * Drives the game's phases and times a run, both through the same event bus. Start launches a
 * coroutine that broadcasts the start-up states one by one, and the manager also listens to that
 * event, reacting to the states that begin or end a run. Two flags link those handlers to Update:
 * the clock advances only while a run is started and no hold is set.
 */
#include "game/core/state/GameManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "game/core/data/PanelName.h"
#include "game/core/events/EventManager.h"
#include "game/core/ui/UIManager.h"
#include "game/services/analytics/FirebaseManager.h"
#include "game/services/online/OnlineManager.h"

namespace Korvane {
namespace {

// Listeners get a reference to this local object, which is gone once the broadcast returns, so
// they must copy what they want to keep.
void Broadcast(GameState state) {
    GameStateData data;
    data.GameState = state;
    EventManager::OnGameStateChangedEvent(data);
}

}  // namespace

void GameManager::Awake() { ClaimInstance(this); }

void GameManager::OnDestroy() { ReleaseInstance(this); }

void GameManager::OnEnable() {
    EventManager::OnGameStateChanged.Add(this, &GameManager::OnGameStateChanged);
    EventManager::OnSpecialEnemyActionRecorded.Add(this, &GameManager::OnSpecialEnemyActionRecorded);
}

void GameManager::OnDisable() {
    EventManager::OnGameStateChanged.Remove(this, &GameManager::OnGameStateChanged);
    EventManager::OnSpecialEnemyActionRecorded.Remove(this, &GameManager::OnSpecialEnemyActionRecorded);
}

void GameManager::Start() {
    eng::Application::SetTargetFrameRate(kTargetFrameRate);
    _isTimerStop = false;
    StartCoroutine(InitializedGameState());
}

// The value is stored before the raise, so a listener that reads CurrentTime sees the number it
// was passed.
void GameManager::SetCurrentTime(float value) {
    currentTime = value;
    OnCurrentTimeChanged.Raise(currentTime);
}

void GameManager::Update() {
    if (!_isGameStarted || _isTimerStop) return;
    SetCurrentTime(currentTime + eng::Time::DeltaTime());
    // Listeners can briefly see a value past the limit: from 599.99 a step of 0.02 raises 600.01,
    // then 600.
    SetCurrentTime(std::clamp(currentTime, 0.f, kMaxRunTime));
}

// Each broadcast runs its listeners to the end before the next wait, so one phase's handlers
// finish before the next phase begins.
eng::Routine GameManager::InitializedGameState() {
    co_await eng::EndOfFrame{};
    Broadcast(GameState::SystemReset);
    eng::Log::Info("System Reset");
    co_await eng::EndOfFrame{};
    Broadcast(GameState::SystemLoad);
    eng::Log::Info("System Load");
    co_await eng::EndOfFrame{};
    Broadcast(GameState::SystemReady);
    eng::Log::Info("System Ready");
    co_await eng::EndOfFrame{};
    Broadcast(GameState::MainMenu);
    eng::Log::Info("System Main Menu");
    // Counted in game time after the MainMenu broadcast.
    co_await eng::WaitForSeconds{1.f};
    if (UI::UIManager* ui = UI::UIManager::Instance()) ui->OpenPanel(PanelName::DailyReward);
    eng::Log::Info("System Main Menu");
    co_await eng::EndOfFrame{};
    StartSystem();
}

// Online services are initialized before the Firebase step is awaited, and a missing manager
// throws before its own step.
FireAndForget GameManager::StartSystem() {
    // Nothing here touches the manager after the first suspension.
    OnlineManager* online = OnlineManager::Instance();
    if (!online) throw std::runtime_error("the game scene holds no OnlineManager");
    online->InitializeOnlineServices();
    FirebaseManager* firebase = FirebaseManager::Instance();
    if (!firebase) throw std::runtime_error("the game scene holds no FirebaseManager");
    co_await firebase->InitializeFirebaseSystem();
}

void GameManager::OnGameStateChanged(GameStateData& gameStateData) {
    switch (gameStateData.GameState) {
        case GameState::Start:
            StartState();
            eng::Time::SetTimeScale(1.f);
            break;
        case GameState::Summary:
        case GameState::StartMessage:  // a restart stops the old run's clock until the new Start
            EndState();
            break;
        default:
            break;
    }
}

// Clearing the hold matters when the last run ended with a special enemy still out; otherwise the
// new clock would stand at 0.
void GameManager::StartState() {
    SetCurrentTime(0.f);
    _isTimerStop = false;
    _isGameStarted = true;
}

// The time is left untouched, so the finished run's value stays readable until the next Start.
void GameManager::EndState() { _isGameStarted = false; }

// Any action other than Spawned releases the clock.
void GameManager::OnSpecialEnemyActionRecorded(SpecialEnemyAction action) {
    _isTimerStop = action == SpecialEnemyAction::Spawned;
}

}  // namespace Korvane
