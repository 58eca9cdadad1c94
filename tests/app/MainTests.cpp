// The korvane binary itself: what a person sees for a bad or a help command line.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "support/TempDir.h"

extern char** environ;

namespace {

struct Outcome {
    int exitCode = -1;
    std::string out, err;
};

Outcome RunKorvane(const std::vector<std::string>& args) {
    testsupport::TempDir dir;
    const std::string outPath = (dir / "out").string(), errPath = (dir / "err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv = {const_cast<char*>(KORVANE_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    Outcome outcome;
    pid_t pid = 0;
    if (posix_spawn(&pid, KORVANE_BINARY, &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    auto read = [](const std::string& path) {
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    outcome.out = read(outPath);
    outcome.err = read(errPath);
    return outcome;
}

TEST(MainTest, ABadFlagPrintsOneLineAndExitsWithTwo) {
    const Outcome o = RunKorvane({"--frmes", "10"});
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_EQ(o.err, "korvane: unknown option '--frmes' (try --help)\n");
    EXPECT_EQ(o.out, "");
}

TEST(MainTest, HelpGoesToStdout) {
    const Outcome o = RunKorvane({"--help"});
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_NE(o.out.find("Usage: korvane"), std::string::npos);
    EXPECT_EQ(o.err, "");
}

TEST(MainTest, ADataDirThatIsAFileIsRefusedInOneLine) {
    testsupport::TempDir dir;
    std::ofstream(dir / "taken") << "x";
    const Outcome o = RunKorvane({"--headless", "--data-dir", (dir / "taken").string()});
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_EQ(o.err, "korvane: --data-dir: the data folder '" + (dir / "taken").string() + "' is a file, not a folder\n");
}

TEST(MainTest, ADamagedStoreDoesNotStopTheGame) {
    testsupport::TempDir dir;
    std::ofstream(dir / "prefs.db") << "garbage";
    const Outcome o = RunKorvane({"--headless", "--frames", "5", "--data-dir", dir.Path().string(), "--clock", "2025-03-07T10:00:00"});
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    EXPECT_NE(o.err.find("is damaged"), std::string::npos) << o.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.db.corrupt-20250307-100000"));
}

}  // namespace
