/*
 * Turns failures held in exception_ptrs into log text or a typed pointer, and reads numbers from
 * the remote configuration. The type inside an exception_ptr shows only when it is rethrown, so
 * both failure functions rethrow and sort by catch clause.
 */
#include "game/services/online/BackendFailures.h"

#include <cerrno>
#include <cstdlib>

#include "game/services/online/OnlineBackend.h"

namespace Korvane {

bool LeaderboardException::HasDefinedReason() const {
    // ToString gives an empty name for a number outside the enum's members; ReasonName relies on
    // the same and then prints the number, such as "99".
    return !ToString(LeaderboardExceptionReason(_reason)).empty();
}

std::string LeaderboardException::ReasonName() const {
    const std::string_view name = ToString(LeaderboardExceptionReason(_reason));
    return name.empty() ? std::to_string(_reason) : std::string(name);
}

std::string DescribeFailure(std::exception_ptr failure) {
    if (!failure) return "no failure";
    try {
        // The derived kinds must be caught before RequestFailedException, or they would be logged
        // under its name.
        std::rethrow_exception(failure);
    } catch (const LeaderboardException& e) {
        return "LeaderboardException (" + e.ReasonName() + "): " + e.what();
    } catch (const AuthenticationException& e) {
        return "AuthenticationException (" + std::to_string(e.ErrorCode()) + "): " + e.what();
    } catch (const RequestFailedException& e) {
        return "RequestFailedException (" + std::to_string(e.ErrorCode()) + "): " + e.what();
    } catch (const AggregateException& e) {
        std::string out = std::string("AggregateException: ") + e.what();
        // Nested aggregates are described by recursion, and a null inner failure reads "[no
        // failure]".
        for (const std::exception_ptr& inner : e.InnerExceptions()) out += " [" + DescribeFailure(inner) + "]";
        return out;
    } catch (const std::exception& e) {
        return std::string("Exception: ") + e.what();
    } catch (...) {
        return "Exception: unknown failure";
    }
}

const LeaderboardException* FindLeaderboardFailure(std::exception_ptr failure) {
    if (!failure) return nullptr;
    try {
        std::rethrow_exception(failure);
    } catch (const LeaderboardException& e) {
        return &e;  // the exception object lives as long as the exception_ptr
    } catch (const AggregateException& e) {
        for (const std::exception_ptr& inner : e.InnerExceptions()) {
            try {
                // Null entries are skipped, because rethrowing a null exception_ptr is undefined.
                if (inner) std::rethrow_exception(inner);
            } catch (const LeaderboardException& l) {
                return &l;
            } catch (...) {
            }
        }
    } catch (...) {
    }
    return nullptr;
}

float RemoteConfigResponse::GetFloat(const std::string& key, float fallback) const {
    auto it = Values.find(key);
    if (it == Values.end()) return fallback;
    const char* begin = it->second.c_str();
    char* end = nullptr;
    // strtof sets errno only on an error, so an old ERANGE would otherwise reject a good value.
    errno = 0;
    const float value = std::strtof(begin, &end);
    // No digits or a value out of float range gives the fallback. After the number only spaces and
    // tabs may follow: "1.5 " gives 1.5, "1.5x" the fallback.
    if (end == begin || errno == ERANGE) return fallback;
    while (*end == ' ' || *end == '\t') ++end;
    return *end == '\0' ? value : fallback;
}

}  // namespace Korvane
