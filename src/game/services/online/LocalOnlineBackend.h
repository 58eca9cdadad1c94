#pragma once
// The online backend of this machine: the game's default backend, kept in its own SQLite
// file in the data folder (online.db), as if it were a remote service.
//
// It holds accounts (a backend identifier and a name with a discriminator, "Ace#1234"),
// the device's cached sign-in (reused at the next launch), the boards with each player's
// best score per period, the archived periods (versions), the remote configuration table
// and a table of failures to hand back. Every answer comes in a later main-thread phase:
// the request is carried out in the next main-thread phase (or, for an operation given a
// delay, in the first one after the delay has passed on the game's clock) and its answer
// arrives in the one after, never inside the call.
//
// Periods follow the game's local clock (eng::Clock, so --clock moves them) and are
// archived lazily, when a board is next asked for: a weekly board at the first Monday 00:01
// after its period began; a dated board at 00:00 of the day after its end date. A period
// that ended while nobody asked is archived as it was; the next one starts at its end and
// lasts to the next reset after now, so no empty periods are made for the weeks between.
//
// The tables, for sqlite3:
//   accounts(id, name, rival, created)          rival = 1: seeded from the designer data
//   session(slot, player_id)                    the device's cached sign-in
//   periods(board, id, starts, ends, archived)  local times "2025-03-10T00:01:00"; ends
//                                               NULL: no end
//   scores(board, period, player_id, score, updated)
//   remote_config(key, value)                   e.g. ('GameVersion', '1.1')
//   failures(operation, kind, code, message)    requests to fail; operation '*' fails all
// The operations of the failures table: Initialize, SignIn, UpdatePlayerName,
// DeleteAccount, AddPlayerScore, GetPlayerScore, GetScores, GetVersions, GetVersionScores,
// FetchConfigs. Kinds: Request, Authentication, Leaderboard (code = the reason), Aggregate
// (a leaderboard failure with that reason inside), Other (no request failure at all).
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"
#include "game/services/online/OnlineBackend.h"

struct sqlite3;

namespace Korvane {

struct LocalOnlineBackendOptions {
    static constexpr const char* kFileName = "online.db";

    // The file; empty: kept in memory for this session only.
    std::filesystem::path File;

    enum class ResetRule { Weekly, AfterDate };
    struct Board {
        std::string Id;  // "Leaderboard_Pearl"
        ResetRule Rule = ResetRule::Weekly;
        // AfterDate: the last day of the board's event; the period ends at 00:00 of the
        // next day.
        eng::DateTime EndDate;
    };
    // Requests for any other board fail with LeaderboardNotFound.
    std::vector<Board> Boards;

    // Rival entries placed on every new period of a board.
    struct Rival {
        std::string Board;
        std::string Name;  // without the discriminator
        double Score = 0.0;
    };
    std::vector<Rival> Rivals;

    // The default first page of an archived period.
    int DefaultVersionPageLimit = 100;

    // Seconds of the game's clock that an operation's answers wait before the request is
    // carried out, by the operation's name as in the failures table ("GetVersionScores").
    // Operations not named answer at once.
    std::map<std::string, double> AnswerDelaySeconds;
};

class LocalOnlineBackend : public OnlineBackend {
public:
    explicit LocalOnlineBackend(LocalOnlineBackendOptions options);
    ~LocalOnlineBackend() override;
    LocalOnlineBackend(const LocalOnlineBackend&) = delete;
    LocalOnlineBackend& operator=(const LocalOnlineBackend&) = delete;

    // The weekly reset after a moment: the first Monday 00:01 strictly after it.
    static eng::DateTime NextWeeklyReset(const eng::DateTime& after);

    Task<> InitializeAsync() override;
    ServicesInitializationState State() const override { return _state; }

    bool IsSignedIn() const override { return _signedIn; }
    std::string PlayerId() const override { return _signedIn ? _playerId : ""; }
    std::string PlayerName() const override;
    Task<> SignInAnonymouslyAsync() override;
    Task<std::string> UpdatePlayerNameAsync(std::string name) override;
    Task<> DeleteAccountAsync() override;
    void ClearSessionToken() override;
    void SignOut(bool clearCredentials) override;

    Task<LeaderboardEntry> AddPlayerScoreAsync(std::string leaderboardId, double score) override;
    Task<std::optional<LeaderboardEntry>> GetPlayerScoreAsync(std::string leaderboardId) override;
    Task<LeaderboardScoresPage> GetScoresAsync(std::string leaderboardId, int offset, int limit) override;
    Task<LeaderboardVersions> GetVersionsAsync(std::string leaderboardId) override;
    Task<LeaderboardScoresPage> GetVersionScoresAsync(std::string leaderboardId, std::string versionId) override;

    void FetchConfigs() override;

private:
    struct Db;
    template <class T, class Work>
    Task<T> Answer(const char* operation, Work work);
    void ThrowIfScripted(const char* operation);
    // Posts `action` to the main thread, to run in the first phase at or after `due`.
    void PostWhenDue(std::optional<eng::DateTime> due, std::function<void()> action);
    void Open();
    const LocalOnlineBackendOptions::Board& RequireBoard(const std::string& id) const;
    void RequireSignedIn(bool forBoard) const;
    // Archives what has ended and makes sure the board has a current period; its id.
    std::string CurrentPeriod(const LocalOnlineBackendOptions::Board& board);
    std::optional<eng::DateTime> PeriodEnd(const LocalOnlineBackendOptions::Board& board, const eng::DateTime& start) const;
    void SeedRivals(const std::string& board, const std::string& period, const std::string& now);
    LeaderboardScoresPage Page(const std::string& board, const std::string& period, int offset, int limit);
    std::optional<LeaderboardEntry> EntryOf(const std::string& board, const std::string& period, const std::string& player);

    LocalOnlineBackendOptions _options;
    std::unique_ptr<Db> _db;
    std::shared_ptr<bool> _alive;
    ServicesInitializationState _state = ServicesInitializationState::Uninitialized;
    bool _signedIn = false;
    std::string _playerId;
};

}  // namespace Korvane
