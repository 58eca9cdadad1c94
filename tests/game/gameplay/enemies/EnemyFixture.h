#pragma once
// A headless engine with the game camera (camera manager), the player's ship, the
// enemy definitions with their real templates, the run's registry, and a probe that
// counts what the bus says about enemies. A test must leave the bus as it found it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "game/core/camera/CameraManager.h"
#include "game/core/events/EventManager.h"
#include "game/gameplay/defense/DefenseSystem.h"
#include "game/gameplay/enemies/Enemy.h"
#include "game/gameplay/enemies/EnemyDatabase.h"
#include "game/gameplay/enemies/EnemyList.h"
#include "game/gameplay/player/IDamageable.h"
#include "game/gameplay/player/Player.h"
#include "game/scenes/BuildEnemies.h"
#include "support/BroadcastState.h"

namespace Korvane::Test {

// Something the enemies can hurt: counts the damage it takes, and can end the run on
// a blow (as the ship does when it is destroyed).
class DamageProbe : public eng::Component, public IDamageable {
public:
    std::vector<float> Hits;
    bool LoseOnHit = false;
    void TakeDamage(float damage) override {
        Hits.push_back(damage);
        if (LoseOnHit) {
            GameStateData data;
            data.GameState = GameState::Summary;
            data.SummaryType = SummaryType::Lose;
            EventManager::OnGameStateChangedEvent(data);
        }
    }
};

class EnemyTest : public ::testing::Test {
protected:
    std::unique_ptr<eng::Runtime> runtime;
    eng::Engine* engine = nullptr;
    eng::Camera* camera = nullptr;
    Player* player = nullptr;
    std::unique_ptr<EnemyGroup::EnemyList> list;
    std::unique_ptr<EnemyGroup::EnemyDatabase> database;
    EnemyTemplateData templates;
    std::unique_ptr<eng::LogCapture> log;

    std::vector<EnemyGroup::EnemyName> destroyed;
    std::vector<SpecialEnemyAction> specials;
    std::vector<GameStateData> states;

    static void OnDestroyed(EnemyTest& self, EnemyGroup::EnemyName name, eng::Vec3) { self.destroyed.push_back(name); }
    static void OnSpecial(EnemyTest& self, SpecialEnemyAction a) { self.specials.push_back(a); }
    static void OnState(EnemyTest& self, GameStateData& d) { self.states.push_back(d); }

    void SetUp() override {
        ASSERT_EQ(EventManager::TotalListenerCount(), 0u);
        log = std::make_unique<eng::LogCapture>();
        runtime = std::make_unique<eng::Runtime>(eng::RuntimeOptions{.seed = 99});
        engine = &runtime->StartEngine();
        eng::GameObject* cam = eng::GameObject::Create("Main Camera");
        cam->SetActive(false);
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<eng::Camera>();
        cam->AddComponent<CameraManager>()->Camera = camera;
        cam->SetActive(true);

        eng::GameObject* ship = eng::GameObject::Create("Player");
        ship->transform().SetPosition({0, -3, 0});
        player = ship->AddComponent<Player>();

        list = std::make_unique<EnemyGroup::EnemyList>();
        list->Load();
        EventManager::OnEnemyDestroyed.Add(this, &OnDestroyed);
        EventManager::OnSpecialEnemyActionRecorded.Add(this, &OnSpecial);
        EventManager::OnGameStateChanged.Add(this, &OnState);
    }

    // Ends the engine before the test's own objects go.
    void StopEngine() {
        engine = nullptr;
        runtime->StopEngine();
    }
    void TearDown() override {
        EventManager::OnEnemyDestroyed.Remove(this, &OnDestroyed);
        EventManager::OnSpecialEnemyActionRecorded.Remove(this, &OnSpecial);
        EventManager::OnGameStateChanged.Remove(this, &OnState);
        StopEngine();
        database.reset();
        list.reset();
        log.reset();
        runtime.reset();
        EXPECT_EQ(EventManager::TotalListenerCount(), 0u) << "a listener was left on the bus";
    }

    // One definition per name, with the given stats and the game's templates and pools.
    struct Def {
        EnemyGroup::EnemyName Name;
        float Health = 50.f, Shield = 0.f, MoveSpeed = 0.f, ColliderDamage = 20.f, DetectRange = 0.f;
    };
    void Define(std::vector<Def> defs) {
        database = std::make_unique<EnemyGroup::EnemyDatabase>();
        for (const Def& d : defs) {
            auto so = std::make_unique<EnemyGroup::EnemySO>();
            so->EnemyName = d.Name;
            so->Health = d.Health;
            so->Shield = d.Shield;
            so->MoveSpeed = d.MoveSpeed;
            so->ColliderDamage = d.ColliderDamage;
            so->PlayerDetectRange = d.DetectRange;
            database->Add(std::move(so));
        }
        AttachEnemyTemplates(*database, templates, list.get());
        database->InitializeEnemies();
    }
    EnemyGroup::EnemySO& SO(EnemyGroup::EnemyName name) { return *database->Find(name); }

    template <class T = EnemyGroup::Enemy>
    T* Take(EnemyGroup::EnemyName name, eng::Vec3 at) {
        eng::GameObject* obj = SO(name).GetEnemy();
        obj->transform().SetPosition(at);
        return obj->GetComponent<T>();
    }

    // A solid, bodied object that takes damage.
    DamageProbe* MakeProbe(eng::Vec3 at, eng::Vec2 size = {0.5f, 0.5f}) {
        eng::GameObject* o = eng::GameObject::Create("Probe");
        o->transform().SetPosition(at);
        o->AddComponent<eng::Rigidbody2D>();
        o->AddComponent<eng::BoxCollider2D>(size, false);
        return o->AddComponent<DamageProbe>();
    }

    void Step(int frames = 1) { engine->StepFrames(frames); }
    // Whole frames covering this much game time.
    void StepSeconds(double seconds) { engine->StepFrames(int64_t(seconds * 60.0 + 0.5)); }

    static void Broadcast(GameState state, SummaryType summary = SummaryType::None) {
        Testing::BroadcastState(state, summary);
    }

    // The world point at a logical screen point (bottom-left origin).
    eng::Vec3 WorldAt(float x, float y) const { return camera->ScreenToWorldPoint({x, y, 10.f}); }
};

}  // namespace Korvane::Test
