#pragma once
// What the game needs of an analytics service: a dependency check, the collection and
// crash-report switches, and named events with at most one text parameter.
#include <string>
#include <string_view>

#include "game/core/async/Task.h"

namespace Korvane {

// The dependency check's answer: available, or one of the unavailable statuses by name.
struct AnalyticsDependencyStatus {
    bool Available = false;
    std::string Name;
};

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;
    virtual Task<AnalyticsDependencyStatus> CheckAndFixDependenciesAsync() = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetReportUncaughtExceptionsAsFatal(bool fatal) = 0;
    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, std::string_view parameterName, std::string_view parameterValue) = 0;
};

}  // namespace Korvane
