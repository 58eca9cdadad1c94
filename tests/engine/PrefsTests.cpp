/*
 * Exercises a store of typed key-value settings that is read and changed in memory and written to
 * an SQLite file by Commit or Close. Tests prepare the file through the store itself, as raw bytes
 * or over a separate SQLite connection, then open a store on it. They check the result of Open,
 * the values, the warnings and often the exact bytes and names left in the folder. The fixture
 * gives each test its own temporary folder and a fixed clock, because the names of files moved
 * aside contain the time.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "support/TempDir.h"
#include "support/Files.h"

using eng::LogCapture;
using eng::LogLevel;
using eng::PrefsOpenResult;
using eng::PrefsStore;

namespace fs = std::filesystem;

namespace {

class PrefsTest : public ::testing::Test {
protected:
    // With this instant, a damaged prefs.db is moved to a name ending in
    // ".corrupt-20250307-100000", which the tests below spell out in full.
    void SetUp() override { eng::Clock::SetFixed(eng::DateTime::Make(2025, 3, 7, 10, 0, 0), 0); }
    void TearDown() override { eng::Clock::UseSystem(); }

    fs::path DbPath() const { return _dir / "prefs.db"; }

    void WriteFile(const fs::path& path, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before a store opens it.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadFile(const fs::path& path) { return testsupport::ReadFile(path); }
    // Runs SQL on the file through a connection of its own.
    void Sql(const fs::path& path, const char* sql) {
        sqlite3* db = nullptr;
        // ASSERT in a helper returns from the helper only; the calling test goes on after a
        // failure here.
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        // SQLite allocates the error text, so it has to go back through sqlite3_free, which
        // accepts null when there was no error.
        sqlite3_free(error);
        sqlite3_close(db);
    }
    std::vector<std::string> FolderEntries() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(_dir.Path())) names.push_back(entry.path().filename());
        // directory_iterator gives no fixed order, so the names are sorted to make them comparable
        // with a literal list.
        std::sort(names.begin(), names.end());
        return names;
    }

    testsupport::TempDir _dir;
};

TEST_F(PrefsTest, ValuesAreTypedAndTheWrongTypeGivesTheDefault) {
    PrefsStore store;
    store.SetInt("Gold", 1500);
    store.SetFloat("SFX_Volume", 0.75f);
    store.SetString("PlayerName", "Nova");

    EXPECT_EQ(store.GetInt("Gold"), 1500);
    EXPECT_EQ(store.GetFloat("SFX_Volume"), 0.75f);
    EXPECT_EQ(store.GetString("PlayerName"), "Nova");

    // Getters don't convert between types. Gold holds the int 1500, so reading it as a float gives
    // the caller's default -1, just as a missing key would.
    EXPECT_EQ(store.GetFloat("Gold", -1.f), -1.f);
    EXPECT_EQ(store.GetString("Gold", "none"), "none");
    EXPECT_EQ(store.GetInt("SFX_Volume", 7), 7);
    EXPECT_EQ(store.GetInt("PlayerName"), 0);
    EXPECT_EQ(store.GetInt("Missing", 42), 42);
    EXPECT_EQ(store.GetString("Missing", "Player Name"), "Player Name");

    EXPECT_TRUE(store.HasKey("SFX_Volume"));
    // A set replaces the type along with the value: Gold becomes a string, and GetInt falls back
    // to -5.
    store.SetString("Gold", "now a string");
    EXPECT_EQ(store.GetInt("Gold", -5), -5);
    store.DeleteKey("Gold");
    EXPECT_FALSE(store.HasKey("Gold"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("PlayerName"));
    EXPECT_FALSE(store.HasKey("SFX_Volume"));
}

TEST_F(PrefsTest, BooleansAreTrueOnlyForExactlyOne) {
    PrefsStore store;
    store.SetBool("HasReviewed", true);
    EXPECT_EQ(store.GetInt("HasReviewed"), 1);
    EXPECT_TRUE(store.GetBool("HasReviewed"));
    store.SetBool("HasReviewed", false);
    EXPECT_EQ(store.GetInt("HasReviewed"), 0);

    // A bool is stored as the int 1 or 0, and reading compares with exactly 1. Other nonzero ints
    // such as 2 and -1 read as false, unlike a C++ conversion to bool.
    const struct {
        int stored;
        bool reads;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        store.SetInt("Mission_0_Finish", c.stored);
        EXPECT_EQ(store.GetBool("Mission_0_Finish"), c.reads) << c.stored;
    }
    store.SetFloat("AsFloat", 1.f);
    store.SetString("AsString", "1");
    EXPECT_FALSE(store.GetBool("AsFloat"));
    EXPECT_FALSE(store.GetBool("AsString"));
    EXPECT_FALSE(store.GetBool("Missing"));
}

TEST_F(PrefsTest, ValuesSurviveCloseAndOpen) {
    using namespace std::string_literals;
    // The s suffix keeps the bytes after the embedded nul; a plain literal would end the string at
    // "nul". The star takes three UTF-8 bytes, which brings the size to 29. Binding or reading the
    // text as a C string would lose its tail.
    const std::string awkward = "nul\0inside \xE2\x98\x85 'quoted' \"too\""s;
    ASSERT_EQ(awkward.size(), 29u);
    {
        PrefsStore store;
        EXPECT_EQ(store.Open(DbPath()), PrefsOpenResult::Created);
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("Gold", std::numeric_limits<int>::max());
        store.SetInt("Energy", std::numeric_limits<int>::min());
        store.SetFloat("Music_Volume", 0.1f);
        // NaN is a hard case for the file, since SQLite turns a NaN bound as a double into NULL.
        // It also never equals itself, so the check after loading uses isnan.
        store.SetFloat("Odd", std::numeric_limits<float>::quiet_NaN());
        store.SetString("PlayerName", awkward);
        store.SetString("Empty", "");
        store.SetString("", "empty key");
        store.Close();
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("Gold"), std::numeric_limits<int>::max());  // still readable after Close
    }
    PrefsStore store;
    LogCapture log;
    // Loaded, not Created, shows that the file from the first block was found and accepted. The
    // extreme ints and 0.1f must come back exactly, so the comparisons have no tolerance.
    EXPECT_EQ(store.Open(DbPath()), PrefsOpenResult::Loaded);
    EXPECT_EQ(store.GetInt("Gold"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.GetInt("Energy"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.GetFloat("Music_Volume"), 0.1f);
    EXPECT_TRUE(std::isnan(store.GetFloat("Odd")));
    EXPECT_EQ(store.GetString("PlayerName"), awkward);
    EXPECT_TRUE(store.HasKey("Empty"));
    EXPECT_EQ(store.GetString(""), "empty key");
    EXPECT_TRUE(log.Messages(LogLevel::Warning).empty());
}

TEST_F(PrefsTest, DeletesPersist) {
    {
        PrefsStore store;
        store.Open(DbPath());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        // This commit puts b into the file first, so the later delete has to remove a stored row
        // and not just cancel a pending write.
        store.Commit();
        store.DeleteKey("b");
        store.Commit();
    }
    {
        PrefsStore store;
        store.Open(DbPath());
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_TRUE(store.HasKey("c"));
        // Delete everything, then write one key again before the next commit.
        store.DeleteAll();
        // The pending clear must take effect before this write, or d would be wiped along with the
        // old rows. Key a is set and deleted again within the same batch, and must end up absent.
        store.SetInt("d", 4);
        store.SetInt("a", 10);
        store.DeleteKey("a");
    }  // closing commits
    PrefsStore store;
    store.Open(DbPath());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_EQ(store.GetInt("d"), 4);
}

TEST_F(PrefsTest, CommitWritesOnlyWhenSomethingChanged) {
    PrefsStore store;
    store.Open(DbPath());
    EXPECT_FALSE(store.HasPendingChanges());
    store.SetInt("Gold", 5);
    EXPECT_TRUE(store.HasPendingChanges());
    EXPECT_TRUE(store.Commit());
    EXPECT_FALSE(store.HasPendingChanges());

    // Setting an equal value of the same type leaves nothing pending, so code that sets its values
    // every frame doesn't cause a write each time.
    store.SetInt("Gold", 5);            // same value
    store.DeleteKey("NeverThere");      // nothing to delete
    EXPECT_FALSE(store.HasPendingChanges());
    store.SetFloat("Gold", 5.f);        // same number, other type: a change
    EXPECT_TRUE(store.HasPendingChanges());
}

// A "frame" commits; the process then dies without any chance to clean up. The file
// must hold exactly what was committed.
TEST_F(PrefsTest, AKilledProcessKeepsExactlyWhatWasCommitted) {
    const fs::path path = DbPath();
    // The child opens its own store after the fork, because an SQLite connection must not be
    // carried across one.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PrefsStore store;
        store.Open(path);
        store.SetInt("Gold", 300);
        store.SetString("PlayerName", "Nova");
        store.SetFloat("SFX_Volume", 0.5f);
        store.Commit();
        store.SetInt("Gold", 999);  // the frame in progress
        store.SetInt("Energy", 20);
        // SIGKILL can't be caught, so neither the destructor nor Close runs. The 999 and Energy
        // exist only in the child's memory and die with it, while the three committed values must
        // remain.
        raise(SIGKILL);
        _exit(1);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Makes sure the child really died from the signal; a child that exited early would prove
    // nothing about the file.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    LogCapture log;
    PrefsStore store;
    EXPECT_EQ(store.Open(path), PrefsOpenResult::Loaded);
    EXPECT_EQ(store.GetInt("Gold"), 300);
    EXPECT_EQ(store.GetString("PlayerName"), "Nova");
    EXPECT_EQ(store.GetFloat("SFX_Volume"), 0.5f);
    EXPECT_FALSE(store.HasKey("Energy"));
    EXPECT_TRUE(log.Messages(LogLevel::Warning).empty());
}

TEST_F(PrefsTest, AGarbageFileIsMovedAsideWithOneWarning) {
    const std::string garbage = "this is not a database, just some bytes \x01\x02\x03";
    WriteFile(DbPath(), garbage);
    // A leftover log beside the database has to move together with it. If it stayed, it would lie
    // next to the fresh prefs.db under the name SQLite uses for that database's own log.
    WriteFile(DbPath().string() + "-wal", "stale wal");

    LogCapture log;
    PrefsStore store;
    EXPECT_EQ(store.Open(DbPath()), PrefsOpenResult::Recovered);

    const std::string aside = DbPath().string() + ".corrupt-20250307-100000";
    const std::vector<std::string> warnings = log.Messages(LogLevel::Warning);
    // One warning carries both paths, so a reader of the log can tell which file was damaged and
    // where its contents went.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(DbPath().string()), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(aside), std::string::npos) << warnings[0];
    EXPECT_EQ(ReadFile(aside), garbage);
    EXPECT_EQ(ReadFile(aside + "-wal"), "stale wal");

    // The fresh store is empty and works.
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_FALSE(store.HasKey("Gold"));
    store.SetInt("Gold", 12);
    store.Close();
    PrefsStore again;
    EXPECT_EQ(again.Open(DbPath()), PrefsOpenResult::Loaded);
    EXPECT_EQ(again.GetInt("Gold"), 12);
}

TEST_F(PrefsTest, ASecondDamagedFileDoesNotOverwriteTheFirstOneMovedAside) {
    WriteFile(DbPath(), "first garbage");
    { PrefsStore store; LogCapture quiet; store.Open(DbPath()); }
    WriteFile(DbPath(), "second garbage");
    { PrefsStore store; LogCapture quiet; EXPECT_EQ(store.Open(DbPath()), PrefsOpenResult::Recovered); }
    EXPECT_EQ(ReadFile(DbPath().string() + ".corrupt-20250307-100000"), "first garbage");
    // The clock stands still, so both files want the same name. The second one gets "-2" and the
    // first keeps its contents.
    EXPECT_EQ(ReadFile(DbPath().string() + ".corrupt-20250307-100000-2"), "second garbage");
}

TEST_F(PrefsTest, DatabasesThatAreNotAPreferenceStoreAreMovedAside) {
    // These are valid SQLite files that don't fit the store: a different table, a prefs table
    // without a type column, one whose key is not the primary key, and one with a negative
    // user_version.
    const char* schemas[] = {
        "CREATE TABLE scores(id INTEGER, score REAL)",
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)",
        "CREATE TABLE prefs(key TEXT, type INTEGER, value)",
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER, value); PRAGMA user_version=-3",
    };
    for (const char* schema : schemas) {
        // Each round needs an empty folder. With the clock fixed, a file left from the round
        // before would push the next one to a "-2" name, and the comparison would read the wrong
        // file.
        fs::remove_all(_dir.Path());
        fs::create_directories(_dir.Path());
        Sql(DbPath(), schema);
        const std::string bytes = ReadFile(DbPath());

        LogCapture log;
        PrefsStore store;
        EXPECT_EQ(store.Open(DbPath()), PrefsOpenResult::Recovered) << schema;
        EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 1u) << schema;
        // Moved aside exactly as it was: not switched to WAL, nothing added.
        const std::string aside = DbPath().string() + ".corrupt-20250307-100000";
        EXPECT_EQ(ReadFile(aside), bytes) << schema;
        EXPECT_FALSE(fs::exists(aside + "-wal")) << schema;
        store.SetInt("works", 1);
        EXPECT_TRUE(store.Commit()) << schema;
    }
}

// A newer game may change the table; this one must neither read nor replace its store.
TEST_F(PrefsTest, ANewerVersionsStoreIsRefusedAndLeftAsItIs) {
    // The first schema has the familiar table but user_version 2; the second has other columns and
    // the largest 32-bit version. The version alone must be enough to refuse, even where the table
    // could be read.
    const char* schemas[] = {
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
        "INSERT INTO prefs VALUES('Gold', 0, 77); PRAGMA user_version=2",
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value, saved INTEGER); PRAGMA user_version=2147483647",
    };
    for (const char* schema : schemas) {
        fs::remove_all(_dir.Path());
        fs::create_directories(_dir.Path());
        Sql(DbPath(), schema);
        const std::string bytes = ReadFile(DbPath());

        LogCapture log;
        PrefsStore store;
        EXPECT_EQ(store.Open(DbPath()), PrefsOpenResult::Newer) << schema;
        EXPECT_NE(store.Refusal().find("written by a newer version of the game"), std::string::npos) << store.Refusal();
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_FALSE(store.HasKey("Gold"));
        // Changes made after the refusal stay in memory. Neither the set nor Close may touch the
        // file, and the folder listing shows that no log or moved-aside copy appeared.
        store.SetInt("Gold", 1);
        store.Close();
        EXPECT_EQ(ReadFile(DbPath()), bytes) << schema;
        EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"prefs.db"})) << schema;
    }
}

TEST_F(PrefsTest, AFileThatFailsTheIntegrityCheckIsMovedAside) {
    {
        PrefsStore store;
        store.Open(DbPath());
        // 2000 entries of 40 characters make the file large enough for the overwritten range below
        // to lie well inside it.
        for (int i = 0; i < 2000; ++i) store.SetString("key" + std::to_string(i), std::string(40, char('a' + i % 26)));
        store.Close();
    }
    // Scribble over the middle of the file, past the header and the schema page.
    std::string bytes = ReadFile(DbPath());
    ASSERT_GT(bytes.size(), 20000u);
    // Bytes 8192 to 12287 are the third page at SQLite's default page size of 4096. The header
    // stays intact, so the file still opens as a database and the damage shows only when its pages
    // are checked.
    for (size_t i = 8192; i < 12288; ++i) bytes[i] = char(i * 31);
    WriteFile(DbPath(), bytes);

    LogCapture log;
    PrefsStore store;
    EXPECT_EQ(store.Open(DbPath()), PrefsOpenResult::Recovered);
    EXPECT_EQ(log.Count(LogLevel::Warning, "is damaged"), 1);
    EXPECT_FALSE(store.HasKey("key0"));
    // The copy equals the damaged bytes exactly, so checking the file must not write to it before
    // it is moved.
    EXPECT_EQ(ReadFile(DbPath().string() + ".corrupt-20250307-100000"), bytes);
}

TEST_F(PrefsTest, ALockedFileIsLeftAloneAndTheSessionPlaysOnInMemory) {
    // No user_version is set here, so it is 0, and the Open at the end still reports Loaded: a
    // matching table without a version is accepted.
    Sql(DbPath(), "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                  "INSERT INTO prefs VALUES('Gold', 0, 77)");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &other), SQLITE_OK);
    // An exclusive transaction keeps other connections from reading as well as writing, so Open
    // can't even look at the table.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);

    {
        LogCapture log;
        PrefsStore store;
        // With no waiting time, Open gives up on the lock at once and the test stays quick.
        store.SetLockWaitMilliseconds(0);
        EXPECT_EQ(store.Open(DbPath()), PrefsOpenResult::Unavailable);
        const std::vector<std::string> warnings = log.Messages(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(DbPath().string()), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("in use"), std::string::npos) << warnings[0];
        EXPECT_FALSE(store.IsPersistent());
        store.SetInt("Gold", 5);  // the session goes on in memory
        // Without a file behind the store, Commit still reports success, so a game loop needs no
        // special case for an in-memory session.
        EXPECT_TRUE(store.Commit());
        EXPECT_EQ(store.GetInt("Gold"), 5);
    }
    // A locked file is not a damaged one: it must not be moved aside or replaced. Once the lock is
    // gone, the same file still gives 77, not the session's 5.
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"prefs.db"}));

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    PrefsStore store;
    EXPECT_EQ(store.Open(DbPath()), PrefsOpenResult::Loaded);
    EXPECT_EQ(store.GetInt("Gold"), 77);
}

// A frame's commit never waits for the lock, however long Open may wait: a wait of ten
// minutes here would hold up the test until the test runner gives up on it.
TEST_F(PrefsTest, ACommitThatMeetsALockKeepsItsChangesForTheNextFrame) {
    PrefsStore store;
    store.SetLockWaitMilliseconds(600'000);
    store.Open(DbPath());
    store.SetInt("Gold", 1);
    ASSERT_TRUE(store.Commit());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock straight away, so the commits below fail even though
    // this connection writes nothing.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture log;
    store.SetInt("Gold", 2);
    EXPECT_FALSE(store.Commit());
    EXPECT_FALSE(store.Commit());
    EXPECT_TRUE(store.HasPendingChanges());
    EXPECT_EQ(log.Count(LogLevel::Warning, "could not save"), 1);  // not once per frame

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The change to 2 stayed pending through both failures, so this commit writes it without
    // another set.
    EXPECT_TRUE(store.Commit());
    EXPECT_FALSE(store.HasPendingChanges());
    store.Close();

    PrefsStore reader;
    reader.Open(DbPath());
    EXPECT_EQ(reader.GetInt("Gold"), 2);
}

TEST_F(PrefsTest, AFolderThatIsNotThereLeavesAWorkingStoreInMemory) {
    LogCapture log;
    PrefsStore store;
    EXPECT_EQ(store.Open(_dir / "no-such-folder" / "prefs.db"), PrefsOpenResult::Unavailable);
    EXPECT_EQ(log.Count(LogLevel::Warning, "no-such-folder"), 1);
    store.SetInt("Gold", 3);
    EXPECT_TRUE(store.Commit());
    EXPECT_EQ(store.GetInt("Gold"), 3);
    // Open doesn't create missing parent folders; it falls back to memory and leaves the disk as
    // it was.
    EXPECT_FALSE(fs::exists(_dir / "no-such-folder"));
}

TEST_F(PrefsTest, UnreadableRowsAreSkippedAndLeftInTheFile) {
    // Type 0 is an int. Weird has a type the store doesn't know, and 99999999999 is past the int
    // maximum of 2147483647, so Huge is skipped, not truncated.
    Sql(DbPath(), "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                  "INSERT INTO prefs VALUES('Gold', 0, 77), ('Weird', 9, 'x'), ('Huge', 0, 99999999999)");
    LogCapture log;
    {
        PrefsStore store;
        EXPECT_EQ(store.Open(DbPath()), PrefsOpenResult::Loaded);
        EXPECT_EQ(store.GetInt("Gold"), 77);
        EXPECT_FALSE(store.HasKey("Weird"));
        EXPECT_FALSE(store.HasKey("Huge"));
        EXPECT_EQ(log.Count(LogLevel::Warning, "2 unreadable entries"), 1);
        store.SetInt("Gold", 78);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // Leaving the block saved Gold as 78, yet all three rows remain. Saving therefore has to touch
    // changed keys only; rewriting the table from memory would lose the two skipped rows.
    EXPECT_EQ(sqlite3_column_int(st, 0), 3);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(PrefsTest, TheGameStoreIsInMemoryUntilOpened) {
    eng::Prefs::OpenInMemory();
    eng::Prefs::SetBool("IsNickNameChecked", true);
    EXPECT_TRUE(eng::Prefs::HasKey("IsNickNameChecked"));
    EXPECT_FALSE(eng::Prefs::Store().IsPersistent());

    EXPECT_EQ(eng::Prefs::Open(DbPath()), PrefsOpenResult::Created);
    EXPECT_FALSE(eng::Prefs::HasKey("IsNickNameChecked"));  // opening replaces the contents
    eng::Prefs::SetString("LastEnergyGrantDateNew", "2025-03-07");
    eng::Prefs::Close();

    // Going back to memory empties the shared store, so the date read below can only have come
    // from the file.
    eng::Prefs::OpenInMemory();
    EXPECT_FALSE(eng::Prefs::HasKey("LastEnergyGrantDateNew"));
    eng::Prefs::Open(DbPath());
    EXPECT_EQ(eng::Prefs::GetString("LastEnergyGrantDateNew"), "2025-03-07");
    // This store is shared by the whole process, so the test leaves it in memory, away from its
    // temporary folder.
    eng::Prefs::OpenInMemory();
}

}  // namespace
