#include "game/services/online/OnlineManager.h"

#include <exception>

#include "engine/platform/Log.h"
#include "game/core/events/EventManager.h"
#include "game/services/online/DateText.h"
#include "game/services/online/OnlineBackend.h"

namespace Korvane {

void OnlineManager::Awake() { ClaimInstance(this); }

void OnlineManager::OnDestroy() { ReleaseInstance(this); }

std::string OnlineManager::GetDateTimeNowOnlyDate() { return DateText::NowOnlyDate(); }

std::string OnlineManager::GetDateTimeMinOnlyDate() { return DateText::MinOnlyDate(); }

void OnlineManager::AddNewScore(LeaderboardID leaderboardID, double /*score*/) {
    if (!_backend || _backend->StateName() != "Initialized") {
        eng::Log::Warning("Online services are not initialized: no score posted to " +
                          std::string(ToString(leaderboardID)));
        return;
    }
    eng::Log::Warning("You are not signed in!");
}

FireAndForget OnlineManager::InitializeOnlineServices() {
    OnlineBackend* backend = _backend;
    if (!backend) {
        eng::Log::Info("Online services are not configured");
        co_return;
    }
    std::string failure;
    try {
        co_await backend->InitializeAsync();
        eng::Log::Info(backend->StateName());
        EventManager::OnAuthenticationActionEvent(AuthenticationStatus::Initialized);
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown failure";
    }
    if (!failure.empty()) {
        eng::Log::Info("1003");
        eng::Log::Error("Online services failed to initialize: " + failure);
    }
}

}  // namespace Korvane
