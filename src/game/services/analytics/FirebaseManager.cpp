/*
 * Connects game state changes to an analytics service reached only through the static AnalyticsSdk
 * pointer. While the component is enabled it listens to EventManager and turns the start and the
 * won or lost summary into named events through the static LogEvent. InitializeFirebaseSystem
 * waits for the service's dependency check, switches collection on and then sets the shared ready
 * flag. Both LogEvent overloads test that flag and the pointer, so SetSdk and a successful start
 * must come before the first event.
 */
#include "game/services/analytics/FirebaseManager.h"

#include <string>

#include "engine/platform/Log.h"
#include "game/core/events/EventManager.h"
#include "game/core/state/GameStateData.h"
#include "game/services/analytics/AnalyticsSdk.h"

namespace Korvane {
namespace {

// The answer of a service that is not there: "no", handed back through the main-thread
// queue like every other answer.
Task<bool> NotAvailable() {
    TaskCompletionSource<bool> source;
    source.SetResult(false);
    return source.GetTask();
}

}  // namespace

void FirebaseManager::Awake() { ClaimInstance(this); }

void FirebaseManager::OnDestroy() { ReleaseInstance(this); }

// Paired with the removal in OnDisable, so a disabled component gets no state changes and records
// no run events.
void FirebaseManager::OnEnable() { EventManager::OnGameStateChanged.Add(this, &FirebaseManager::OnGameStateChanged); }

void FirebaseManager::OnDisable() {
    EventManager::OnGameStateChanged.Remove(this, &FirebaseManager::OnGameStateChanged);
}

void FirebaseManager::OnGameStateChanged(GameStateData& data) {
    if (data.GameState == GameState::Start) {
        LogEvent(FirebaseEvent::game_start);
    } else if (data.GameState == GameState::Summary) {
        if (data.SummaryType == SummaryType::Win) LogEvent(FirebaseEvent::game_win);
        else if (data.SummaryType == SummaryType::Lose) LogEvent(FirebaseEvent::game_lose);
    }
}

Task<bool> FirebaseManager::InitializeFirebaseSystem() { return InitializeFirebase(); }

Task<bool> FirebaseManager::InitializeFirebase() {
    // A start after a successful one returns true without a second check. A failed start leaves
    // the flag false, so a later call tries again.
    if (FirebaseInitialized) co_return true;
    AnalyticsSdk* sdk = _sdk;
    if (!sdk) {
        const bool ready = co_await NotAvailable();
        eng::Log::Info("Analytics is not configured");
        co_return ready;
    }
    const AnalyticsDependencyStatus status = co_await sdk->CheckAndFixDependenciesAsync();
    if (!status.Available) {
        eng::Log::Error("Could not resolve all Firebase dependencies: " + status.Name);
        co_return false;
    }
    // Collection goes on before the ready flag, as LocalAnalytics drops what it gets while not
    // collecting. The flag in turn is set before the event below, so a handler of that event can
    // already log.
    sdk->SetAnalyticsCollectionEnabled(true);
    sdk->SetReportUncaughtExceptionsAsFatal(true);
    FirebaseInitialized = true;
    EventManager::OnFirebaseActionEvent(FirebaseStatus::Initialize);
    eng::Log::Info("Firebase Analytics initialized");
    co_return true;
}

void FirebaseManager::LogEvent(FirebaseEvent firebaseEvent) {
    // Both are tested because SetSdk(nullptr) takes the service away without resetting the flag.
    if (!FirebaseInitialized || !_sdk) {
        eng::Log::Warning("Firebase is not initialized.");
        return;
    }
    _sdk->LogEvent(ToString(firebaseEvent));
}

void FirebaseManager::LogEvent(FirebaseEvent firebaseEvent, std::string_view parameterName,
                               std::string_view parameterValue) {
    if (!FirebaseInitialized || !_sdk) {
        eng::Log::Warning("Firebase is not initialized.");
        return;
    }
    _sdk->LogEvent(ToString(firebaseEvent), parameterName, parameterValue);
}

}  // namespace Korvane
