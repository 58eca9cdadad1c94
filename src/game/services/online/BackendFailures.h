#pragma once
// The ways a request to the online backend fails, as the game tells them apart:
//
//   RequestFailedException      any request that failed, with the backend's integer code
//     AuthenticationException   a failed sign-in, name change or account request
//     LeaderboardException      a failed board request, with a reason and a message
//   AggregateException          several failures bundled (the inner ones in order)
//
// The backend hands them over as the failure of a Task; the game catches them by kind.
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/data/EnumTable.h"

// clang-format off
#define KORVANE_LEADERBOARD_EXCEPTION_REASON_MEMBERS(X) \
    X(Unspecified, 0) X(NoInternetConnection, 1) X(ProjectIdMissing, 2) X(PlayerIdMissing, 3) \
    X(AccessTokenMissing, 4) X(InvalidArgument, 5) X(LeaderboardNotBucketed, 6) X(LeaderboardBucketed, 7) \
    X(LeaderboardNotTiered, 8) X(Unauthorized, 9) X(LeaderboardNotFound, 10) X(EntryNotFound, 11) \
    X(VersionNotFound, 12) X(BucketNotFound, 13) X(TierNotFound, 14) X(NotFound, 15) X(TooManyRequests, 16) \
    X(ServiceUnavailable, 17) X(ScoreSubmissionRequired, 18)
// clang-format on

namespace Korvane {

KORVANE_ENUM(LeaderboardExceptionReason, KORVANE_LEADERBOARD_EXCEPTION_REASON_MEMBERS)

// Error codes the backends of this game use for their request failures.
namespace BackendErrorCode {
inline constexpr int kUnknown = 0;
inline constexpr int kNetwork = 1;              // the backend could not be reached
inline constexpr int kInvalidArgument = 10001;  // a request the backend refuses as such
inline constexpr int kNotSignedIn = 10002;
inline constexpr int kAccountNotFound = 10003;
inline constexpr int kServiceUnavailable = 10004;
}  // namespace BackendErrorCode

class RequestFailedException : public std::runtime_error {
public:
    RequestFailedException(int errorCode, const std::string& message)
        : std::runtime_error(message), _errorCode(errorCode) {}
    int ErrorCode() const { return _errorCode; }

private:
    int _errorCode;
};

class AuthenticationException : public RequestFailedException {
public:
    using RequestFailedException::RequestFailedException;
};

class LeaderboardException : public RequestFailedException {
public:
    // The reason in the backend's numbering; a value outside the defined set is kept as
    // it came.
    LeaderboardException(int32_t reason, const std::string& message)
        : RequestFailedException(reason, message), _reason(reason) {}
    LeaderboardException(LeaderboardExceptionReason reason, const std::string& message)
        : LeaderboardException(int32_t(reason), message) {}
    int32_t RawReason() const { return _reason; }
    bool HasDefinedReason() const;
    LeaderboardExceptionReason Reason() const { return LeaderboardExceptionReason(_reason); }
    // The reason's member name, or its number when it is outside the defined set.
    std::string ReasonName() const;

private:
    int32_t _reason;
};

class AggregateException : public std::runtime_error {
public:
    explicit AggregateException(std::vector<std::exception_ptr> inner, const std::string& message = "One or more errors occurred.")
        : std::runtime_error(message), _inner(std::move(inner)) {}
    const std::vector<std::exception_ptr>& InnerExceptions() const { return _inner; }

private:
    std::vector<std::exception_ptr> _inner;
};

// A failure as one line for the log: its kind, its code or reason, and its message
// ("LeaderboardException (ServiceUnavailable): the service is down").
std::string DescribeFailure(std::exception_ptr failure);

// The leaderboard failure in a failure: itself, or the first leaderboard failure among an
// aggregate's inner failures (not searched deeper); null when there is none. The pointer
// is valid while `failure` (or another exception_ptr to it) is held.
const LeaderboardException* FindLeaderboardFailure(std::exception_ptr failure);

}  // namespace Korvane

#undef KORVANE_LEADERBOARD_EXCEPTION_REASON_MEMBERS
