// The game in its window, as a player starts it, against a bare SDL window opened the
// same way on the same display (needs a display: run under xvfb-run):
//  - start to the first presented frame, both timed from the spawn of the process to the
//    return of its first SDL_RenderPresent by the same preloaded hook, runs alternated,
//    medians (goal: the game within 50 ms of the bare window); beside it the bare window
//    that also copies one screen-sized texture, as the game's every frame does (on a
//    display that draws in software that first copy compiles the texture path);
//  - resident memory of the game after a minute of autopilot play (goal: 120 MB).
// Without a sound card, SDL's dummy audio driver stands in (SDL_AUDIODRIVER, unless it
// is set), so the music is made and mixed as it would be for a player. KORVANE_BENCH_GAME
// names another build of the game to measure instead (e.g. main's, side by side under the
// same load).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchReport.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

int64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
}

// Spawns `program` with `args`, its output thrown away; extra environment entries first.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args, const std::vector<std::string>& env) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envStrings = env;
    for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Milliseconds from the spawn to the end of the first present; negative when the program
// ended without presenting.
double TimeToFirstPresent(const std::string& program, const std::vector<std::string>& args) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return -1.0;
    const int writeFd = fcntl(fds[1], F_DUPFD, 10);  // without close-on-exec: the child inherits it
    close(fds[1]);
    const int64_t start = NowNs();
    const pid_t pid = Spawn(program, args,
                            {"LD_PRELOAD=" KORVANE_FIRST_PRESENT_HOOK, "KORVANE_FIRST_PRESENT_FD=" + std::to_string(writeFd)});
    close(writeFd);
    std::string line;
    char buffer[64];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) line.append(buffer, size_t(n));
    close(fds[0]);
    if (pid > 0) {
        kill(pid, SIGKILL);  // the hook ends it; this only makes sure
        waitpid(pid, nullptr, 0);
    }
    if (line.empty()) return -1.0;
    return double(std::stoll(line) - start) / 1e6;
}

std::string Game() {
    const char* other = std::getenv("KORVANE_BENCH_GAME");
    return other && *other ? other : KORVANE_BINARY;
}

std::vector<std::string> GameArgs(const testsupport::TempDir& data) {
    return {"--data-dir", data.Path().string(), "--seed", "7", "--clock", "2025-03-07T10:00:00"};
}

bool HaveDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) return true;
    state.SkipWithError("no display: run under xvfb-run");
    return false;
}

void BM_StartToFirstFrameAgainstBareWindow(benchmark::State& state) {
    if (!HaveDisplay(state)) return;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testsupport::TempDir data;
    // The first start makes the store; both programs' files are then in the page cache.
    TimeToFirstPresent(Game(), GameArgs(data));
    TimeToFirstPresent(KORVANE_BARE_WINDOW, {});
    std::vector<double> bare, textured, game;
    for (auto _ : state) {
        for (int run = 0; run < state.range(0); ++run) {
            bare.push_back(TimeToFirstPresent(KORVANE_BARE_WINDOW, {}));
            textured.push_back(TimeToFirstPresent(KORVANE_BARE_WINDOW, {"--texture"}));
            game.push_back(TimeToFirstPresent(Game(), GameArgs(data)));
        }
    }
    for (const auto* runs : {&bare, &textured, &game})
        if (std::count_if(runs->begin(), runs->end(), [](double v) { return v < 0; })) {
            state.SkipWithError("a program ended without presenting a frame");
            return;
        }
    state.counters["bare_ms"] = Median(bare);
    state.counters["bare_texture_ms"] = Median(textured);
    state.counters["game_ms"] = Median(game);
    state.counters["over_bare_ms"] = Median(game) - Median(bare);
    state.counters["over_bare_texture_ms"] = Median(game) - Median(textured);
    state.counters["runs"] = double(game.size());
    BenchReport::Goal(state, "game within 50 ms of the bare window");
}
BENCHMARK(BM_StartToFirstFrameAgainstBareWindow)->Arg(15)->Iterations(1)->Unit(benchmark::kMillisecond);

// VmRSS and VmHWM of a running process, in MB.
std::pair<double, double> Resident(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    double rss = 0, hwm = 0;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) rss = std::stod(line.substr(6)) / 1024.0;
        if (line.rfind("VmHWM:", 0) == 0) hwm = std::stod(line.substr(6)) / 1024.0;
    }
    return {rss, hwm};
}

void BM_ResidentInWindowAfterPlay(benchmark::State& state) {
    if (!HaveDisplay(state)) return;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::pair<double, double> resident;
    for (auto _ : state) {
        testsupport::TempDir data;
        std::vector<std::string> args = GameArgs(data);
        args.push_back("--autopilot");
        const pid_t pid = Spawn(Game(), args, {});
        if (pid <= 0) {
            state.SkipWithError("cannot start the game");
            return;
        }
        std::this_thread::sleep_for(std::chrono::seconds(state.range(0)));
        resident = Resident(pid);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    state.counters["resident_mb"] = resident.first;
    state.counters["peak_resident_mb"] = resident.second;
    state.counters["seconds"] = double(state.range(0));
    BenchReport::Goal(state, "120 MB resident in the window after a minute");
}
BENCHMARK(BM_ResidentInWindowAfterPlay)->Arg(60)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCH_REPORT_MAIN();
