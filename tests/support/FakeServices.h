#pragma once
// Scripted stand-ins for the outside services. Every asynchronous operation stays pending
// until the test answers it; the answer reaches the game in the next main-thread phase,
// as a real service's would. Install them with Install() and they take themselves out
// again when they go.
#include <string>
#include <vector>

#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "game/core/async/Task.h"
#include "game/services/analytics/AnalyticsSdk.h"
#include "game/services/analytics/FirebaseManager.h"
#include "support/FakeOnlineBackend.h"

namespace Korvane::Testing {

class FakeAnalyticsSdk : public AnalyticsSdk {
public:
    struct LoggedEvent {
        std::string Name, ParameterName, ParameterValue;
        bool operator==(const LoggedEvent&) const = default;
    };

    ~FakeAnalyticsSdk() override {
        if (FirebaseManager::Sdk() == this) FirebaseManager::SetSdk(nullptr);
    }
    void Install() { FirebaseManager::SetSdk(this); }

    // Answers the pending dependency check (false when none is pending).
    bool AnswerDependencies(bool available, std::string statusName = "Available") {
        if (_checks.empty() || _checks.back().IsSettled()) return false;
        return _checks.back().SetResult(AnalyticsDependencyStatus{available, std::move(statusName)});
    }
    bool FailDependencies(std::exception_ptr error) {
        if (_checks.empty() || _checks.back().IsSettled()) return false;
        return _checks.back().SetException(std::move(error));
    }
    int DependencyChecks() const { return int(_checks.size()); }

    Task<AnalyticsDependencyStatus> CheckAndFixDependenciesAsync() override {
        _checks.emplace_back();
        return _checks.back().GetTask();
    }
    void SetAnalyticsCollectionEnabled(bool enabled) override { CollectionEnabled = enabled; }
    void SetReportUncaughtExceptionsAsFatal(bool fatal) override { UncaughtExceptionsFatal = fatal; }
    void LogEvent(std::string_view name) override { Events.push_back({std::string(name), {}, {}}); }
    void LogEvent(std::string_view name, std::string_view parameterName, std::string_view parameterValue) override {
        Events.push_back({std::string(name), std::string(parameterName), std::string(parameterValue)});
    }

    bool CollectionEnabled = false;
    bool UncaughtExceptionsFatal = false;
    std::vector<LoggedEvent> Events;

private:
    std::vector<TaskCompletionSource<AnalyticsDependencyStatus>> _checks;
};

}  // namespace Korvane::Testing
