// One simulated frame of a busy run: 150 player projectiles, 250 enemies and 500 pickups in
// flight, with contacts, damage, pulls of the pickups and the screen-bound tests. Headless:
// simulation only, no drawing. The goal is well under 1 ms per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Prefs.h"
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

namespace {

using namespace Korvane;

class BenchEnemy : public EnemyGroup::Enemy {
public:
    EnemyGroup::EnemyName EnemyName() const override { return EnemyGroup::EnemyName::ShipFighter3; }
    void BaseStart() override {}
    void BaseUpdate() override {}
};

struct BusyRun {
    eng::Engine engine;
    EnemyGroup::EnemyList list;
    WeaponSystem::AbilitySO plasma;
    Player* ship = nullptr;

    BusyRun() {
        eng::Random::InitState(7);
        eng::Prefs::OpenInMemory();
        eng::GameObject* cam = eng::GameObject::Create("Main Camera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<eng::Camera>();
        ShipLayout layout = ShipLayout::Default();
        layout.MainMenuPosition = layout.PlayPosition = {0, -4.5f, 0};
        ship = BuildShip(layout);
        GameStateData message{GameState::StartMessage}, start{GameState::Start};
        EventManager::OnGameStateChangedEvent(message);
        EventManager::OnGameStateChangedEvent(start);
        list.Load();

        for (int i = 0; i < 250; ++i) {
            eng::GameObject* o = eng::GameObject::Create("Enemy");
            o->transform().SetPosition({eng::Random::Range(-2.5f, 2.5f), eng::Random::Range(0.f, 4.5f), 0});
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
        for (int i = 0; i < 150; ++i) {
            eng::GameObject* o = eng::Instantiate(*t);
            float x = -2.5f + 5.f * float(i) / 150.f;
            o->transform().SetPosition({x, -4.f + float(i % 30) * 0.3f, 0});
            auto* shot = o->GetComponent<WeaponSystem::Ability>();
            // A returned shot is launched again from the bottom: the flow stays steady.
            shot->Initialize(&plasma, [this, x](eng::GameObject* p) {
                p->transform().SetPosition({x, -4.f, 0});
                p->GetComponent<WeaponSystem::Ability>()->Initialize(&plasma, {});
            });
        }

        for (int i = 0; i < 500; ++i) {
            eng::GameObject* o = eng::GameObject::Create("Pickup");
            auto* item = o->AddComponent<EXP::DroppedItem>();
            float x = eng::Random::Range(-2.6f, 2.6f);
            ItemRequestData r{ItemName(i % 3), {x, eng::Random::Range(-2.5f, 4.5f), 0}, 1.f};
            // Leaving the bottom of the screen, a pickup comes back in at the top.
            item->Initialize(r, [x](eng::GameObject* p) { p->transform().SetPosition({x, 4.8f, 0}); });
        }
        engine.StepFrames(2);
    }
    ~BusyRun() { list.Unload(); }
};

void BM_RunFrame(benchmark::State& state) {
    auto run = std::make_unique<BusyRun>();
    for (auto _ : state) run->engine.Step();
    state.counters["objects"] = double(run->engine.ObjectCount());
    state.SetLabel("150 projectiles, 250 enemies, 500 pickups");
}
BENCHMARK(BM_RunFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
