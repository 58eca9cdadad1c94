// The CPU canvas drawing a busy frame at 1080 x 1920: the space background and its stars,
// enemies with their flames and health bars crowding the top half, pickups, the player's
// shots (light), the ship and the in-run display. The standard busy frame has 250 enemies,
// 500 pickups and 150 projectiles (goal: 6 ms, so that a window without a graphics card
// holds 60 fps); the same mix is drawn at 100, 1,000, 4,000 and 16,000 objects.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>

#include "BenchReport.h"
#include "BusyPicture.h"

namespace {

using BenchPicture::BusyPicture;

BusyPicture& Picture() {
    static BusyPicture picture;
    return picture;
}

// Processor time of the whole process (every band thread), in milliseconds.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// Draws the picture for the benchmark's iterations. Beside the wall time, the processor
// time of all the band threads per frame: what the frame costs in all, which a loaded
// machine's wall time hides (a thread that waits for a processor adds to the first only).
void DrawFrames(benchmark::State& state, BusyPicture& p) {
    const double start = ProcessCpuMs();
    for (auto _ : state) p.Draw();
    state.counters["cpu_ms_all_threads"] = (ProcessCpuMs() - start) / double(std::max<int64_t>(1, state.iterations()));
}

void BM_CanvasBusyFrame(benchmark::State& state) {
    BusyPicture& p = Picture();
    p.Build(900);
    DrawFrames(state, p);
    state.counters["commands"] = double(p.list.Size());
    BenchReport::Goal(state, "6 ms (250 enemies, 500 pickups, 150 projectiles at 1080x1920)");
}
BENCHMARK(BM_CanvasBusyFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CanvasBusyFrameObjects(benchmark::State& state) {
    BusyPicture& p = Picture();
    p.Build(int(state.range(0)));
    DrawFrames(state, p);
    state.counters["commands"] = double(p.list.Size());
    BenchReport::Goal(state, "cost that grows with the objects drawn");
}
BENCHMARK(BM_CanvasBusyFrameObjects)->Arg(100)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)->Repetitions(3)->ReportAggregatesOnly(true);

// The same frame on one thread: what the drawing costs in all, whatever the machine's cores.
void BM_CanvasBusyFrameOneThread(benchmark::State& state) {
    BusyPicture& p = Picture();
    p.Build(900);
    for (auto _ : state) p.canvas.Render(p.list, [&p](const eng::DrawCmd&) { return &p.label; }, {}, 1);
    BenchReport::Goal(state, "none (the whole work of the busy frame)");
}
BENCHMARK(BM_CanvasBusyFrameOneThread)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCH_REPORT_MAIN();
