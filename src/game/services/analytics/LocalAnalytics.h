#pragma once
// The analytics service of this machine: every event becomes one line of JSON appended to
// a file in the data folder and flushed at once, so that a developer can read (and a
// script can parse) what the game recorded:
//
//   {"time":"2025-03-07T10:00:05.000","event":"panel_open","parameters":{"panel_name":"Shop"}}
//
// Names and values are written as JSON strings (quotes, control characters and UTF-8
// escaped as JSON wants; bytes that are not UTF-8 become U+FFFD), never spliced in.
// The dependency check answers "Available" unless the setting says otherwise. Without a
// data folder the events are dropped, said once in the log.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/services/analytics/AnalyticsSdk.h"

namespace Korvane {

class LocalAnalytics : public eng::Component, public AnalyticsSdk {
public:
    // Before the component comes alive: the answer of the check and the file (empty: no
    // file).
    void Configure(bool available, std::filesystem::path file);
    const std::filesystem::path& File() const { return _file; }

    // One event as its JSON line (without the newline).
    static std::string Line(std::string_view time, std::string_view name, std::string_view parameterName,
                            std::string_view parameterValue, bool hasParameter);

    Task<AnalyticsDependencyStatus> CheckAndFixDependenciesAsync() override;
    void SetAnalyticsCollectionEnabled(bool enabled) override { _collecting = enabled; }
    void SetReportUncaughtExceptionsAsFatal(bool) override {}
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::string_view parameterName, std::string_view parameterValue) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Append(std::string_view name, std::string_view parameterName, std::string_view parameterValue,
                bool hasParameter);

    bool _available = true;
    bool _collecting = false;
    bool _warned = false;
    std::filesystem::path _file;
    std::FILE* _out = nullptr;
};

}  // namespace Korvane
