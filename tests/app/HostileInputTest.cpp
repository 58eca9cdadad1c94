// The korvane binary against hostile input: broken designer data, replay scripts and
// output files that cannot be used. Each is refused with one clean line and its exit code.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/InstanceLock.h"
#include "support/KorvaneProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Korvane::Testing::ProcessOutcome;
using Korvane::Testing::RunKorvane;

// Counts line ends, so a message without a closing newline counts as 0 and fails a check for 1.
int Lines(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

// Allows line feeds but no other control character, not even a tab. The cast matters where char is
// signed: bytes from 0x80 up, as in UTF-8 text, would be negative there and fail the comparison
// with 0x20.
bool Clean(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == '\n' || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f); });
}

// A copy of the shipped designer data with one file replaced.
void CopyDataWith(const fs::path& to, const std::string& file, const std::string& text) {
    fs::copy(fs::path(KORVANE_SOURCE_DIR) / "data", to, fs::copy_options::recursive);
    std::ofstream(to / file, std::ios::binary | std::ios::trunc) << text;
}

TEST(HostileData, ABrokenDataFileStopsTheStartWithOneShortLine) {
    // The column in the first row can be worked out. The opening text takes 14 characters, so the
    // first '[' is at column 15. The outer object is level 1 and that bracket level 2, so level 65
    // is the 64th bracket, at column 15 + 63 = 78.
    struct Case {
        std::string file, text, says;
    } cases[] = {
        {"abilities.json", "{\"Abilities\": " + std::string(100'000, '[') + std::string(100'000, ']') + "}",
         "abilities.json: nested deeper than 64 arrays and objects at line 1, column 78"},
        {"items.json", R"({"ItemDatas": [{"ItemName": ")" + std::string(10'000'000, 'G') + "\\u001b[2J\"}]}",
         "items.json: ItemDatas[0].ItemName: unknown name 'GGG"},
        {"items.json", R"({"ItemDatas": [{"ItemName": "Gold"}, {"ItemName": "Gold"}]})",
         "items.json: ItemDatas[1].ItemName: Gold is already used by ItemDatas[0]"},
        {"spawn.json", R"({"Groups": [{"StartMinute": 0, "EndMinute": 1, "GroupMember": [{"Enemie": "Asteroid", "CanCreateMultiple": true, "HowManyToCreate": 2147483647}]}]})",
         "spawn.json: Groups[0].GroupMember[0].HowManyToCreate: must be within 0 to 20"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so neither data nor saves carry over from the one before.
        testsupport::TempDir dir;
        CopyDataWith(dir / "data", c.file, c.text);
        const ProcessOutcome o = RunKorvane({"--headless", "--frames", "120", "--asset-dir", (dir / "data").string(), "--data-dir",
                                             (dir / "save").string()});
        EXPECT_EQ(o.exitCode, 1) << c.file;
        // The printed text is cut to 300 bytes because a failing case could otherwise put its ten
        // million letters into the test log.
        EXPECT_EQ(Lines(o.err), 1) << o.err.substr(0, 300);
        // Holds the message to a short piece of the refused value. The row with the huge name
        // therefore expects only its first letters.
        EXPECT_LT(o.err.size(), 600u) << o.err.substr(0, 300);
        EXPECT_TRUE(Clean(o.err)) << o.err.substr(0, 300);
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err.substr(0, 300);
    }
}

// Replay scripts and output files that cannot be used: 2 when refused at the start, 4
// when the game ran but did not do what the command line asked.
TEST(HostileAutomation, WhatCannotBeReadOrWrittenIsOneCleanLineAndAnExitCode) {
    testsupport::TempDir dir;
    const std::string script = (dir / "bad.txt").string();
    std::ofstream(script, std::ios::binary) << "10 down 1 2\n20 d\x1b[2Jwn" << std::string(3000, 'x') << " 1 2\n";
    const std::string longLine = (dir / "long.txt").string();
    std::ofstream(longLine, std::ios::binary) << "1 back\n1 text \"" << std::string(5000, 'a') << "\"\n";
    struct Case {
        std::vector<std::string> args;
        // The /dev/full rows rely on the Linux device that fails each write with "No space left on
        // device". The same path gives 2 as a log file and 4 as a UI dump, since the dump is only
        // written once its frame comes.
        int exitCode;
        std::string says;
    } cases[] = {
        {{"--input", "/dev/zero"}, 2, "korvane: /dev/zero:1: the line is longer than 4096 bytes\n"},
        {{"--input", longLine}, 2, "korvane: " + longLine + ":2: the line is longer than 4096 bytes\n"},
        {{"--input", dir.Path().string()}, 2, "korvane: cannot read the replay script " + dir.Path().string() + ": it is a folder\n"},
        {{"--input", script}, 2, "korvane: " + script + ":2: unknown command 'd?[2Jwnxxx"},
        {{"--log", "/dev/full"}, 2, "korvane: --log: cannot write the log file '/dev/full' (No space left on device)\n"},
        {{"--dump-ui", "5:/dev/full"}, 4, "korvane: --dump-ui at frame 5: cannot write the UI dump /dev/full (No space left on device)"},
        {{"--dump-ui", "5:" + (dir / "none" / "ui.json").string()}, 4, "cannot write the UI dump"},
        {{"--dump-ui", "50:" + (dir / "ui.json").string()}, 4,
         "korvane: --dump-ui 50:" + (dir / "ui.json").string() + ": the game ended at frame 10, before that frame\n"},
        {{"--screenshot", "5:" + (dir / "shot.png").string()}, 4, "screenshots need the window"},
    };
    for (const Case& c : cases) {
        // Ten frames are enough to reach the outputs asked for at frame 5, and too few for the
        // dump at frame 50.
        std::vector<std::string> args = {"--headless", "--frames", "10", "--data-dir", (dir / "save").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProcessOutcome o = RunKorvane(args);
        EXPECT_EQ(o.exitCode, c.exitCode) << c.args[0] << " " << c.args[1].substr(0, 80);
        EXPECT_EQ(Lines(o.err), 1) << o.err.substr(0, 300);
        EXPECT_LT(o.err.size(), 400u) << o.err.substr(0, 300);
        EXPECT_TRUE(Clean(o.err)) << o.err.substr(0, 300);
        // A search and not a full comparison, because some rows give only part of the message.
        // Rows that end in a newline also fix where the message stops.
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err.substr(0, 300);
    }
    // The dump asked for at frame 50 must not leave a file behind either.
    EXPECT_FALSE(fs::exists(dir / "ui.json"));
}

// Returns the bytes unchanged, for comparing a database before and after a launch. A file that
// cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Creates the database when it does not exist yet, and closes it before returning so that the game
// finds a finished file.
void Sql(const fs::path& db, const char* sql) {
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(handle, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(handle);
}

int StoredInt(const fs::path& db, const char* key) {
    sqlite3* handle = nullptr;
    // Returned as it is when the file, the table or the key is missing, so it stands apart from an
    // energy of 0.
    int value = -1000;
    // Read-only, so that looking for a value never creates the database.
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(handle, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(st) == SQLITE_ROW) value = sqlite3_column_int(st, 0);
        }
        // The statement has to go before the connection, which SQLite will not close while one is
        // open. Finalizing a null statement does nothing.
        sqlite3_finalize(st);
    }
    sqlite3_close(handle);
    return value;
}

// A player without the energy for a run cannot start one, and neither can the autopilot:
// it stops with one line, and the energy stays as it was.
TEST(HostileAutomation, TheAutopilotWithoutEnergyStopsInOneLine) {
    testsupport::TempDir dir;
    // The day's grant gives 2 and a run costs 5, so even a freshly filled player cannot pay.
    CopyDataWith(dir / "data", "profile.json", R"({"DailyMaxEnergy": 2, "EntryEnergyCost": 5})");
    const ProcessOutcome o = RunKorvane({"--headless", "--autopilot", "--frames", "3000", "--clock", "2025-03-07T10:00:00",
                                         "--asset-dir", (dir / "data").string(), "--data-dir", (dir / "save").string(),
                                         "--log", (dir / "run.log").string()});
    EXPECT_EQ(o.exitCode, 4);
    EXPECT_NE(o.err.find("korvane: --autopilot: not enough energy to start a run (2, a run costs 5)\n"), std::string::npos) << o.err;
    // Shows both halves: the 2 were granted, and the refused run took nothing from them.
    EXPECT_EQ(StoredInt(dir / "save" / "prefs.db", "Energy"), 2);
}

// Two games on one folder would each save their own takings over the other's: the second
// one says so and ends with its own exit code, touching nothing.
TEST(HostileStore, ASecondGameOnTheFolderIsRefusedAndAKilledOnesLockDoesNotBlock) {
    testsupport::TempDir dir;
    const std::vector<std::string> args = {"--headless", "--frames", "5", "--data-dir", dir.Path().string()};
    {
        // Released at the end of this block, which the child process below needs in order to get
        // the lock itself.
        eng::InstanceLock running;  // the first game, as far as the lock goes
        std::string error;
        ASSERT_EQ(running.Acquire(dir / eng::InstanceLock::kFileName, error), eng::InstanceLock::Result::Held) << error;
        const ProcessOutcome second = RunKorvane(args);
        EXPECT_EQ(second.exitCode, 3);
        EXPECT_EQ(second.err, "korvane: the game is already running on the data folder '" + dir.Path().string() + "'\n");
        // The refusal has to come before the store is opened, since opening would leave this file.
        EXPECT_FALSE(fs::exists(dir / "prefs.db"));
    }

    // A game killed while it holds the folder leaves its lock file behind, and no lock.
    int ready[2];
    // Carries one byte from the child to the test once the child has tried for the lock, so no
    // guessed waiting time is needed.
    ASSERT_EQ(pipe(ready), 0);
    const pid_t killed = fork();
    ASSERT_GE(killed, 0);
    if (killed == 0) {
        eng::InstanceLock lock;
        std::string error;
        const char held = lock.Acquire(dir / eng::InstanceLock::kFileName, error) == eng::InstanceLock::Result::Held ? 'y' : 'n';
        // _exit ends the child at once, without running the test program's own exit handlers a
        // second time.
        if (write(ready[1], &held, 1) != 1) _exit(1);
        // Keeps the lock until the signal comes. The child must never return from here, or it
        // would go on running the tests.
        for (;;) pause();
    }
    char held = 0;
    // Blocks until the child has reported, so the launch below surely meets a lock that is held.
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    EXPECT_EQ(RunKorvane(args).exitCode, 3);
    // SIGKILL cannot be caught, so no code of the child gets to release the lock or delete its
    // file.
    kill(killed, SIGKILL);
    // Waits until the process is really gone. Without this the next launch could still find the
    // folder locked.
    waitpid(killed, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    // The file alone must not count as a running game: it is still here when the next launch
    // succeeds.
    EXPECT_TRUE(fs::exists(dir / eng::InstanceLock::kFileName));
    const ProcessOutcome next = RunKorvane(args);
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_TRUE(fs::exists(dir / "prefs.db"));
}

// Another program's database in the store's place is moved aside exactly as it was; a
// newer game's store stops this one, which leaves it exactly as it was.
TEST(HostileStore, AForeignFileIsMovedAsideUnchangedAndANewerStoreStopsTheStart) {
    // The fixed clock makes the name of a file moved aside predictable: 2025-03-07T10:00:00
    // becomes the ending 20250307-100000.
    const std::vector<std::string> clock = {"--headless", "--frames", "5", "--clock", "2025-03-07T10:00:00"};
    {
        testsupport::TempDir dir;
        // A sound SQLite database, but with a table of another program, so it is refused for what
        // it holds and not for being damaged.
        Sql(dir / "prefs.db", "CREATE TABLE scores(id INTEGER PRIMARY KEY, score REAL); INSERT INTO scores VALUES(1, 2.5)");
        const std::string bytes = ReadBytes(dir / "prefs.db");
        std::vector<std::string> args = clock;
        args.insert(args.end(), {"--data-dir", dir.Path().string()});
        const ProcessOutcome o = RunKorvane(args);
        EXPECT_EQ(o.exitCode, 0) << o.err;
        EXPECT_EQ(Lines(o.err), 1) << o.err;
        EXPECT_NE(o.err.find("it holds other tables than a preference store"), std::string::npos) << o.err;
        EXPECT_EQ(ReadBytes(dir / "prefs.db.corrupt-20250307-100000"), bytes);
        // SQLite keeps pending changes in a file with this ending, so none may turn up beside the
        // moved database.
        EXPECT_FALSE(fs::exists(dir / "prefs.db.corrupt-20250307-100000-wal"));
    }
    {
        testsupport::TempDir dir;
        // The table has the key, type and value of a preference store, so only user_version 2, one
        // above the 1 this game reads, stops the start.
        Sql(dir / "prefs.db", "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                              "INSERT INTO prefs VALUES('Gold', 0, 5000); PRAGMA user_version=2");
        const std::string bytes = ReadBytes(dir / "prefs.db");
        std::vector<std::string> args = clock;
        args.insert(args.end(), {"--data-dir", dir.Path().string()});
        const ProcessOutcome o = RunKorvane(args);
        EXPECT_EQ(o.exitCode, 1);
        // Compares the whole output, so no second message may follow the refusal.
        EXPECT_EQ(o.err, "korvane: cannot use the saves in '" + (dir / "prefs.db").string() +
                             "': it was written by a newer version of the game (store version 2, this version reads up "
                             "to 1); they are left as they are\n");
        EXPECT_EQ(ReadBytes(dir / "prefs.db"), bytes);
        // The newer store stays in its place and is not moved aside as the foreign one was.
        EXPECT_FALSE(fs::exists(dir / "prefs.db.corrupt-20250307-100000"));
    }
}

}  // namespace
