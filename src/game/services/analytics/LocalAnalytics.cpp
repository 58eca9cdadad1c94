/*
 * Registers itself as the analytics service when none is set and appends each event it collects to
 * a file as JSON. Both LogEvent overloads go through Append, which opens the file at the first
 * collected event, builds the text with Line and flushes it. Nothing is written until
 * SetAnalyticsCollectionEnabled(true). One failed open or write ends the writing for the life of
 * the component, as _warned bars another attempt.
 */
#include "game/services/analytics/LocalAnalytics.h"

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "game/services/analytics/FirebaseManager.h"

namespace Korvane {

void LocalAnalytics::Configure(bool available, std::filesystem::path file) {
    _available = available;
    _file = std::move(file);
}

void LocalAnalytics::Awake() {
    // The first service set stays; this one does not replace it.
    if (!FirebaseManager::Sdk()) FirebaseManager::SetSdk(this);
}

void LocalAnalytics::OnDestroy() {
    // Clears the pointer only if it is still this object, so another service's registration
    // survives.
    if (FirebaseManager::Sdk() == this) FirebaseManager::SetSdk(nullptr);
    if (_out) std::fclose(_out);
    _out = nullptr;
}

Task<AnalyticsDependencyStatus> LocalAnalytics::CheckAndFixDependenciesAsync() {
    TaskCompletionSource<AnalyticsDependencyStatus> answer;
    answer.SetResult(AnalyticsDependencyStatus{_available, _available ? "Available" : "UnavailableDisabled"});
    return answer.GetTask();
}

std::string LocalAnalytics::Line(std::string_view time, std::string_view name, std::string_view parameterName,
                                 std::string_view parameterValue, bool hasParameter) {
    nlohmann::ordered_json line;
    line["time"] = std::string(time);
    line["event"] = std::string(name);
    // Created even without a parameter, so a reader finds an empty object and not a missing key.
    line["parameters"] = nlohmann::ordered_json::object();
    if (hasParameter) line["parameters"][std::string(parameterName)] = std::string(parameterValue);
    // Indent -1 keeps the JSON on one line, and false leaves UTF-8 text unescaped. The replace
    // handler matters because dump throws on invalid UTF-8 by default.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void LocalAnalytics::LogEvent(std::string_view name) { Append(name, {}, {}, false); }

void LocalAnalytics::LogEvent(std::string_view name, std::string_view parameterName, std::string_view parameterValue) {
    Append(name, parameterName, parameterValue, true);
}

void LocalAnalytics::Append(std::string_view name, std::string_view parameterName, std::string_view parameterValue,
                            bool hasParameter) {
    if (!_collecting) return;
    if (!_out && !_warned) {
        if (_file.empty()) {
            _warned = true;
            eng::Log::Warning("Analytics events are not written: there is no data folder");
        } else if (!(_out = std::fopen(_file.c_str(), "a"))) {
            _warned = true;
            eng::Log::Warning("Analytics events are not written: cannot open " + _file.string() + ": " +
                              std::strerror(errno));
        }
    }
    if (!_out) return;
    const std::string line =
        Line(eng::Clock::Now().ToIso8601(), name, parameterName, parameterValue, hasParameter) + "\n";
    // The flush is tested too, since buffered text can fail only when it reaches the disk.
    if (std::fputs(line.c_str(), _out) < 0 || std::fflush(_out) != 0) {
        eng::Log::Warning("Analytics events are not written: cannot write " + _file.string() + ": " +
                          std::strerror(errno));
        std::fclose(_out);
        _out = nullptr;
        _warned = true;
    }
}

}  // namespace Korvane
