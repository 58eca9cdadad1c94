// Render and start-up costs of the window layer: one busy frame under SDL's software
// renderer (offscreen video driver, no display needed), and the one-time cost of
// painting every sprite and synthesising every sound.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "BenchReport.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteLibrary.h"
#include "game/art/Art.h"
#include "game/core/audio/SynthesizedClips.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

void BM_FrameWith200LabelsAnd1000Sprites(benchmark::State& state) {
    // Has to be set before the platform is created, as SDL picks its video driver when video
    // starts. The final 1 replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    eng::SdlOptions o;
    o.renderer = eng::SdlOptions::Renderer::Cpu;
    o.hidden = true;
    o.audio = false;
    // With vsync on, a frame could wait for the display and the figure would show the refresh
    // rate, not the drawing.
    o.vsync = false;
    std::string error;
    auto platform = eng::CreateSdlPlatform(o, error);
    if (!platform) {
        // SkipWithError only marks the run as failed and does not leave the function, so the
        // return is needed before platform is used.
        state.SkipWithError(error.c_str());
        return;
    }
    eng::SpriteLibrary lib;
    Korvane::Art::RegisterGameArt(lib);
    platform->LoadSprites(lib);

    const char* sprites[] = {Korvane::Art::Fighter, Korvane::Art::ItemGold, Korvane::Art::ItemExperience,
                             Korvane::Art::ShotPlasma, Korvane::Art::EnemyPlasma, Korvane::Art::Bomber,
                             Korvane::Art::Asteroid, Korvane::Art::ShotMultiPlasma};
    eng::DrawList list;
    eng::DrawCmd bg;
    bg.texture = Korvane::Art::BackgroundSpace;
    bg.center = {540, 960};
    bg.size = {1080, 1920};
    bg.sortKey = -100;
    list.Add(bg);
    for (int i = 0; i < 1000; ++i) {
        eng::DrawCmd d;
        d.texture = sprites[i % 8];
        // Fixed strides scatter the sprites without a random generator: sprite 12 lands at x =
        // 1164 % 1080 = 84 and y = 2316 % 1920 = 396. 97 shares no factor with 1080, so no two
        // sprites have the same x.
        d.center = {float((i * 97) % 1080), float((i * 193) % 1920)};
        d.size = lib.NativeSize(d.texture) * 0.6f;
        // One sprite in five takes its index as its angle, so 365 is turned by 5 degrees; 0, 360
        // and 720 stay upright.
        d.rotationDeg = float(i % 5 == 0 ? i % 360 : 0);
        d.blend = i % 3 == 0 ? eng::DrawBlend::Additive : eng::DrawBlend::Alpha;
        // Sprites with the same key are 7 apart in index, so neighbours within a key never share a
        // texture out of the eight.
        d.sortKey = i % 7;
        list.Add(d);
    }
    for (int i = 0; i < 200; ++i) {
        eng::DrawCmd t;
        t.kind = eng::DrawKind::Text;
        // All 200 texts differ, for example "Gold 52" for 4 and "Label 5" for 5, but they stay the
        // same from frame to frame.
        t.text = i % 4 == 0 ? "Gold " + std::to_string(i * 13) : "Label " + std::to_string(i);
        // Eight columns by 25 rows, from (100, 60) to (940, 1788).
        t.center = {float(100 + (i % 8) * 120), float(60 + (i / 8) * 72)};
        t.size = {200, 50};
        t.fontSize = 28 + (i % 3) * 8;
        t.bold = i % 2 == 0;
        t.color = eng::Color(1.f, 0.9f, float(i % 10) / 10.f, 1.f);
        t.sortKey = 50;
        list.Add(t);
    }
    for (auto _ : state) platform->Render(list);
    state.counters["commands"] = double(list.Size());
}
BENCHMARK(BM_FrameWith200LabelsAnd1000Sprites)->Unit(benchmark::kMillisecond);

void BM_GenerateAllSprites(benchmark::State& state) {
    for (auto _ : state) {
        // A new library on each pass, so sprites painted by an earlier pass cannot be reused.
        eng::SpriteLibrary lib;
        Korvane::Art::RegisterGameArt(lib);
        lib.GenerateAll();
        benchmark::DoNotOptimize(lib.Pixels(Korvane::Art::PlayerShip));
        state.counters["sprites"] = double(lib.Count());
    }
}
BENCHMARK(BM_GenerateAllSprites)->Unit(benchmark::kMillisecond);

void BM_SynthesizeGameClips(benchmark::State& state) {
    for (auto _ : state) {
        auto clips = Korvane::SynthesizeGameClips();
        benchmark::DoNotOptimize(clips.data());
        state.counters["clips"] = double(clips.size());
    }
}
BENCHMARK(BM_SynthesizeGameClips)->Unit(benchmark::kMillisecond);

// What the game paints and synthesises before its first frame can show: every sprite and
// the effects (the songs are made on threads of their own meanwhile).
void BM_StartUpArtAndSound(benchmark::State& state) {
    for (auto _ : state) {
        eng::SpriteLibrary lib;
        Korvane::Art::RegisterGameArt(lib);
        lib.GenerateAll();
        Korvane::RegisterGameClips(true);
        // The wait for the songs is left out of the time. The library is still destroyed after the
        // clock resumes, so its clean-up is counted.
        state.PauseTiming();
        eng::AudioClips::Clear();  // waits for the songs
        state.ResumeTiming();
    }
    BenchReport::Goal(state, "start to the first frame within 50 ms of a bare SDL window; this is the game's own share");
}
BENCHMARK(BM_StartUpArtAndSound)->Unit(benchmark::kMillisecond);

}  // namespace

BENCH_REPORT_MAIN();
