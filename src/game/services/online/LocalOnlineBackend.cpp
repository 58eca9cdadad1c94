/*
 * Plays the online services from one SQLite database: sign-in, names, leaderboards with periods,
 * and remote configuration. Requests go through Answer, which posts the work to the main thread,
 * lets the failures table make it fail, and completes a Task with the result or the exception.
 * InitializeAsync must succeed first, since it opens the database and restores a cached sign-in;
 * board requests also need a signed-in player. Periods have no timer: a board request calls
 * CurrentPeriod, which archives an ended period and opens the next one. Posted work holds a weak
 * reference to _alive, so it does nothing once the backend is gone.
 */
#include "game/services/online/LocalOnlineBackend.h"

#include <sqlite3.h>

#include <cmath>
#include <random>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThread.h"

namespace Korvane {

namespace {

// IF NOT EXISTS lets this run at every start and keep the data of an existing file. The CHECK on
// slot allows a single cached session. A period with NULL in ends stays open for good.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts(id TEXT PRIMARY KEY, name TEXT NOT NULL, rival INTEGER NOT NULL DEFAULT 0,
                                    created TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS session(slot INTEGER PRIMARY KEY CHECK(slot = 1), player_id TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS periods(board TEXT NOT NULL, id TEXT NOT NULL, starts TEXT NOT NULL, ends TEXT,
                                   archived INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(board, id));
CREATE TABLE IF NOT EXISTS scores(board TEXT NOT NULL, period TEXT NOT NULL, player_id TEXT NOT NULL,
                                  score REAL NOT NULL, updated TEXT NOT NULL, PRIMARY KEY(board, period, player_id));
CREATE TABLE IF NOT EXISTS remote_config(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS failures(operation TEXT PRIMARY KEY, kind TEXT NOT NULL, code INTEGER NOT NULL DEFAULT 0,
                                    message TEXT NOT NULL DEFAULT '');
)sql";

constexpr int kMaxNameCharacters = 50;
constexpr int kMaxPageLimit = 1000;

// Cuts the time to whole seconds. Period ids and score times are made this way, so two scores
// within one second count as reached together and fall back to the player id for their order.
std::string Stamp(const eng::DateTime& t) { return t.AddMillis(-t.millisecond).ToIso8601(); }

// Text that cannot be parsed becomes the earliest date instead of an exception.
eng::DateTime ReadStamp(const std::string& text) {
    auto parsed = eng::DateTime::ParseIso8601(text);
    return parsed ? *parsed : eng::DateTime::MinValue();
}

[[noreturn]] void Unavailable(const std::string& what) {
    throw RequestFailedException(BackendErrorCode::kServiceUnavailable, "the online stand-in failed: " + what);
}

// Random identifiers from the machine, not from the game's seeded generator (a sign-in
// must not change what a seeded run plays).
std::string RandomId() {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    // sizeof counts the closing zero too: 37 - 2 = 35, the index of '9', the last character to
    // pick.
    std::uniform_int_distribution<int> pick(0, int(sizeof(kAlphabet)) - 2);
    std::string id(24, 'x');
    for (char& c : id) c = kAlphabet[pick(device)];
    return id;
}

// Keeps the last four decimal digits: 12345 gives "2345" and 7 gives "0007".
std::string Discriminator(unsigned value) { return fmt::format("{:04}", value % 10000); }

std::string RandomDiscriminator() {
    std::random_device device;
    return Discriminator(device());
}

size_t CodePoints(const std::string& s) {
    size_t n = 0;
    // Counts each byte except UTF-8 continuation bytes (10xxxxxx), so a two-byte letter such as
    // "é" counts once.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

bool AcceptableName(const std::string& name) {
    if (name.empty() || CodePoints(name) > size_t(kMaxNameCharacters)) return false;
    // '#' is refused because it divides the name from its four digits in the stored form. The
    // bytes are read as unsigned so that UTF-8 bytes from 0x80 up are not negative and taken for
    // control characters.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '#') return false;
    return true;
}

}  // namespace

// ---- the file

struct LocalOnlineBackend::Db {
    sqlite3* handle = nullptr;
    ~Db() {
        // SQLite can hand back a handle even when opening fails, so it is closed in that case too.
        if (handle) sqlite3_close(handle);
    }

    void Exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(handle, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            // The text is copied and SQLite's buffer freed before Unavailable, which throws and
            // never returns.
            std::string message = error ? error : sqlite3_errmsg(handle);
            sqlite3_free(error);
            Unavailable(message);
        }
    }

    // One prepared statement with its parameters bound in order.
    class Statement {
    public:
        // If preparing fails the destructor does not run, but SQLite then leaves the statement
        // null, so there is nothing to release.
        Statement(sqlite3* db, const char* sql) : _db(db) {
            if (sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK) Unavailable(sqlite3_errmsg(db));
        }
        ~Statement() { sqlite3_finalize(_stmt); }
        Statement& Bind(const std::string& v) {
            // SQLITE_TRANSIENT makes SQLite copy the text, so temporaries can be bound. Parameters
            // count from 1, hence the increment before use.
            sqlite3_bind_text(_stmt, ++_param, v.c_str(), int(v.size()), SQLITE_TRANSIENT);
            return *this;
        }
        Statement& Bind(double v) {
            sqlite3_bind_double(_stmt, ++_param, v);
            return *this;
        }
        Statement& Bind(int v) {
            sqlite3_bind_int(_stmt, ++_param, v);
            return *this;
        }
        Statement& BindNull() {
            sqlite3_bind_null(_stmt, ++_param);
            return *this;
        }
        // True while there is a row.
        bool Step() {
            // Anything but a row or the end throws, including a lock that outlasts the busy
            // timeout.
            const int rc = sqlite3_step(_stmt);
            if (rc == SQLITE_ROW) return true;
            if (rc == SQLITE_DONE) return false;
            Unavailable(sqlite3_errmsg(_db));
        }
        void Run() {
            while (Step()) {
            }
        }
        std::string Text(int column) const {
            const unsigned char* t = sqlite3_column_text(_stmt, column);
            // A NULL column reads as an empty string; where the difference matters, IsNull has to
            // be asked first.
            return t ? reinterpret_cast<const char*>(t) : "";
        }
        bool IsNull(int column) const { return sqlite3_column_type(_stmt, column) == SQLITE_NULL; }
        double Double(int column) const { return sqlite3_column_double(_stmt, column); }
        int Int(int column) const { return sqlite3_column_int(_stmt, column); }

    private:
        sqlite3* _db;
        sqlite3_stmt* _stmt = nullptr;
        int _param = 0;
    };

    // The Statement is built directly in the caller's variable. It must not be copied, as each
    // copy would finalize the same sqlite3_stmt.
    Statement Prepare(const char* sql) { return Statement(handle, sql); }
};

LocalOnlineBackend::LocalOnlineBackend(LocalOnlineBackendOptions options)
    : _options(std::move(options)), _alive(std::make_shared<bool>(true)) {}

LocalOnlineBackend::~LocalOnlineBackend() = default;

void LocalOnlineBackend::Open() {
    // A repeated start keeps the open database and its contents.
    if (_db) return;
    auto db = std::make_unique<Db>();
    // Without a file the data lives in memory and is gone when this handle closes.
    const std::string path = _options.File.empty() ? ":memory:" : _options.File.string();
    if (sqlite3_open_v2(path.c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // The reason is copied here, while the handle that owns the text is still open; the throw
        // destroys db.
        const std::string reason = db->handle ? sqlite3_errmsg(db->handle) : "out of memory";
        throw RequestFailedException(BackendErrorCode::kNetwork, "cannot open " + path + ": " + reason);
    }
    // Waits up to 200 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(db->handle, 200);
    // SQLite may notice an unusable file only at the first statement, so errors here get the same
    // code as a failed open.
    try {
        db->Exec("PRAGMA journal_mode=WAL;");
        db->Exec(kSchema);
    } catch (const RequestFailedException& e) {
        throw RequestFailedException(BackendErrorCode::kNetwork, "cannot use " + path + ": " + e.what());
    }
    // Set last: after a failure _db stays null, and the next start tries again from nothing.
    _db = std::move(db);
}

// ---- answers

template <class T, class Work>
Task<T> LocalOnlineBackend::Answer(const char* operation, Work work) {
    // Shared between this call and the posted work, which completes it later. The operation name
    // is kept as a bare pointer, so it must outlive the wait; the callers pass string literals. A
    // null name means no delay and no failure lookup here.
    auto source = std::make_shared<TaskCompletionSource<T>>();
    Task<T> task = source->GetTask();
    std::weak_ptr<bool> alive = _alive;
    // Carried out in the next main-thread phase (or the first one after the operation's
    // delay); the answer is handed over from there and so arrives in the phase after it.
    const auto delay = operation ? _options.AnswerDelaySeconds.find(operation) : _options.AnswerDelaySeconds.end();
    // A missing, zero or negative delay leaves due empty, which means the next phase.
    const std::optional<eng::DateTime> due =
        delay != _options.AnswerDelaySeconds.end() && delay->second > 0.0
            ? std::optional(eng::Clock::Now().AddSeconds(delay->second))
            : std::nullopt;
    PostWhenDue(due, [this, alive, source, operation, work = std::move(work)]() mutable {
        if (alive.expired()) return;  // dropping the source ends whoever waits
        try {
            // Comes before the work, so a scripted failure leaves the data as it was.
            if (operation) ThrowIfScripted(operation);
            if constexpr (std::is_void_v<T>) {
                work();
                source->SetResult();
            } else {
                source->SetResult(work());
            }
        } catch (...) {
            // Whatever the work throws becomes the task's failure and does not escape into the
            // main-thread loop.
            source->SetException(std::current_exception());
        }
    });
    return task;
}

void LocalOnlineBackend::ThrowIfScripted(const char* operation) {
    if (!_db) return;  // before the start only the start itself can fail
    // A row for the exact operation wins over the '*' row: the comparison in ORDER BY is 0 for the
    // exact one and 1 for '*', and the smaller sorts first.
    auto q = _db->Prepare(
        "SELECT kind, code, message FROM failures WHERE operation = ?1 OR operation = '*' "
        "ORDER BY operation = '*' LIMIT 1");
    q.Bind(std::string(operation));
    if (!q.Step()) return;
    const std::string kind = q.Text(0);
    const int code = q.Int(1);
    std::string message = q.Text(2);
    if (message.empty()) message = fmt::format("{} failed as the failures table asks", operation);
    // The kinds are matched exactly, capitals included; any other text ends in the
    // RequestFailedException at the bottom.
    if (kind == "Authentication") throw AuthenticationException(code, message);
    if (kind == "Leaderboard") throw LeaderboardException(int32_t(code), message);
    // Bundles a single leaderboard failure, in the form FindLeaderboardFailure looks into.
    if (kind == "Aggregate")
        throw AggregateException({std::make_exception_ptr(LeaderboardException(int32_t(code), message))});
    if (kind == "Other") throw std::runtime_error(message);
    throw RequestFailedException(code, message);
}

void LocalOnlineBackend::PostWhenDue(std::optional<eng::DateTime> due, std::function<void()> action) {
    if (!due) {
        eng::MainThread::Post(std::move(action));
        return;
    }
    // Looks again at every phase until the clock has reached the moment.
    std::weak_ptr<bool> alive = _alive;
    // The action moves on from post to post, so it runs once at most, and not at all if the
    // backend has gone meanwhile.
    eng::MainThread::Post([this, alive, due, action = std::move(action)]() mutable {
        if (alive.expired()) return;
        if (eng::Clock::Now() < *due) {
            PostWhenDue(due, std::move(action));
            return;
        }
        action();
    });
}

// ---- services

Task<> LocalOnlineBackend::InitializeAsync() {
    // Changes during the call itself, before the posted work runs, so a caller sees Initializing
    // at once. A running service keeps its state.
    if (_state == ServicesInitializationState::Uninitialized) _state = ServicesInitializationState::Initializing;
    return Answer<void>(nullptr, [this] {
        try {
            // The database must be open before the scripted failure can be read from it, which is
            // why Answer gets no operation name here.
            Open();
            ThrowIfScripted("Initialize");
        } catch (...) {
            // A failed first start goes back to Uninitialized. A failed repeat does not take down
            // services that already run.
            if (_state != ServicesInitializationState::Initialized) _state = ServicesInitializationState::Uninitialized;
            throw;
        }
        const bool first = _state != ServicesInitializationState::Initialized;
        _state = ServicesInitializationState::Initialized;
        if (!first || _signedIn) return;
        // The cached sign-in of an earlier launch comes back with the services.
        auto q = _db->Prepare("SELECT s.player_id FROM session s JOIN accounts a ON a.id = s.player_id WHERE s.slot = 1");
        // The join passes over a session whose account row is gone, as after DeleteAccountAsync;
        // then the services start with nobody signed in.
        if (q.Step()) {
            _playerId = q.Text(0);
            // Set before the notice, so handlers already find the player signed in. They run
            // before the task has its result.
            _signedIn = true;
            SignedIn.Raise();
        }
    });
}

// ---- authentication

std::string LocalOnlineBackend::PlayerName() const {
    // Empty as well when the account row no longer exists.
    if (!_signedIn || !_db) return "";
    auto q = _db->Prepare("SELECT name FROM accounts WHERE id = ?1");
    q.Bind(_playerId);
    return q.Step() ? q.Text(0) : "";
}

// The services are checked before the sign-in, whatever the request. forBoard only picks the kind
// of exception for a player who is not signed in, so board callers get a LeaderboardException.
void LocalOnlineBackend::RequireSignedIn(bool forBoard) const {
    if (_state != ServicesInitializationState::Initialized || !_db)
        throw RequestFailedException(BackendErrorCode::kServiceUnavailable, "the online services have not started");
    if (_signedIn) return;
    if (forBoard) throw LeaderboardException(LeaderboardExceptionReason::PlayerIdMissing, "the player is not signed in");
    throw AuthenticationException(BackendErrorCode::kNotSignedIn, "the player is not signed in");
}

Task<> LocalOnlineBackend::SignInAnonymouslyAsync() {
    return Answer<void>(nullptr, [this] {  // its own check: a failed sign-in is also a notice
        try {
            if (_state != ServicesInitializationState::Initialized || !_db)
                throw RequestFailedException(BackendErrorCode::kServiceUnavailable, "the online services have not started");
            ThrowIfScripted("SignIn");
        } catch (const RequestFailedException& e) {
            // The failure goes out twice, as a notice and through the task. Scripted "Other" and
            // "Aggregate" failures are not RequestFailedExceptions and reach only the task.
            SignInFailed.Raise(e);
            throw;
        }
        // Signing in again succeeds without a second notice.
        if (_signedIn) return;
        auto cached = _db->Prepare("SELECT s.player_id FROM session s JOIN accounts a ON a.id = s.player_id WHERE s.slot = 1");
        // The cached account is used again if it still exists, so signing out without clearing the
        // credentials leads back to the same player.
        if (cached.Step()) {
            _playerId = cached.Text(0);
        } else {
            _playerId = RandomId();
            _db->Prepare("INSERT INTO accounts(id, name, rival, created) VALUES(?1, ?2, 0, ?3)")
                .Bind(_playerId)
                .Bind("Player#" + RandomDiscriminator())
                .Bind(Stamp(eng::Clock::Now()))
                .Run();
            // REPLACE is needed because slot 1 may still hold a session whose account was deleted.
            _db->Prepare("INSERT OR REPLACE INTO session(slot, player_id) VALUES(1, ?1)").Bind(_playerId).Run();
        }
        _signedIn = true;
        SignedIn.Raise();
    });
}

Task<std::string> LocalOnlineBackend::UpdatePlayerNameAsync(std::string name) {
    return Answer<std::string>("UpdatePlayerName", [this, name] {
        RequireSignedIn(false);
        if (!AcceptableName(name))
            throw AuthenticationException(BackendErrorCode::kInvalidArgument,
                                          "a name takes 1 to 50 characters, without '#' or control characters");
        std::string current = PlayerName();
        // The digits after the last '#' survive a rename: "Ann#1234" renamed to "Bob" becomes
        // "Bob#1234". New ones are drawn only if the current name has none. The caller gets the
        // full stored form back.
        const size_t hash = current.rfind('#');
        const std::string stored = name + "#" + (hash == std::string::npos ? RandomDiscriminator() : current.substr(hash + 1));
        _db->Prepare("UPDATE accounts SET name = ?1 WHERE id = ?2").Bind(stored).Bind(_playerId).Run();
        return stored;
    });
}

// Removes the player's scores on all boards and in all periods, then the account. The session row
// and _signedIn are not touched here; SignOut resets them.
Task<> LocalOnlineBackend::DeleteAccountAsync() {
    return Answer<void>("DeleteAccount", [this] {
        RequireSignedIn(false);
        // One transaction, so that scores and account go together or not at all.
        _db->Exec("BEGIN");
        try {
            _db->Prepare("DELETE FROM scores WHERE player_id = ?1").Bind(_playerId).Run();
            _db->Prepare("DELETE FROM accounts WHERE id = ?1").Bind(_playerId).Run();
            _db->Exec("COMMIT");
        } catch (...) {
            // Called directly and with its result ignored, because Exec could throw and hide the
            // failure that led here.
            sqlite3_exec(_db->handle, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    });
}

void LocalOnlineBackend::ClearSessionToken() {
    if (!_db) return;
    // A database error is only logged, so SignOut goes on to end the sign-in.
    try {
        _db->Exec("DELETE FROM session");
    } catch (const std::exception& e) {
        eng::Log::Warning(std::string("The online stand-in could not forget the cached sign-in: ") + e.what());
    }
}

void LocalOnlineBackend::SignOut(bool clearCredentials) {
    // Done before the early return, so the cached session can be cleared even when nobody is
    // signed in.
    if (clearCredentials) ClearSessionToken();
    if (!_signedIn) return;
    // The state is cleared before the notice, so handlers already see the player as signed out.
    _signedIn = false;
    _playerId.clear();
    SignedOut.Raise();
}

// ---- boards and periods

eng::DateTime LocalOnlineBackend::NextWeeklyReset(const eng::DateTime& after) {
    const eng::DateTime day = after.Date();
    // Wednesday (3) gives 5 days and Monday gives 0. The reset is at 00:01, so on a Monday at
    // 00:00:30 it is still that day, while at 10:00 it has passed and seven days are added.
    const int daysToMonday = (8 - day.DayOfWeek()) % 7;  // Monday is 1
    eng::DateTime reset = day.AddDays(daysToMonday).AddMillis(60'000);
    if (reset <= after) reset = reset.AddDays(7);
    return reset;
}

// The reference points into _options and is valid as long as the board list is not changed.
const LocalOnlineBackendOptions::Board& LocalOnlineBackend::RequireBoard(const std::string& id) const {
    for (const auto& board : _options.Boards)
        if (board.Id == id) return board;
    throw LeaderboardException(LeaderboardExceptionReason::LeaderboardNotFound, "no leaderboard '" + id + "'");
}

std::optional<eng::DateTime> LocalOnlineBackend::PeriodEnd(const LocalOnlineBackendOptions::Board& board,
                                                           const eng::DateTime& start) const {
    if (board.Rule == LocalOnlineBackendOptions::ResetRule::Weekly) return NextWeeklyReset(start);
    // The end date counts in full: 2025-03-07 ends the period at midnight starting 2025-03-08. A
    // start at or after that moment gives a period without end.
    const eng::DateTime end = board.EndDate.Date().AddDays(1);
    if (end > start) return end;
    return std::nullopt;
}

// Returns the id of the board's open period, first closing one that has ended. It can therefore
// write to the database even for a request that only reads.
std::string LocalOnlineBackend::CurrentPeriod(const LocalOnlineBackendOptions::Board& board) {
    const eng::DateTime now = eng::Clock::Now();
    auto q = _db->Prepare("SELECT id, ends FROM periods WHERE board = ?1 AND archived = 0 ORDER BY starts DESC LIMIT 1");
    q.Bind(board.Id);
    eng::DateTime start = now;
    if (q.Step()) {
        const std::string id = q.Text(0);
        // The end itself belongs to the next period: at exactly that time this one is archived.
        if (q.IsNull(1) || now < ReadStamp(q.Text(1))) return id;
        // It has ended: archive it; the next one starts where it ended.
        start = ReadStamp(q.Text(1));
        _db->Prepare("UPDATE periods SET archived = 1 WHERE board = ?1 AND id = ?2").Bind(board.Id).Bind(id).Run();
    }
    std::optional<eng::DateTime> end = PeriodEnd(board, start);
    // After a long pause the next period may be over as well. If a weekly one ended on Monday 3
    // March 2025 and the next request comes on 20 March, its end would be 10 March; it is moved to
    // 24 March, so one period covers the gap and no empty ones are made.
    if (end && *end <= now) end = board.Rule == LocalOnlineBackendOptions::ResetRule::Weekly
                                      ? std::optional(NextWeeklyReset(now))
                                      : PeriodEnd(board, now);
    // The start time is also the id, which is why ?2 fills both columns below.
    const std::string id = Stamp(start);
    auto insert = _db->Prepare("INSERT OR IGNORE INTO periods(board, id, starts, ends, archived) VALUES(?1, ?2, ?2, ?3, 0)");
    insert.Bind(board.Id).Bind(id);
    if (end)
        insert.Bind(Stamp(*end));
    else
        insert.BindNull();
    insert.Run();
    SeedRivals(board.Id, id, Stamp(start));
    return id;
}

void LocalOnlineBackend::SeedRivals(const std::string& board, const std::string& period, const std::string& now) {
    // Runs when a period is opened, so the rivals stand on a new board before the player has a
    // score.
    for (const auto& rival : _options.Rivals) {
        if (rival.Board != board) continue;
        // One account per rival name, on every board it appears on.
        unsigned hash = 2166136261u;
        // The same name gives the same four digits at every run. Unsigned arithmetic wraps around,
        // so long names are fine.
        for (unsigned char c : rival.Name) hash = (hash ^ c) * 16777619u;
        const std::string id = "rival-" + rival.Name;
        _db->Prepare("INSERT OR IGNORE INTO accounts(id, name, rival, created) VALUES(?1, ?2, 1, ?3)")
            .Bind(id)
            .Bind(rival.Name + "#" + Discriminator(hash))
            .Bind(now)
            .Run();
        // The time is the period's start. A player who later reaches a rival's exact score
        // therefore ranks below that rival.
        _db->Prepare("INSERT OR IGNORE INTO scores(board, period, player_id, score, updated) VALUES(?1, ?2, ?3, ?4, ?5)")
            .Bind(board)
            .Bind(period)
            .Bind(id)
            .Bind(rival.Score)
            .Bind(now)
            .Run();
    }
}

namespace {
// Rank order: the higher score first; of equal scores, the one reached first.
constexpr const char* kRanked =
    "SELECT s.player_id, a.name, s.score FROM scores s JOIN accounts a ON a.id = s.player_id "
    "WHERE s.board = ?1 AND s.period = ?2 ORDER BY s.score DESC, s.updated ASC, s.player_id ASC";
}  // namespace

LeaderboardScoresPage LocalOnlineBackend::Page(const std::string& board, const std::string& period, int offset, int limit) {
    LeaderboardScoresPage page;
    page.Offset = offset;
    page.Limit = limit;
    // EntryOf uses the same query, so a player's rank there agrees with the page.
    auto q = _db->Prepare(kRanked);
    q.Bind(board).Bind(period);
    int rank = 0;
    while (q.Step()) {
        // Ranks count from 0, and offset 10 with limit 5 keeps ranks 10 to 14. The loop still
        // reads the other rows, because Total is the size of the whole board. An offset past the
        // end gives an empty page.
        if (rank >= offset && rank < offset + limit) page.Results.push_back({q.Text(0), q.Text(1), rank, q.Double(2)});
        ++rank;
    }
    page.Total = rank;
    return page;
}

std::optional<LeaderboardEntry> LocalOnlineBackend::EntryOf(const std::string& board, const std::string& period,
                                                             const std::string& player) {
    auto q = _db->Prepare(kRanked);
    q.Bind(board).Bind(period);
    // Counts the rows before the player, so the cost grows with the rank.
    for (int rank = 0; q.Step(); ++rank)
        if (q.Text(0) == player) return LeaderboardEntry{q.Text(0), q.Text(1), rank, q.Double(2)};
    return std::nullopt;
}

Task<LeaderboardEntry> LocalOnlineBackend::AddPlayerScoreAsync(std::string leaderboardId, double score) {
    return Answer<LeaderboardEntry>("AddPlayerScore", [this, leaderboardId, score] {
        RequireSignedIn(true);
        const auto& board = RequireBoard(leaderboardId);
        // SQLite would store NaN as NULL, and infinity would stay unbeatable under the rule that
        // only a higher score replaces the old one.
        if (!std::isfinite(score))
            throw LeaderboardException(LeaderboardExceptionReason::InvalidArgument, "a score must be a finite number");
        const std::string period = CurrentPeriod(board);
        // Keeps the best score of the period. After 120, a 100 or another 120 changes neither the
        // score nor its time, so the player keeps the earlier place among equals.
        _db->Prepare(
               "INSERT INTO scores(board, period, player_id, score, updated) VALUES(?1, ?2, ?3, ?4, ?5) "
               "ON CONFLICT(board, period, player_id) DO UPDATE SET score = excluded.score, updated = excluded.updated "
               "WHERE excluded.score > scores.score")
            .Bind(leaderboardId)
            .Bind(period)
            .Bind(_playerId)
            .Bind(score)
            .Bind(Stamp(eng::Clock::Now()))
            .Run();
        // Answers with the kept score and its rank, which may be higher than the score just sent.
        return *EntryOf(leaderboardId, period, _playerId);
    });
}

Task<std::optional<LeaderboardEntry>> LocalOnlineBackend::GetPlayerScoreAsync(std::string leaderboardId) {
    return Answer<std::optional<LeaderboardEntry>>("GetPlayerScore", [this, leaderboardId] {
        RequireSignedIn(true);
        const std::string period = CurrentPeriod(RequireBoard(leaderboardId));
        // Empty when the player has no score in the current period, even if an earlier one has.
        return EntryOf(leaderboardId, period, _playerId);
    });
}

Task<LeaderboardScoresPage> LocalOnlineBackend::GetScoresAsync(std::string leaderboardId, int offset, int limit) {
    return Answer<LeaderboardScoresPage>("GetScores", [this, leaderboardId, offset, limit] {
        RequireSignedIn(true);
        if (offset < 0 || limit < 1 || limit > kMaxPageLimit)
            throw LeaderboardException(LeaderboardExceptionReason::InvalidArgument,
                                       fmt::format("a page takes an offset from 0 and a limit of 1 to {}", kMaxPageLimit));
        const std::string period = CurrentPeriod(RequireBoard(leaderboardId));
        return Page(leaderboardId, period, offset, limit);
    });
}

Task<LeaderboardVersions> LocalOnlineBackend::GetVersionsAsync(std::string leaderboardId) {
    return Answer<LeaderboardVersions>("GetVersions", [this, leaderboardId] {
        RequireSignedIn(true);
        // Comes before the query below, so a period that has just ended is already in the archived
        // list.
        const std::string current = CurrentPeriod(RequireBoard(leaderboardId));
        LeaderboardVersions versions;
        auto q = _db->Prepare("SELECT id, starts, ends FROM periods WHERE board = ?1 AND archived = 1 ORDER BY ends DESC");
        q.Bind(leaderboardId);
        while (q.Step()) versions.Results.push_back({q.Text(0), ReadStamp(q.Text(1)), ReadStamp(q.Text(2))});
        auto next = _db->Prepare("SELECT ends FROM periods WHERE board = ?1 AND id = ?2");
        next.Bind(leaderboardId).Bind(current);
        // A period without end reports the latest possible date as its next reset.
        versions.NextReset = next.Step() && !next.IsNull(0) ? ReadStamp(next.Text(0)) : eng::DateTime::MaxValue();
        return versions;
    });
}

Task<LeaderboardScoresPage> LocalOnlineBackend::GetVersionScoresAsync(std::string leaderboardId, std::string versionId) {
    return Answer<LeaderboardScoresPage>("GetVersionScores", [this, leaderboardId, versionId] {
        RequireSignedIn(true);
        // The id is not needed. The call rejects an unknown board and archives an ended period, so
        // its version can be found right away.
        CurrentPeriod(RequireBoard(leaderboardId));
        auto q = _db->Prepare("SELECT 1 FROM periods WHERE board = ?1 AND id = ?2 AND archived = 1");
        q.Bind(leaderboardId).Bind(versionId);
        if (!q.Step())
            throw LeaderboardException(LeaderboardExceptionReason::VersionNotFound,
                                       "no archived version '" + versionId + "' of " + leaderboardId);
        return Page(leaderboardId, versionId, 0, _options.DefaultVersionPageLimit);
    });
}

// ---- remote configuration

void LocalOnlineBackend::FetchConfigs() {
    // Needs started services but no signed-in player. There is no task for the caller; the answer
    // comes as a notice.
    Task<RemoteConfigResponse> fetch = Answer<RemoteConfigResponse>("FetchConfigs", [this] {
        if (_state != ServicesInitializationState::Initialized || !_db)
            throw RequestFailedException(BackendErrorCode::kServiceUnavailable, "the online services have not started");
        RemoteConfigResponse response;
        response.RequestOrigin = ConfigOrigin::Remote;
        auto q = _db->Prepare("SELECT key, value FROM remote_config");
        while (q.Step()) response.Values[q.Text(0)] = q.Text(1);
        return response;
    });
    std::weak_ptr<bool> alive = _alive;
    fetch.OnCompleted([this, alive, fetch] {
        // The task can complete after the backend is destroyed, when neither this nor its notice
        // may be used.
        if (alive.expired()) return;
        if (fetch.IsFaulted()) {
            try {
                // Result rethrows the failure, which makes it available to DescribeFailure. A
                // failed fetch is logged and raises no notice.
                fetch.Result();
            } catch (...) {
                eng::Log::Warning("The remote configuration fetch failed: " + DescribeFailure(std::current_exception()));
            }
            return;
        }
        ConfigFetchCompleted.Raise(fetch.Result());
    });
}

}  // namespace Korvane
