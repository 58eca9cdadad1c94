/*
 * Spawns the binary with an empty stdin and both output streams sent to files in a temporary
 * folder, waits for it to end and reads the files back. Using files instead of pipes means the
 * child cannot stall on a full pipe while the parent sits in waitpid.
 */
#pragma once
// Runs the korvane binary with arguments and collects its exit code, stdout and stderr.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/Files.h"
#include "support/TempDir.h"

extern char** environ;

namespace Korvane::Testing {

struct ProcessOutcome {
    int exitCode = -1;  // -1 when it did not exit normally
    std::string out, err;
};

inline ProcessOutcome RunKorvane(const std::vector<std::string>& args) {
    testsupport::TempDir dir;
    const std::string outPath = (dir / "out").string(), errPath = (dir / "err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv = {const_cast<char*>(KORVANE_BINARY)};
    // These pointers borrow the strings in args, which outlive the call; the null after them ends
    // the list, as posix_spawn requires.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ProcessOutcome outcome;
    pid_t pid = 0;
    if (posix_spawn(&pid, KORVANE_BINARY, &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    auto read = [](const std::string& path) { return testsupport::ReadFile(path); };
    // Must happen before dir is destroyed with its files. A file that was never created reads as
    // empty.
    outcome.out = read(outPath);
    outcome.err = read(errPath);
    return outcome;
}

}  // namespace Korvane::Testing
