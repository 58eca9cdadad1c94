#pragma once
// What the game needs of the online game backend: its services' start, anonymous
// authentication with the player's name, leaderboards that run in periods, and remote
// configuration.
//
// Every request answers asynchronously, on the main thread, in a later main-thread phase
// (never inside the call): a Task that finishes with the answer or fails with one of the
// kinds of BackendFailures.h. The notices are raised on the main thread as well.
//
// Boards are named by the member names of LeaderboardID ("Leaderboard_Pearl"). A board
// keeps each player's best score of its current period; at the end of a period the
// backend archives it as a version (newest first in the listing) and starts a new one.
// Names at the backend carry a discriminator: "Ace#1234".
//
//   Task<LeaderboardVersions> versions = backend.GetVersionsAsync("Leaderboard_Pearl");
//   LeaderboardVersions answer = co_await versions;           // inside a coroutine
//   if (!answer.Results.empty())
//       page = co_await backend.GetVersionScoresAsync("Leaderboard_Pearl", answer.Results[0].Id);
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"
#include "game/core/async/Task.h"
#include "game/core/data/EnumTable.h"
#include "game/services/online/BackendFailures.h"
#include "game/services/online/BackendNotice.h"

// clang-format off
#define KORVANE_SERVICES_INITIALIZATION_STATE_MEMBERS(X) X(Uninitialized, 0) X(Initializing, 1) X(Initialized, 2)
#define KORVANE_CONFIG_ORIGIN_MEMBERS(X) X(Default, 0) X(Cached, 1) X(Remote, 2)
// clang-format on

namespace Korvane {

KORVANE_ENUM(ServicesInitializationState, KORVANE_SERVICES_INITIALIZATION_STATE_MEMBERS)
KORVANE_ENUM(ConfigOrigin, KORVANE_CONFIG_ORIGIN_MEMBERS)

// One player's place on a board (or on an archived version of it).
struct LeaderboardEntry {
    std::string PlayerId;
    std::string PlayerName;  // the backend's form: "Ace#1234"
    int Rank = 0;            // 0 is the first place
    double Score = 0.0;
    bool operator==(const LeaderboardEntry&) const = default;
};

// A page of entries in rank order.
struct LeaderboardScoresPage {
    int Offset = 0;
    int Limit = 0;
    int Total = 0;  // entries on the whole board
    std::vector<LeaderboardEntry> Results;
};

// An archived period of a board.
struct LeaderboardVersion {
    std::string Id;        // never empty, never "0"
    eng::DateTime Start;   // local time
    eng::DateTime End;     // local time: when it was archived
};

// The archived periods of a board, newest first, and when the current one ends.
struct LeaderboardVersions {
    std::vector<LeaderboardVersion> Results;
    // Local time of the next reset; DateTime::MaxValue() when the current period has no
    // end (a dated event's board after its event).
    eng::DateTime NextReset;
};

// A completed fetch of the remote configuration. Values are published as text.
struct RemoteConfigResponse {
    ConfigOrigin RequestOrigin = ConfigOrigin::Default;
    std::map<std::string, std::string> Values;

    bool HasKey(const std::string& key) const { return Values.count(key) != 0; }
    std::string GetString(const std::string& key, const std::string& fallback = "") const {
        auto it = Values.find(key);
        return it == Values.end() ? fallback : it->second;
    }
    // The value read as a number; the fallback when absent or not a number.
    float GetFloat(const std::string& key, float fallback = 0.f) const;
};

class OnlineBackend {
public:
    virtual ~OnlineBackend() = default;

    // ---- services
    // Starts the backend services; fails with the reason when they cannot start.
    virtual Task<> InitializeAsync() = 0;
    virtual ServicesInitializationState State() const = 0;
    // The name of the services' initialisation state, for the log.
    std::string StateName() const { return std::string(ToString(State())); }

    // ---- authentication
    virtual bool IsSignedIn() const = 0;
    // The signed-in player's backend identifier and name ("" when signed out).
    virtual std::string PlayerId() const = 0;
    virtual std::string PlayerName() const = 0;
    // Signs in without credentials; reuses the cached sign-in of an earlier launch where
    // there is one. Raises SignedIn (or SignInFailed) before the task finishes.
    virtual Task<> SignInAnonymouslyAsync() = 0;
    // Sets the signed-in player's name; answers with the name as stored ("Ace#1234").
    virtual Task<std::string> UpdatePlayerNameAsync(std::string name) = 0;
    // Deletes the signed-in player's account and everything the backend holds of it.
    virtual Task<> DeleteAccountAsync() = 0;
    // Forgets the cached sign-in, so the next sign-in makes a new account.
    virtual void ClearSessionToken() = 0;
    // Signs out at once (raises SignedOut); clearCredentials also forgets the cached
    // sign-in.
    virtual void SignOut(bool clearCredentials) = 0;

    BackendNotice<> SignedIn;
    BackendNotice<const RequestFailedException&> SignInFailed;
    BackendNotice<> SignedOut;
    BackendNotice<> Expired;

    // ---- leaderboards (the signed-in player's requests)
    // Adds a score to the board's current period; the player's best of the period counts.
    // Answers with the player's entry.
    virtual Task<LeaderboardEntry> AddPlayerScoreAsync(std::string leaderboardId, double score) = 0;
    // The player's entry in the current period; none when the player has no score there.
    virtual Task<std::optional<LeaderboardEntry>> GetPlayerScoreAsync(std::string leaderboardId) = 0;
    // Entries of the current period, from offset (0: the first place), at most limit.
    virtual Task<LeaderboardScoresPage> GetScoresAsync(std::string leaderboardId, int offset, int limit) = 0;
    // The archived periods, newest first, and the next reset.
    virtual Task<LeaderboardVersions> GetVersionsAsync(std::string leaderboardId) = 0;
    // The default first page of an archived period (the backend's default limit).
    virtual Task<LeaderboardScoresPage> GetVersionScoresAsync(std::string leaderboardId, std::string versionId) = 0;

    // ---- remote configuration
    // Requests a fetch; its completion is announced through ConfigFetchCompleted (a
    // failed fetch announces nothing).
    virtual void FetchConfigs() = 0;
    BackendNotice<const RemoteConfigResponse&> ConfigFetchCompleted;
};

}  // namespace Korvane

#undef KORVANE_SERVICES_INITIALIZATION_STATE_MEMBERS
#undef KORVANE_CONFIG_ORIGIN_MEMBERS
