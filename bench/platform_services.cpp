// What the platform services cost per frame: the preference store's end-of-frame
// commit, the shared random generator, and a silent log line.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"

namespace {

// Gives each benchmark a store in its own temporary folder, holding key0 to key199 and already
// committed, so the timed loops don't pay for the initial writes.
struct ScratchStore {
    ScratchStore() {
        // mkdtemp replaces the X's in place, so it needs this writable string; folder takes the
        // finished name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "korvane-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) folder = pattern;
        store.Open(folder / "prefs.db");
        for (int i = 0; i < 200; ++i) store.SetInt("key" + std::to_string(i), i);
        store.Commit();
    }
    ~ScratchStore() {
        // The store lets go of its file before the folder is deleted. The error_code form of
        // remove_all reports a failed delete without throwing from the destructor.
        store.Close();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    eng::PrefsStore store;
};

void CommitOneChangedKey(benchmark::State& state) {
    ScratchStore scratch;
    int value = 0;
    for (auto _ : state) {
        // The value rises on each pass, so the commit has a new value to write.
        scratch.store.SetInt("Gold", ++value);
        benchmark::DoNotOptimize(scratch.store.Commit());
    }
}
BENCHMARK(CommitOneChangedKey);

void CommitWithNothingChanged(benchmark::State& state) {
    ScratchStore scratch;
    for (auto _ : state) benchmark::DoNotOptimize(scratch.store.Commit());
}
BENCHMARK(CommitWithNothingChanged);

void ReadIntByKey(benchmark::State& state) {
    ScratchStore scratch;
    // One of the keys the constructor wrote, so this times a lookup that finds its key.
    for (auto _ : state) benchmark::DoNotOptimize(scratch.store.GetInt("key150"));
}
BENCHMARK(ReadIntByKey);

void RandomFloatRange(benchmark::State& state) {
    // A fixed seed starts the runs from the same generator state.
    eng::Random::InitState(1);
    for (auto _ : state) benchmark::DoNotOptimize(eng::Random::Range(-1.f, 1.f));
}
BENCHMARK(RandomFloatRange);

void RandomIntRange(benchmark::State& state) {
    eng::Random::InitState(1);
    for (auto _ : state) benchmark::DoNotOptimize(eng::Random::Range(0, 250));
}
BENCHMARK(RandomIntRange);

void SilentInfoLine(benchmark::State& state) {
    for (auto _ : state) eng::Log::Info("Player Data Saved");
}
BENCHMARK(SilentInfoLine);

}  // namespace

BENCHMARK_MAIN();
