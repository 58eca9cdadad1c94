#pragma once
// Shared by the benchmark programs: each figure is printed with its goal beside it and
// the machine's load at the time (the figures are medians of repeated runs; a loaded
// machine reads slower, so the load belongs with the figure).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace BenchReport {

// The first three fields of /proc/loadavg and the number of processors.
inline std::string MachineLoad() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    if (one.empty()) return "load unknown";
    return "load " + one + " " + five + " " + fifteen + " on " + std::to_string(benchmark::CPUInfo::Get().num_cpus) + " cpus";
}

// Puts the load into the context block every benchmark program prints first.
inline void NoteLoad() { benchmark::AddCustomContext("machine_load", MachineLoad()); }

// "goal ..." as the benchmark's label, with the load beside it.
inline void Goal(benchmark::State& state, const std::string& goal) { state.SetLabel("goal " + goal + "; " + MachineLoad()); }

}  // namespace BenchReport

// BENCHMARK_MAIN with the load noted before and after the runs.
#define BENCH_REPORT_MAIN()                                                         \
    int main(int argc, char** argv) {                                               \
        BenchReport::NoteLoad();                                                    \
        benchmark::Initialize(&argc, argv);                                         \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;           \
        benchmark::RunSpecifiedBenchmarks();                                        \
        benchmark::Shutdown();                                                      \
        std::printf("after the runs: %s\n", BenchReport::MachineLoad().c_str());    \
        return 0;                                                                   \
    }
