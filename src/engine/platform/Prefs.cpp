/*
 * Keeps preferences in a hash map that answers all reads, and saves the changes to a SQLite table
 * in batches. A setter changes the map and marks the key dirty; Commit writes the marked keys in
 * one transaction and drops the marks when it succeeds. Open reads the table into the map, and
 * sorts a file it cannot use into one that is left alone or one that is moved aside and replaced.
 * Without a database the same calls work in memory. Nothing here locks, so calls on one store must
 * not overlap between threads.
 */
#include "engine/platform/Prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Stored in the `type` column.
enum ValueType : int { kInt = 0, kFloat = 1, kString = 2 };
// Must match the user_version that TryOpen stamps on a new table: a store stamped higher than this
// is refused as newer at its next opening.
constexpr int kSchemaVersion = 1;

using Value = std::variant<int, float, std::string>;

// With the transparent equal_to this lets find() take a string_view, so a lookup builds no
// temporary string.
struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

// Decides whether Set has anything to save. Values of different types differ even when the numbers
// agree, so int 1 over float 1.0 is a change. NaN counts as equal to NaN, or setting it again
// would mark the key dirty every time.
bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        return *fa == fb || (std::isnan(*fa) && std::isnan(fb));
    }
    return a == b;
}

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

// Decides what Open does with the file: Damaged moves it aside and starts afresh, the other
// failures leave it where it is.
enum class Failure { None, Locked, Damaged, Unusable, Newer };

Failure Classify(int rc) {
    // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff is 5, SQLITE_BUSY.
    switch (rc & 0xff) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE: return Failure::None;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return Failure::Locked;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT: return Failure::Damaged;
        default: return Failure::Unusable;
    }
}

// What went wrong while opening, with the words for the warning.
struct OpenProblem {
    Failure failure = Failure::None;
    std::string reason;
};

// Owns one prepared statement and finalizes it exactly once, hence no copying. Reset gives the
// statement up entirely; rewinding it for another run is the job of Impl::Step.
class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { Reset(); }
    int Prepare(sqlite3* db, const char* sql) {
        Reset();
        return sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr);
    }
    void Reset() {
        if (_stmt != nullptr) sqlite3_finalize(_stmt);
        _stmt = nullptr;
    }
    sqlite3_stmt* Get() const { return _stmt; }

private:
    sqlite3_stmt* _stmt = nullptr;
};

// The first column of the first row of a one-row query, as text ("" when none).
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    Statement st;
    int rc = st.Prepare(db, sql);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(st.Get());
    out.clear();
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(st.Get(), 0);
        // Copied now, because the text belongs to the statement, which is finalized on return.
        if (text != nullptr) out = reinterpret_cast<const char*>(text);
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// An empty file is an empty database; anything else must start with SQLite's header.
bool LooksLikeDatabase(const fs::path& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec || size == 0) return true;  // let SQLite say what is wrong with it
    static constexpr char kHeader[16] = "SQLite format 3";  // with its closing zero
    char header[16] = {};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    // A false here would get the file moved aside as damaged. An unreadable file is left to
    // sqlite3_open_v2, which reports the actual error.
    if (f == nullptr) return true;
    const size_t got = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
    return got == sizeof header && std::equal(header, header + 16, kHeader);
}

// Picks a free name beside the file: "p.db" becomes "p.db.corrupt-" plus a UTC stamp to the
// second, then the same with "-2", "-3" and so on while the name is taken.
std::string AsideName(const fs::path& path) {
    const DateTime now = Clock::UtcNow();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    const std::string base = path.string() + ".corrupt-" + stamp;
    std::string name = base;
    std::error_code ec;
    // The "-wal" name must be free too, since MoveAside gives the companions this name plus their
    // suffix and a rename can replace what is already there.
    for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n) name = base + "-" + std::to_string(n);
    return name;
}

}  // namespace

// A key in `dirty` that is missing from `values` stands for a delete; WritePending tells the two
// cases apart by that lookup, so the map has to be changed before or together with the mark.
struct PrefsStore::Impl {
    ValueMap values;
    KeySet dirty;  // keys set or deleted since the last commit
    // Nodes of committed dirty keys, reused for the next ones: a store that saves the same
    // few keys every frame allocates nothing once it has saved them.
    std::vector<KeySet::node_type> spareKeys;
    void ClearDirty() {
        while (!dirty.empty() && spareKeys.size() < 64) spareKeys.push_back(dirty.extract(dirty.begin()));
        // Frees what exceeds the cap of 64: with 100 dirty keys and no spares yet, 64 nodes are
        // kept and 36 are freed here.
        dirty.clear();
    }
    // The next commit empties the table before it writes the dirty keys, so keys set after
    // DeleteAll survive.
    bool clearAll = false;

    fs::path path;
    // Null means memory only: before Open, after Close and after an Open that failed.
    sqlite3* db = nullptr;
    // Compiled once per opened database and run again for each commit; they belong to `db` and are
    // finalized before it closes.
    Statement begin, commit, rollback, upsert, erase, eraseAll;
    // Applies while opening and to the last commit in Close; in between the timeout is 0.
    int lockWaitMs = 200;
    // Limits a run of failed commits to one warning, and lets the first success after it be
    // reported.
    bool commitFailing = false;
    std::string refusal;  // why Open refused the file (a newer version's store)

    bool Pending() const { return clearAll || !dirty.empty(); }

    // Room of a dirty key's own string, which the ordinary keys fit: a node reused for
    // another key takes it without growing.
    static constexpr std::size_t kKeyRoom = 47;

    void Touch(std::string_view key) {
        if (dirty.find(key) != dirty.end()) return;
        if (spareKeys.empty()) {
            std::string spelled;
            spelled.reserve(std::max(key.size(), kKeyRoom));
            spelled.assign(key);
            // The move hands over the reserved buffer, so the node keeps its room when it is
            // reused.
            dirty.insert(std::move(spelled));
            return;
        }
        KeySet::node_type node = std::move(spareKeys.back());
        spareKeys.pop_back();
        // The key can be changed only because the node is outside the set; the insert below hashes
        // the new spelling.
        node.value().assign(key);
        dirty.insert(std::move(node));
    }

    void Set(std::string_view key, Value value) {
        auto it = values.find(key);
        if (it != values.end()) {
            // An unchanged value leaves no mark, so setting the same thing every frame gives
            // Commit nothing to write.
            if (SameValue(it->second, value)) return;
            it->second = std::move(value);
        } else {
            values.emplace(std::string(key), std::move(value));
        }
        Touch(key);
    }

    // Null both for a missing key and for one of another type, so GetInt on a key stored as a
    // float returns the caller's default.
    template <class T>
    const T* Find(std::string_view key) const {
        auto it = values.find(key);
        return it == values.end() ? nullptr : std::get_if<T>(&it->second);
    }

    // Leaves `values` alone: after Close the getters still answer from memory. Also fits a
    // half-opened database, where some statements were not prepared yet.
    void CloseDb() {
        begin.Reset();
        commit.Reset();
        rollback.Reset();
        upsert.Reset();
        erase.Reset();
        eraseAll.Reset();
        if (db != nullptr) sqlite3_close_v2(db);
        db = nullptr;
    }

    // Opens and checks the file and reads every row into `values`. Nothing in the file is
    // changed before it is known to be ours: a foreign file is moved aside exactly as it
    // was, and a newer version's store is left as it is.
    OpenProblem TryOpen(bool& created) {
        // Tells Open whether to report Created or Loaded. An existing file of zero bytes counts as
        // Loaded, though it gets its table below like a new one.
        created = !fs::exists(path);
        // Check the header first: SQLite would reset a WAL file that lies next to a file
        // it cannot read, and what is moved aside should be exactly what was there.
        if (!created && !LooksLikeDatabase(path)) return {Failure::Damaged, "it is not a database file"};
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // SQLite usually hands back a handle even when opening fails; Problem reads the message
        // from it and Open then releases it through CloseDb.
        if (rc != SQLITE_OK) return Problem(rc);
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, lockWaitMs);
        // SQLite falls back to read-only access when the file is write-protected and still reports
        // success, so this has to be asked separately.
        if (sqlite3_db_readonly(db, "main") == 1) return {Failure::Unusable, "the file cannot be written"};

        std::string text;
        // The check answers with a single row "ok" or with rows describing errors; the first row
        // is enough to tell.
        if ((rc = QueryText(db, "PRAGMA integrity_check", text)) != SQLITE_OK) return Problem(rc);
        if (text != "ok") return {Failure::Damaged, "it fails the integrity check"};
        bool empty = false;
        OpenProblem schema = CheckSchema(empty);
        if (schema.failure != Failure::None) return schema;

        // Ours (or empty): from here on the file may change.
        if (empty) {
            rc = sqlite3_exec(db,
                              "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                              "PRAGMA user_version=1;",
                              nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) return Problem(rc);
        }
        if ((rc = QueryText(db, "PRAGMA journal_mode=WAL", text)) != SQLITE_OK) return Problem(rc);
        if (text != "wal") return {Failure::Unusable, "it cannot be switched to WAL mode"};
        // In WAL mode this skips the disk sync at each commit: a power cut can lose the latest
        // commits but does not corrupt the file.
        if ((rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
            return Problem(rc);
        OpenProblem loaded = Load();
        // The frames' commits never wait for another program's lock: a locked store would
        // otherwise hold up every frame. A commit that meets a lock is tried again later.
        sqlite3_busy_timeout(db, 0);
        return loaded;
    }

    // The message is that of the latest call on the connection, so call this before using `db`
    // again.
    OpenProblem Problem(int rc) const {
        const char* message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        return {Classify(rc), message};
    }

    // Reads the schema without changing anything. `empty`: a database without any table.
    OpenProblem CheckSchema(bool& empty) {
        empty = false;
        Statement st;
        // Yields no rows, rather than an error, when the table does not exist. `pk` is the
        // column's position in the primary key counted from 1, or 0 outside it.
        int rc = st.Prepare(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid");
        if (rc != SQLITE_OK) return Problem(rc);
        std::vector<std::pair<std::string, int>> columns;
        while ((rc = sqlite3_step(st.Get())) == SQLITE_ROW)
            columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st.Get(), 0)),
                                 sqlite3_column_int(st.Get(), 1));
        if (rc != SQLITE_DONE) return Problem(rc);

        if (columns.empty()) {
            std::string tables;
            // Counts indexes, views and triggers as well as tables. Any of them means the database
            // belongs to something else, and no table is added to it.
            if ((rc = QueryText(db, "SELECT count(*) FROM sqlite_schema", tables)) != SQLITE_OK) return Problem(rc);
            if (tables != "0") return {Failure::Damaged, "it holds other tables than a preference store"};
            empty = true;
            return {};
        }
        std::string version;
        if ((rc = QueryText(db, "PRAGMA user_version", version)) != SQLITE_OK) return Problem(rc);
        // A later version of the game may have changed the table: its version number says
        // so before the columns are looked at.
        const long long number = std::stoll(version);  // SQLite's user_version: a 32-bit integer
        if (number > kSchemaVersion)
            return {Failure::Newer, "it was written by a newer version of the game (store version " + version +
                                        ", this version reads up to " + std::to_string(kSchemaVersion) + ")"};
        // The order matters as well as the names, since `cid` sorts the columns as they were
        // declared. With these columns, versions 0 and 1 both pass.
        const bool expected = columns.size() == 3 && columns[0] == std::pair<std::string, int>("key", 1) &&
                              columns[1].first == "type" && columns[2].first == "value";
        if (!expected) return {Failure::Damaged, "its table has the wrong columns"};
        if (number < 0) return {Failure::Damaged, "it has an unknown store version (" + version + ")"};
        return {};
    }

    // Expects an empty `values`. It fills the map directly instead of through Set, so loaded keys
    // are not marked dirty. A failure midway leaves the rows read so far, which Open clears.
    OpenProblem Load() {
        Statement st;
        int rc = st.Prepare(db, "SELECT key, type, value FROM prefs");
        if (rc != SQLITE_OK) return Problem(rc);
        int skipped = 0;
        while ((rc = sqlite3_step(st.Get())) == SQLITE_ROW) {
            sqlite3_stmt* row = st.Get();
            const char* key = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
            if (key == nullptr) {
                ++skipped;
                continue;
            }
            // The byte count keeps keys with embedded zeros whole; stopping at the first zero
            // would cut them short.
            std::string name(key, size_t(sqlite3_column_bytes(row, 0)));
            switch (sqlite3_column_int(row, 1)) {
                case kInt: {
                    // Read as 64 bits so the range check sees the real number: 3000000000 is
                    // skipped here, while a 32-bit read would turn it into -1294967296.
                    const sqlite3_int64 v = sqlite3_column_int64(row, 2);
                    if (sqlite3_column_type(row, 2) != SQLITE_INTEGER || v < std::numeric_limits<int>::min() ||
                        v > std::numeric_limits<int>::max()) {
                        ++skipped;
                        break;
                    }
                    values.emplace(std::move(name), int(v));
                    break;
                }
                case kFloat: {
                    // SQLite keeps NaN as NULL.
                    const bool isNull = sqlite3_column_type(row, 2) == SQLITE_NULL;
                    values.emplace(std::move(name), isNull ? std::numeric_limits<float>::quiet_NaN()
                                                           : float(sqlite3_column_double(row, 2)));
                    break;
                }
                case kString: {
                    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
                    // A NULL has no text and a byte count of 0, so it loads as an empty string.
                    values.emplace(std::move(name),
                                   std::string(text != nullptr ? text : "", size_t(sqlite3_column_bytes(row, 2))));
                    break;
                }
                default: ++skipped;
            }
        }
        if (rc != SQLITE_DONE) return Problem(rc);
        // Skipped keys are not marked dirty, so the next commit does not touch their rows.
        if (skipped > 0)
            Log::Warning("prefs: " + Quoted(path) + " has " + std::to_string(skipped) +
                         " unreadable entries; they are left as they are and read as missing");
        return PrepareStatements();
    }

    // The parameter numbers must agree with the binds in WritePending. BEGIN IMMEDIATE asks for
    // the write lock at once, so another writer shows up before any row is changed. The upsert
    // replaces a row because `key` is the primary key.
    OpenProblem PrepareStatements() {
        const std::pair<Statement*, const char*> statements[] = {
            {&begin, "BEGIN IMMEDIATE"},
            {&commit, "COMMIT"},
            {&rollback, "ROLLBACK"},
            {&upsert, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"},
            {&erase, "DELETE FROM prefs WHERE key = ?1"},
            {&eraseAll, "DELETE FROM prefs"},
        };
        for (const auto& [statement, sql] : statements) {
            const int rc = statement->Prepare(db, sql);
            if (rc != SQLITE_OK) return Problem(rc);
        }
        return {};
    }

    // Moves the file and its WAL companions aside. False with a reason when it cannot.
    bool MoveAside(std::string& aside, std::string& reason) {
        // The database must be closed by now; Open calls CloseDb first.
        aside = AsideName(path);
        std::error_code ec;
        // The main file goes first: if it cannot be moved, its companions stay beside it and
        // nothing has changed.
        fs::rename(path, aside, ec);
        if (ec) {
            reason = ec.message();
            return false;
        }
        // SQLite finds a WAL by the database's name plus "-wal", so the companions take the new
        // name too and the moved file keeps its latest commits.
        for (const char* suffix : {"-wal", "-shm"}) {
            const fs::path companion = path.string() + suffix;
            if (fs::exists(companion, ec)) fs::rename(companion, aside + suffix, ec);
            // A leftover WAL must not meet the fresh file: remove it if it cannot be moved.
            if (ec) fs::remove(companion, ec);
        }
        return true;
    }

    // Runs a statement that returns no rows, so success is SQLITE_DONE. The reset makes it ready
    // for the next run, and the code is taken before it.
    int Step(const Statement& st) {
        const int rc = sqlite3_step(st.Get());
        sqlite3_reset(st.Get());
        return rc;
    }

    // Returns SQLITE_DONE once everything is committed. Any other code may leave the transaction
    // open, which Commit then rolls back.
    int WritePending() {
        int rc = Step(begin);
        if (rc != SQLITE_DONE) return rc;
        // Before the keys, not after: DeleteAll followed by SetInt("a", 1) must leave the one row
        // "a".
        if (clearAll && (rc = Step(eraseAll)) != SQLITE_DONE) return rc;
        for (const std::string& key : dirty) {
            auto it = values.find(key);
            if (it == values.end()) {
                // SQLITE_STATIC makes no copy. The key stays put in `dirty` until the statement
                // has run, and clearing the bindings afterwards leaves no pointer behind.
                sqlite3_bind_text(erase.Get(), 1, key.data(), int(key.size()), SQLITE_STATIC);
                rc = Step(erase);
                sqlite3_clear_bindings(erase.Get());
            } else {
                sqlite3_stmt* st = upsert.Get();
                sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_STATIC);
                if (const int* i = std::get_if<int>(&it->second)) {
                    sqlite3_bind_int(st, 2, kInt);
                    sqlite3_bind_int64(st, 3, *i);
                } else if (const float* f = std::get_if<float>(&it->second)) {
                    sqlite3_bind_int(st, 2, kFloat);
                    // Each finite float fits a double exactly, so the cast back in Load returns
                    // the same value.
                    sqlite3_bind_double(st, 3, double(*f));
                } else {
                    const std::string& s = std::get<std::string>(it->second);
                    sqlite3_bind_int(st, 2, kString);
                    sqlite3_bind_text(st, 3, s.data(), int(s.size()), SQLITE_STATIC);
                }
                rc = Step(upsert);
                sqlite3_clear_bindings(st);
            }
            if (rc != SQLITE_DONE) return rc;
        }
        // This can fail as well; the changes then count as unsaved.
        return Step(commit);
    }
};

PrefsStore::PrefsStore() : _impl(std::make_unique<Impl>()) {}

// Saves pending changes, as Close commits before it lets go of the file.
PrefsStore::~PrefsStore() { Close(); }

PrefsOpenResult PrefsStore::Open(const std::filesystem::path& path) {
    // Comes first so that changes to the previous store are written to the previous file, before
    // the map and the path are replaced.
    Close();
    Impl& s = *_impl;
    s.values.clear();
    s.ClearDirty();
    s.clearAll = false;
    s.commitFailing = false;
    s.refusal.clear();
    s.path = path;

    bool created = false;
    OpenProblem problem = s.TryOpen(created);
    if (problem.failure == Failure::None) return created ? PrefsOpenResult::Created : PrefsOpenResult::Loaded;

    // Releases the file before it may be renamed, and with the next line drops whatever a broken
    // load had read.
    s.CloseDb();
    s.values.clear();
    const std::string file = Quoted(path);
    switch (problem.failure) {
        case Failure::Newer:
            // Not damaged: a newer game can read it. It stays exactly as it is.
            s.refusal = problem.reason;
            return PrefsOpenResult::Newer;
        case Failure::Locked:
            Log::Warning("prefs: " + file + " is in use by another program (" + problem.reason +
                         "); it is left alone and this session's settings and progress will not be saved");
            return PrefsOpenResult::Unavailable;
        case Failure::Unusable:
        // None has returned above; it is listed so that the switch covers each Failure.
        case Failure::None:
            Log::Warning("prefs: cannot use " + file + " (" + problem.reason +
                         "); it is left alone and this session's settings and progress will not be saved");
            return PrefsOpenResult::Unavailable;
        case Failure::Damaged: break;
    }

    std::string aside, reason;
    if (!s.MoveAside(aside, reason)) {
        Log::Warning("prefs: " + file + " is damaged (" + problem.reason + ") and could not be moved aside (" +
                     reason + "); this session's settings and progress will not be saved");
        return PrefsOpenResult::Unavailable;
    }
    // The path is free now, so this takes the new-file route. The caller still gets Recovered,
    // since old settings were set aside.
    OpenProblem fresh = s.TryOpen(created);
    if (fresh.failure != Failure::None) {
        s.CloseDb();
        s.values.clear();
        Log::Warning("prefs: " + file + " was damaged (" + problem.reason + ") and moved to \"" + aside +
                     "\", but a fresh store cannot be made (" + fresh.reason +
                     "); this session's settings and progress will not be saved");
        return PrefsOpenResult::Unavailable;
    }
    Log::Warning("prefs: " + file + " is damaged (" + problem.reason + "); moved it to \"" + aside +
                 "\" and started a fresh store");
    return PrefsOpenResult::Recovered;
}

// Close first saves what an open file still has pending; after that `db` is null and the store
// starts empty.
void PrefsStore::OpenInMemory() {
    Close();
    _impl->values.clear();
    _impl->ClearDirty();
    _impl->clearAll = false;
    _impl->path.clear();
}

bool PrefsStore::Commit() {
    Impl& s = *_impl;
    if (!s.Pending()) return true;
    // Nothing to write to: the values stay in the map, and dropping the marks keeps them from
    // piling up.
    if (s.db == nullptr) {
        s.ClearDirty();
        s.clearAll = false;
        return true;
    }
    const int rc = s.WritePending();
    if (rc != SQLITE_DONE) {
        // Copied before the rollback, which would replace the connection's message.
        const std::string reason = sqlite3_errmsg(s.db);
        // Autocommit is off only inside a transaction. If BEGIN itself failed, or SQLite already
        // rolled back, there is nothing to undo.
        if (!sqlite3_get_autocommit(s.db)) s.Step(s.rollback);
        if (!s.commitFailing)
            Log::Warning("prefs: could not save to " + Quoted(s.path) + " (" + reason + "); will try again");
        s.commitFailing = true;
        // The marks stay, so the next Commit writes these changes again along with any newer ones.
        return false;
    }
    if (s.commitFailing) Log::Info("prefs: saving to " + Quoted(s.path) + " works again");
    s.commitFailing = false;
    s.ClearDirty();
    s.clearAll = false;
    return true;
}

void PrefsStore::Close() {
    Impl& s = *_impl;
    // A store without a file has nothing to release; its values and marks stay as they are.
    if (s.db == nullptr) return;
    // The last commit may wait for another program's lock: nothing is drawn any more.
    sqlite3_busy_timeout(s.db, s.lockWaitMs);
    if (!Commit()) {
        // DeleteAll counts as one change: after it, two keys set give 3.
        Log::Warning("prefs: " + std::to_string(s.dirty.size() + (s.clearAll ? 1 : 0)) +
                     " changes could not be saved to " + Quoted(s.path) + " before closing and are lost");
        s.ClearDirty();
        s.clearAll = false;
    }
    s.CloseDb();
    s.commitFailing = false;
}

bool PrefsStore::IsPersistent() const { return _impl->db != nullptr; }
const std::filesystem::path& PrefsStore::Path() const { return _impl->path; }
bool PrefsStore::HasPendingChanges() const { return _impl->Pending(); }
const std::string& PrefsStore::Refusal() const { return _impl->refusal; }
// Takes effect at the next Open or Close; an open connection keeps its current timeout.
void PrefsStore::SetLockWaitMilliseconds(int milliseconds) { _impl->lockWaitMs = milliseconds < 0 ? 0 : milliseconds; }

void PrefsStore::SetInt(std::string_view key, int value) { _impl->Set(key, value); }
int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    const int* v = _impl->Find<int>(key);
    return v != nullptr ? *v : defaultValue;
}

void PrefsStore::SetFloat(std::string_view key, float value) { _impl->Set(key, value); }
float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* v = _impl->Find<float>(key);
    return v != nullptr ? *v : defaultValue;
}

void PrefsStore::SetString(std::string_view key, std::string_view value) { _impl->Set(key, std::string(value)); }
std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* v = _impl->Find<std::string>(key);
    return v != nullptr ? *v : std::string(defaultValue);
}

// Stored as an int, so GetInt reads it as 1 or 0 and the file needs no fourth type.
void PrefsStore::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }
// Exactly 1 is true: a missing key, another type or an int such as 2 reads as false.
bool PrefsStore::GetBool(std::string_view key) const { return GetInt(key, 0) == 1; }

bool PrefsStore::HasKey(std::string_view key) const { return _impl->values.find(key) != _impl->values.end(); }

void PrefsStore::DeleteKey(std::string_view key) {
    auto it = _impl->values.find(key);
    // A key that is not in the map leaves no mark, so deleting it twice costs one row delete at
    // most.
    if (it == _impl->values.end()) return;
    _impl->values.erase(it);
    _impl->Touch(key);
}

void PrefsStore::DeleteAll() {
    _impl->values.clear();
    // Earlier marks are covered by emptying the table; keeping them would add a delete for each
    // key.
    _impl->ClearDirty();
    _impl->clearAll = true;
}

PrefsStore& Prefs::Store() {
    // Made on first use and shared by the static Prefs calls; its destructor closes it when the
    // program exits normally.
    static PrefsStore store;
    return store;
}

PrefsOpenResult Prefs::Open(const std::filesystem::path& path) { return Store().Open(path); }
void Prefs::OpenInMemory() { Store().OpenInMemory(); }
bool Prefs::Commit() { return Store().Commit(); }
void Prefs::Close() { Store().Close(); }

}  // namespace eng
