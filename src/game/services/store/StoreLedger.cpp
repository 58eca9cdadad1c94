/*
 * Stores purchases in one SQLite table and moves each row through its states. Open tries the given
 * file, then a fresh file after moving the old one aside, then a database in memory; TryOpen does
 * each attempt and leaves no handle behind when it fails. The other methods share that handle and
 * return false or an empty result when there is none. Statements are locals of the method that
 * runs them, so they are finalized before Close can run.
 */
#include "game/services/store/StoreLedger.h"

#include <sqlite3.h>

#include <cstdio>
#include <system_error>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

namespace Korvane {
namespace {

namespace fs = std::filesystem;

// The state words must match StateName and ParseState. IF NOT EXISTS leaves an existing table as
// it is, so a change here does not reach books already on disk.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS purchases ("
    " transaction_id TEXT PRIMARY KEY NOT NULL,"
    " product_id TEXT NOT NULL,"
    " state TEXT NOT NULL CHECK (state IN ('pending', 'granted', 'finished')),"
    " created_at TEXT NOT NULL,"
    " updated_at TEXT NOT NULL)";

// A prepared statement that finalizes itself.
class Statement {
public:
    // If the SQL cannot be prepared, SQLite leaves the pointer null: Ok() is then false, and
    // finalizing null does nothing.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &_st, nullptr); }
    ~Statement() { sqlite3_finalize(_st); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Ok() const { return _st != nullptr; }
    void Bind(int index, std::string_view text) {
        // SQLITE_TRANSIENT makes SQLite copy the text at once. Callers bind temporaries such as
        // Now(), which are gone before Step runs.
        sqlite3_bind_text(_st, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
    }
    int Step() { return sqlite3_step(_st); }
    // Columns count from 0, while Bind counts from 1. The text is copied because SQLite's pointer
    // does not outlive the next step, and SQL NULL becomes an empty string.
    std::string Column(int index) const {
        const unsigned char* text = sqlite3_column_text(_st, index);
        return text ? reinterpret_cast<const char*>(text) : "";
    }

private:
    sqlite3_stmt* _st = nullptr;
};

std::optional<StoreLedger::State> ParseState(std::string_view name) {
    if (name == "pending") return StoreLedger::State::Pending;
    if (name == "granted") return StoreLedger::State::Granted;
    if (name == "finished") return StoreLedger::State::Finished;
    return std::nullopt;
}

std::string AsideName(const fs::path& path) {
    const eng::DateTime now = eng::Clock::UtcNow();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour, now.minute,
                  now.second);
    const std::string base = path.string() + ".corrupt-" + stamp;
    std::string name = base;
    std::error_code ec;
    // The stamp is exact to the second, so a second file set aside within the same second gets
    // "-2", the next "-3".
    for (int n = 2; fs::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
    return name;
}

std::string Now() { return eng::Clock::UtcNow().ToIso8601(); }

}  // namespace

StoreLedger::~StoreLedger() { Close(); }

const char* StoreLedger::StateName(State state) {
    switch (state) {
        case State::Pending: return "pending";
        case State::Granted: return "granted";
        case State::Finished: return "finished";
    }
    return "pending";
}

// Can be called repeatedly: the owner may close the book and the destructor then finds a null
// handle.
void StoreLedger::Close() {
    if (_db) sqlite3_close(_db);
    _db = nullptr;
    _persistent = false;
}

bool StoreLedger::Exec(const char* sql, std::string& reason) {
    char* message = nullptr;
    const int rc = sqlite3_exec(_db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        // SQLite allocates the message, so it is copied before being freed. It can be null, in
        // which case the text for the result code is used.
        reason = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool StoreLedger::TryOpen(const fs::path& path, std::string& reason) {
    Close();
    const std::string name = path.empty() ? ":memory:" : path.string();
    if (sqlite3_open_v2(name.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the error text and has to be
        // closed.
        reason = _db ? sqlite3_errmsg(_db) : "cannot open";
        Close();
        return false;
    }
    // Waits up to 200 ms for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(_db, 200);
    // Opening alone does not read the file, so one that is no database fails only at these
    // statements. The count makes SQLite read the purchases, so unreadable data can show up here
    // instead of at the first sale. FULL syncs each commit to disk before it returns.
    if (!Exec("PRAGMA journal_mode=WAL", reason) || !Exec("PRAGMA synchronous=FULL", reason) ||
        !Exec(kSchema, reason) || !Exec("SELECT count(*) FROM purchases", reason)) {
        Close();
        return false;
    }
    _persistent = !path.empty();
    return true;
}

void StoreLedger::Open(const fs::path& path) {
    _path = path;
    std::string reason;
    if (TryOpen(path, reason)) return;
    if (!path.empty()) {
        std::error_code ec;
        const bool exists = fs::exists(path, ec);
        if (exists) {
            const std::string aside = AsideName(path);
            fs::rename(path, aside, ec);
            // The write-ahead files belong to the old database and must move with it, or SQLite
            // could pair them with the new file. Their errors go to a separate code, so ec still
            // tells whether the main file moved.
            for (const char* suffix : {"-wal", "-shm"}) {
                std::error_code ignored;
                const fs::path companion = path.string() + suffix;
                if (fs::exists(companion, ignored)) fs::rename(companion, aside + suffix, ignored);
            }
            std::string again;
            if (!ec && TryOpen(path, again)) {
                eng::Log::Warning("The store's purchase book " + path.string() + " could not be read (" + reason +
                                  "); it was moved to " + aside + " and a new one was started");
                return;
            }
        }
    }
    // Reached when the file could neither be opened nor replaced. Purchases still work, but are
    // lost when the book closes.
    std::string memoryReason;
    TryOpen({}, memoryReason);
    eng::Log::Warning("The store's purchase book " + path.string() + " cannot be used (" + reason +
                      "); this session's purchases are kept in memory only");
}

bool StoreLedger::Add(std::string_view transactionID, std::string_view productID) {
    if (!_db) return false;
    // ?3 is used twice, so both times start equal. A transaction identifier already in the book
    // breaks the primary key and gives false.
    Statement st(_db,
                 "INSERT INTO purchases(transaction_id, product_id, state, created_at, updated_at)"
                 " VALUES(?1, ?2, 'pending', ?3, ?3)");
    if (st.Ok()) {
        st.Bind(1, transactionID);
        st.Bind(2, productID);
        st.Bind(3, Now());
        if (st.Step() == SQLITE_DONE) return true;
    }
    eng::Log::Warning("The store's purchase book could not record a purchase: " + std::string(sqlite3_errmsg(_db)));
    return false;
}

bool StoreLedger::SetState(std::string_view transactionID, State state) {
    if (!_db) return false;
    Statement st(_db, "UPDATE purchases SET state = ?2, updated_at = ?3 WHERE transaction_id = ?1");
    if (st.Ok()) {
        st.Bind(1, transactionID);
        st.Bind(2, StateName(state));
        st.Bind(3, Now());
        // An UPDATE that matches no row also ends in SQLITE_DONE, so the change count is what
        // reveals an unknown transaction.
        if (st.Step() == SQLITE_DONE && sqlite3_changes(_db) == 1) return true;
    }
    eng::Log::Warning("The store's purchase book could not mark " + std::string(transactionID) + " " +
                      StateName(state) + ": " + std::string(sqlite3_errmsg(_db)));
    return false;
}

std::string StoreLedger::NextTransactionID() const {
    long long next = 1;
    if (_db) {
        // With rowids 1 to 3 this gives 4, hence "local-4"; in an empty table max is NULL and
        // coalesce leads to 1. The loop below moves on if that name is taken. Nothing is reserved:
        // until Add succeeds, the next call returns the same identifier.
        Statement st(_db, "SELECT coalesce(max(rowid), 0) + 1 FROM purchases");
        if (st.Ok() && st.Step() == SQLITE_ROW) next = std::stoll(st.Column(0));
    }
    std::string id = "local-" + std::to_string(next);
    while (Find(id)) id = "local-" + std::to_string(++next);
    return id;
}

std::optional<StoreLedger::Entry> StoreLedger::Find(std::string_view transactionID) const {
    if (!_db) return std::nullopt;
    Statement st(_db, "SELECT transaction_id, product_id, state FROM purchases WHERE transaction_id = ?1");
    if (!st.Ok()) return std::nullopt;
    st.Bind(1, transactionID);
    if (st.Step() != SQLITE_ROW) return std::nullopt;
    // A state word that ParseState does not know makes the row count as not found; Entries skips
    // such rows too.
    auto state = ParseState(st.Column(2));
    if (!state) return std::nullopt;
    return Entry{st.Column(0), st.Column(1), *state};
}

std::vector<StoreLedger::Entry> StoreLedger::Entries() const {
    std::vector<Entry> out;
    if (!_db) return out;
    // Rowid order is the order of insertion, so Initialize delivers the pending purchases in the
    // order they were made.
    Statement st(_db, "SELECT transaction_id, product_id, state FROM purchases ORDER BY rowid");
    if (!st.Ok()) return out;
    while (st.Step() == SQLITE_ROW)
        if (auto state = ParseState(st.Column(2))) out.push_back({st.Column(0), st.Column(1), *state});
    return out;
}

}  // namespace Korvane
