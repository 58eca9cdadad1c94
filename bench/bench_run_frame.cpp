// One simulated frame of a busy run: 150 player projectiles, 250 enemies and 500 pickups in
// flight, with contacts, damage, pulls of the pickups and the screen-bound tests. Headless:
// simulation only, no drawing (goal: under 0.5 ms). Then the busy frame with 100, 1,000,
// 4,000 and 16,000 projectiles on the screen (goal: 4,000 in 2 ms, and a cost that grows
// in line with them: 16,000 cost at most 4 times 4,000), and the busy mix at 100 to 16,000
// objects on a field that grows with them, so that each meets as many others as in the
// busy frame (again in line with the objects).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "BenchReport.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/time/Engine.h"
#include "game/core/events/EventManager.h"
#include "game/gameplay/defense/DefenseSystem.h"
#include "game/gameplay/enemies/Enemy.h"
#include "game/gameplay/enemies/EnemyList.h"
#include "game/gameplay/exp/DroppedItem.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/weapons/AbilityKinds.h"
#include "game/gameplay/weapons/AbilitySO.h"
#include "game/scenes/BuildGameplayShip.h"
#include "game/scenes/GameRuntime.h"

// The counting operator new shared with the tests.
#include "../tests/support/AllocCounter.cpp"

namespace {

using namespace Korvane;

class BenchEnemy : public EnemyGroup::Enemy {
public:
    EnemyGroup::EnemyName EnemyName() const override { return EnemyGroup::EnemyName::ShipFighter3; }
    void BaseStart() override {}
    void BaseUpdate() override {}
};

struct BusyRun {
    GameRuntime runtime{{.seed = 7}};
    eng::Engine& engine = runtime.StartEngine();
    EnemyGroup::EnemyList list;
    WeaponSystem::AbilitySO plasma;
    Player* ship = nullptr;

    // The counts on a field `scale` times the screen's width and height (the camera shows
    // all of it).
    BusyRun(int projectiles, int enemies, int pickups, float scale) {
        eng::GameObject* cam = eng::GameObject::Create("Main Camera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<eng::Camera>()->orthographicSize = 5.f * scale;
        ShipLayout layout = ShipLayout::Default();
        layout.MainMenuPosition = layout.PlayPosition = {0, -4.5f, 0};
        ship = BuildShip(layout);
        GameStateData message{GameState::StartMessage}, start{GameState::Start};
        EventManager::OnGameStateChangedEvent(message);
        EventManager::OnGameStateChangedEvent(start);
        list.Load();

        for (int i = 0; i < enemies; ++i) {
            eng::GameObject* o = eng::GameObject::Create("Enemy");
            o->transform().SetPosition({eng::Random::Range(-2.5f, 2.5f) * scale, eng::Random::Range(0.f, 4.5f) * scale, 0});
            o->AddComponent<eng::Rigidbody2D>();
            o->AddComponent<eng::BoxCollider2D>(eng::Vec2{0.5f, 0.5f});
            auto* d = o->AddComponent<Defense::DefenseSystem>();
            o->AddComponent<BenchEnemy>();
            d->Initialize([] {}, 1e12f, 0.f, false);
            list.AddEnemy(&o->transform());
        }

        plasma.AbilityName = AbilityName::Plasma;
        plasma.AbilityStat = {{1, 10.f, 2.f, 10.f, 0.f}};
        plasma.AbilityLevel = 1;
        plasma.EnemyList = &list;
        RegisterProjectileTemplates();
        const eng::Template* t = eng::Templates::Find("Projectile_Plasma");
        for (int i = 0; i < projectiles; ++i) {
            eng::GameObject* o = eng::Instantiate(*t);
            float x = (-2.5f + 5.f * float(i) / float(projectiles)) * scale;
            o->transform().SetPosition({x, (-4.f + float(i % 30) * 0.3f) * scale, 0});
            auto* shot = o->GetComponent<WeaponSystem::Ability>();
            // A returned shot is launched again from the bottom: the flow stays steady.
            shot->Initialize(&plasma, [this, x, scale](eng::GameObject* p) {
                p->transform().SetPosition({x, -4.f * scale, 0});
                p->GetComponent<WeaponSystem::Ability>()->Initialize(&plasma, {});
            });
        }

        for (int i = 0; i < pickups; ++i) {
            eng::GameObject* o = eng::GameObject::Create("Pickup");
            auto* item = o->AddComponent<EXP::DroppedItem>();
            float x = eng::Random::Range(-2.6f, 2.6f) * scale;
            ItemRequestData r{ItemName(i % 3), {x, eng::Random::Range(-2.5f, 4.5f) * scale, 0}, 1.f};
            // Leaving the bottom of the screen, a pickup comes back in at the top.
            item->Initialize(r, [x, scale](eng::GameObject* p) { p->transform().SetPosition({x, 4.8f * scale, 0}); });
        }
        engine.StepFrames(2);
    }
    ~BusyRun() { list.Unload(); }
};

void BM_RunFrame(benchmark::State& state) {
    auto run = std::make_unique<BusyRun>(150, 250, 500, 1.f);
    const std::uint64_t before = Korvane::Test::AllocationCount();
    for (auto _ : state) run->engine.Step();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(Korvane::Test::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["objects"] = double(run->engine.ObjectCount());
    BenchReport::Goal(state, "0.5 ms and 0 allocations a frame (150 projectiles, 250 enemies, 500 pickups)");
}
BENCHMARK(BM_RunFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RunFrameProjectiles(benchmark::State& state) {
    auto run = std::make_unique<BusyRun>(int(state.range(0)), 250, 500, 1.f);
    for (auto _ : state) run->engine.Step();
    state.counters["objects"] = double(run->engine.ObjectCount());
    state.counters["contacts"] = double(eng::Physics2D::ContactCount());
    BenchReport::Goal(state, state.range(0) == 4000 ? "2 ms" : state.range(0) == 16000 ? "4 times the 4,000 figure or less" : "in line with the projectiles");
}
BENCHMARK(BM_RunFrameProjectiles)->Arg(100)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond)->MinTime(0.5)
    ->Repetitions(3)->ReportAggregatesOnly(true);

// The busy mix (per 18 objects: 3 projectiles, 5 enemies, 10 pickups).
void BM_RunFrameObjects(benchmark::State& state) {
    const int objects = int(state.range(0)), projectiles = objects * 3 / 18, enemies = objects * 5 / 18;
    auto run = std::make_unique<BusyRun>(projectiles, enemies, objects - projectiles - enemies, std::sqrt(float(objects) / 900.f));
    for (auto _ : state) run->engine.Step();
    state.counters["objects"] = double(run->engine.ObjectCount());
    state.counters["contacts"] = double(eng::Physics2D::ContactCount());
    BenchReport::Goal(state, "in line with the objects");
}
BENCHMARK(BM_RunFrameObjects)->Arg(100)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond)->MinTime(0.5)
    ->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCH_REPORT_MAIN();
