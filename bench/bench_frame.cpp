// The cost of the frame loop itself: an empty frame with 1,000 enabled components whose
// updates do next to nothing.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Runtime.h"
#include "engine/time/Engine.h"

namespace {

class Ticker : public eng::Component {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
    void LateUpdate() override { benchmark::DoNotOptimize(ticks); }
};

void BM_EmptyFrameWithComponents(benchmark::State& state) {
    eng::Runtime runtime;
    eng::Engine& engine = runtime.StartEngine();
    const int components = int(state.range(0));
    const int perObject = 4;
    for (int i = 0; i < components / perObject; ++i) {
        eng::GameObject* object = eng::GameObject::Create("Ticker");
        for (int c = 0; c < perObject; ++c) object->AddComponent<Ticker>();
    }
    engine.Step();  // every Start runs here
    for (auto _ : state) engine.Step();
    state.SetItemsProcessed(state.iterations() * components);
    state.counters["components"] = double(engine.EnabledComponentCount());
}
BENCHMARK(BM_EmptyFrameWithComponents)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
