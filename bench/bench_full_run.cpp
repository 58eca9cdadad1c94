// A whole run headless: the game from its start-up through a 600 s run with the
// autopilot at the controls, to the run's Summary (goal: 0.5 s of wall time). Reports the
// frames played, how the run ended, the peak counts of live objects and the process's
// peak resident memory (goal: 80 MB headless).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include <sys/resource.h>

#include "BenchReport.h"
#include "app/Autopilot.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/time/Engine.h"
#include "game/core/data/DataLoader.h"
#include "game/gameplay/enemies/Enemy.h"
#include "game/gameplay/enemies/EnemyMissile.h"
#include "game/gameplay/enemies/EnemyPlasma.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/GameRuntime.h"

namespace {

using namespace Korvane;

void BM_FullAutopilotRun(benchmark::State& state) {
    DataLoader::SetDirectory(KORVANE_DEFAULT_ASSET_DIR);
    constexpr int64_t kMaxFrames = 60000;
    int64_t frames = 0;
    size_t peakObjects = 0, peakEnemies = 0, peakShots = 0;
    int outcome = 0;
    for (auto _ : state) {
        state.PauseTiming();
        eng::RuntimeOptions options;
        options.seed = uint64_t(state.range(0));
        options.clock = eng::DateTime::Make(2025, 3, 7, 10, 0, 0);
        auto headless = eng::CreateHeadlessPlatform();
        App::Autopilot pilot;
        App::AutopilotPlatform piloted(*headless, pilot);
        {
            GameRuntime runtime(options);
            eng::Engine& engine = runtime.StartGame(&piloted);
            state.ResumeTiming();
            eng::SceneManager::LoadScene(std::string(BootScene::Name));
            frames = 0;
            while (!pilot.RunEnded() && frames < kMaxFrames) {
                engine.Step();
                ++frames;
                peakObjects = std::max(peakObjects, engine.ObjectCount());
                peakEnemies = std::max(peakEnemies, EnemyGroup::Enemy::Active().size());
                peakShots = std::max(peakShots, EnemyPlasma::Live().size() + EnemyMissile::Live().size());
            }
            outcome = int(pilot.Outcome());
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["frames"] = double(frames);
    state.counters["outcome"] = double(outcome);  // 1 win, 2 loss, 0 no end within the budget
    state.counters["peak_objects"] = double(peakObjects);
    state.counters["peak_enemies"] = double(peakEnemies);
    state.counters["peak_enemy_shots"] = double(peakShots);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_resident_mb"] = double(usage.ru_maxrss) / 1024.0;
    BenchReport::Goal(state, "0.5 s for the run, 80 MB peak resident");
}
BENCHMARK(BM_FullAutopilotRun)->Arg(7)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCH_REPORT_MAIN();
