// Building one frame's draw list: 1,000 world sprites through the camera and 200 labels
// on a canvas (the SDL side of drawing it is bench_render).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/platform/Runtime.h"
#include "engine/time/Engine.h"
#include "engine/ui/UiBuilder.h"

namespace {

// The runtime is declared before the engine reference that is taken from it, and both are ready
// before the constructor body creates objects; keep that order.
struct Scene {
    eng::Runtime runtime;
    eng::Engine& engine = runtime.StartEngine();
    eng::SpriteLibrary library;
    std::vector<eng::Label*> labels;

    Scene() {
        // The painter leaves the image untouched: building a draw list needs the sprite's name and
        // size, not its picture.
        library.Register("ship", 128, 128, [](eng::Image&) {});
        eng::RenderSystem::SetSpriteLibrary(&library);
        eng::GameObject* cam = eng::GameObject::Create("Camera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<eng::Camera>();
        for (int i = 0; i < 1000; ++i) {
            eng::GameObject* o = eng::GameObject::Create("Sprite");
            // Fifty columns by twenty rows, from (-2.7, -4.8) to about (2.69, 4.7), spread over
            // three depths.
            o->transform().SetPosition({float(i % 50) * 0.11f - 2.7f, float(i / 50) * 0.5f - 4.8f, float(i % 3)});
            o->transform().SetRotation(float(i % 360));
            auto* r = o->AddComponent<eng::SpriteRenderer>("ship");
            r->SetSortingOrder(i % 7);
        }
        eng::GameObject* canvas = eng::MakeCanvas("UI");
        eng::GameObject* panel = eng::MakePanelRoot(canvas, "Bench", false);
        for (int i = 0; i < 200; ++i) {
            // One label in four carries colour markup, such as 52 in yellow for label 4, so both
            // marked and plain text are measured.
            eng::Label* l = eng::MakeLabel(panel, "Label", i % 4 == 0 ? "Gold <color=yellow>" + std::to_string(i * 13) + "</color>"
                                                                      : "Label number " + std::to_string(i),
                                           28 + (i % 3) * 8, i % 5 == 0);
            // Four columns 260 apart and fifty rows 36 apart, measured from the top left corner; y
            // is negated to go down. At 250 by 34 the labels do not overlap.
            eng::Rt(l)->Place({0.f, 1.f}, {float(20 + (i % 4) * 260), -float(20 + (i / 4) * 36)}, {250, 34}, {0.f, 1.f});
            labels.push_back(l);
        }
    }
};

void BM_DrawList1000SpritesAnd200Labels(benchmark::State& state) {
    Scene scene;
    eng::DrawList list;
    for (auto _ : state) {
        // Cleared before building, not after, so the list does not grow from pass to pass and
        // still holds the last frame when the counter reads its size.
        list.Clear();
        eng::RenderSystem::Build(list);
        benchmark::DoNotOptimize(list.Size());
    }
    state.counters["commands"] = double(list.Size());
}
BENCHMARK(BM_DrawList1000SpritesAnd200Labels)->Unit(benchmark::kMicrosecond);

// The same with every label's text changing each frame (counters ticking).
void BM_DrawListWithChangingLabels(benchmark::State& state) {
    Scene scene;
    eng::DrawList list;
    int n = 0;
    for (auto _ : state) {
        // n runs on across frames, so no label keeps its text: the first gets 0, then 200, then
        // 400. Setting the texts is part of the measured time.
        for (eng::Label* l : scene.labels) l->SetText(std::to_string(n++));
        list.Clear();
        eng::RenderSystem::Build(list);
        benchmark::DoNotOptimize(list.Size());
    }
}
BENCHMARK(BM_DrawListWithChangingLabels)->Unit(benchmark::kMicrosecond);

// A headless frame of the same scene: the draw list is skipped.
void BM_HeadlessFrameSkipsTheDrawList(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.engine.Step();
}
BENCHMARK(BM_HeadlessFrameSkipsTheDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
