// Cost of the event bus: a raise with 1, 10 and 100 listeners (with the heap allocations
// per raise, which should be 0), and the cost of subscribing and unsubscribing beside a
// list of 0, 10 and 100 listeners.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "game/core/events/EventManager.h"

// The counting operator new shared with the tests.
#include "support/AllocCounter.h"

namespace {

using namespace Korvane;

// The handlers add to a sum so that each call has a result the compiler must keep.
struct Listener {
    std::int64_t sum = 0;
    void OnGameStateChanged(GameStateData& data) { sum += static_cast<std::int64_t>(data.GameState); }
    void OnEnemyDestroyed(EnemyGroup::EnemyName name, eng::Vec3 position) {
        sum += static_cast<std::int64_t>(name) + static_cast<std::int64_t>(position.x);
    }
};

// Takes the total for the whole timed loop; the counter flag divides it by the iterations. A
// single allocation over 1,000 raises would show as 0.001.
void ReportAllocations(benchmark::State& state, std::uint64_t allocations) {
    state.counters["allocs_per_raise"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_RaiseGameStateChanged(benchmark::State& state) {
    // Sized once and never grown, because the bus is given the address of each element and a
    // reallocation would move them.
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    for (Listener& listener : listeners) EventManager::OnGameStateChanged.Add(&listener, &Listener::OnGameStateChanged);
    GameStateData data;
    data.GameState = GameState::Start;

    // Read after the listeners have joined, so what subscribing allocates is not charged to the
    // raises.
    const std::uint64_t before = Korvane::Test::AllocationCount();
    for (auto _ : state) {
        EventManager::OnGameStateChangedEvent(data);
        // Makes the compiler treat memory as read and written here, so the handlers' sums must be
        // stored on each pass.
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, Korvane::Test::AllocationCount() - before);

    // The event outlives this function, so the listeners must leave it before the vector is
    // destroyed; otherwise the next benchmark would raise into dead objects.
    for (Listener& listener : listeners) EventManager::OnGameStateChanged.Remove(&listener, &Listener::OnGameStateChanged);
    // front() needs at least one element, so the argument here must not be 0.
    benchmark::DoNotOptimize(listeners.front().sum);
}
BENCHMARK(BM_RaiseGameStateChanged)->Arg(1)->Arg(10)->Arg(100);

void BM_RaiseEnemyDestroyed(benchmark::State& state) {
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    for (Listener& listener : listeners) EventManager::OnEnemyDestroyed.Add(&listener, &Listener::OnEnemyDestroyed);

    const std::uint64_t before = Korvane::Test::AllocationCount();
    for (auto _ : state) {
        EventManager::OnEnemyDestroyedEvent(EnemyGroup::EnemyName::ShipFighter3, {1.f, 2.f, 0.f});
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, Korvane::Test::AllocationCount() - before);

    for (Listener& listener : listeners) EventManager::OnEnemyDestroyed.Remove(&listener, &Listener::OnEnemyDestroyed);
    benchmark::DoNotOptimize(listeners.front().sum);
}
BENCHMARK(BM_RaiseEnemyDestroyed)->Arg(1)->Arg(10)->Arg(100);

// The baseline for the other raises: this benchmark subscribes nobody, so what is left is the cost
// of the call itself.
void BM_RaiseWithoutListeners(benchmark::State& state) {
    const std::uint64_t before = Korvane::Test::AllocationCount();
    for (auto _ : state) EventManager::OnPlayerDestroyedEvent();
    ReportAllocations(state, Korvane::Test::AllocationCount() - before);
}
BENCHMARK(BM_RaiseWithoutListeners);

// One subscribe and one unsubscribe of a listener that joins the end of a list of N.
void BM_AddRemove(benchmark::State& state) {
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    for (Listener& listener : listeners) EventManager::OnGameStateChanged.Add(&listener, &Listener::OnGameStateChanged);
    Listener extra;

    for (auto _ : state) {
        // Each pass takes out what it put in, so the list is back at N listeners before the next
        // one and the figure does not drift with the iteration count.
        EventManager::OnGameStateChanged.Add(&extra, &Listener::OnGameStateChanged);
        EventManager::OnGameStateChanged.Remove(&extra, &Listener::OnGameStateChanged);
    }

    for (Listener& listener : listeners) EventManager::OnGameStateChanged.Remove(&listener, &Listener::OnGameStateChanged);
}
// 0 is allowed here, since nothing reads the first listener.
BENCHMARK(BM_AddRemove)->Arg(0)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
