// 2D physics: bodies moved by velocity and move requests, contacts that begin once per
// touching pair, trigger and solid contacts, handlers that destroy or deactivate, and the
// box overlap query.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Random.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"

using namespace eng;

namespace {

struct ContactLog : Component, IContactListener {
    std::vector<std::string> events;
    std::function<void(Collider2D*)> onEnter;
    void OnTriggerEnter2D(Collider2D* other) override {
        events.push_back("trigger:" + other->gameObject()->Name());
        if (onEnter) onEnter(other);
    }
    void OnCollisionEnter2D(const Collision2D& c) override {
        events.push_back("collision:" + c.gameObject->Name());
        EXPECT_EQ(c.otherCollider->gameObject(), gameObject());
        if (onEnter) onEnter(c.collider);
    }
};

struct Physics : ::testing::Test {
    Engine engine;

    struct Thing {
        GameObject* obj;
        Rigidbody2D* body;
        BoxCollider2D* box;
        ContactLog* log;
    };
    Thing Make(const std::string& name, Vec2 pos, bool trigger = false, bool withBody = true, Vec2 size = {1, 1}) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(Vec3(pos));
        Rigidbody2D* b = withBody ? o->AddComponent<Rigidbody2D>() : nullptr;
        auto* box = o->AddComponent<BoxCollider2D>(size, trigger);
        auto* log = o->AddComponent<ContactLog>();
        return {o, b, box, log};
    }
};

TEST_F(Physics, BodiesMoveByVelocityAndByMoveRequests) {
    Thing a = Make("a", {0, 0});
    a.body->linearVelocity = {6, -3};
    engine.Step();
    EXPECT_NEAR(a.obj->transform().Position().x, 0.1f, 1e-5f);
    EXPECT_NEAR(a.obj->transform().Position().y, -0.05f, 1e-5f);

    a.body->MovePosition({2, 2});
    EXPECT_EQ(a.body->Position(), Vec2(2, 2)) << "the request is where the body stands for this frame";
    EXPECT_NEAR(a.obj->transform().Position().x, 0.1f, 1e-5f) << "the object moves in the physics phase";
    engine.Step();
    EXPECT_EQ(a.obj->transform().Position().xy(), Vec2(2, 2)) << "a move request replaces the velocity for its step";

    a.body->linearVelocity = {};
    Time::SetTimeScale(0.f);
    a.body->MovePosition({5, 5});
    engine.Step();
    EXPECT_EQ(a.obj->transform().Position().xy(), Vec2(2, 2)) << "no physics while paused";
    Time::SetTimeScale(1.f);
    engine.Step();
    EXPECT_EQ(a.obj->transform().Position().xy(), Vec2(5, 5));
}

TEST_F(Physics, ContactsBeginOnceWhileTouchingAndAgainAfterParting) {
    Thing a = Make("a", {0, 0});
    Thing b = Make("b", {3, 0});
    engine.Step();
    EXPECT_TRUE(a.log->events.empty());

    b.body->MovePosition({0.5f, 0});
    engine.StepFrames(5);
    EXPECT_EQ(a.log->events, (std::vector<std::string>{"collision:b"}));
    EXPECT_EQ(b.log->events, (std::vector<std::string>{"collision:a"}));
    EXPECT_EQ(Physics2D::ContactCount(), 1u);

    b.body->MovePosition({1.0f, 0});  // edges touching do not overlap
    engine.Step();
    EXPECT_EQ(Physics2D::ContactCount(), 0u);
    b.body->MovePosition({0.9f, 0});
    engine.Step();
    EXPECT_EQ(a.log->events.size(), 2u) << "a pair that parted begins again";

    // A collider that is switched off and on is a new participant.
    b.box->SetEnabled(false);
    b.box->SetEnabled(true);
    engine.Step();
    EXPECT_EQ(a.log->events.size(), 3u);
}

TEST_F(Physics, TriggerAndSolidContacts) {
    Thing ship = Make("ship", {0, 0});
    Thing shot = Make("shot", {0, 0.2f}, /*trigger*/ true);
    Make("wall", {0, -0.3f}, false, /*withBody*/ false);
    Thing rock = Make("rock", {5, 5}, false, false);
    Thing rock2 = Make("rock2", {5, 5.2f}, false, false);
    engine.Step();
    std::vector<std::string> shipEvents = ship.log->events;
    std::sort(shipEvents.begin(), shipEvents.end());
    EXPECT_EQ(shipEvents, (std::vector<std::string>{"collision:wall", "trigger:shot"}));
    EXPECT_EQ(shot.log->events, (std::vector<std::string>{"trigger:ship", "trigger:wall"}));
    EXPECT_TRUE(rock.log->events.empty()) << "two static colliders never meet";
    EXPECT_TRUE(rock2.log->events.empty());
}

TEST_F(Physics, HandlersMayDestroyOrDeactivateAnything) {
    // One shot touches two enemies in the same step; the first contact destroys the shot,
    // so the second pair is skipped. An enemy's handler deactivating the other enemy stops
    // that pair too.
    Thing shot = Make("shot", {0, 0}, true);
    Thing e1 = Make("e1", {0.6f, 0});
    Thing e2 = Make("e2", {-0.6f, 0});
    int hits = 0;
    size_t shotEvents = 0;  // counted here: the shot's own log goes with it at the end of the frame
    shot.log->onEnter = [&](Collider2D*) { ++shotEvents; };
    auto hit = [&](Collider2D* other) {
        if (other->gameObject() == shot.obj) {
            ++hits;
            Destroy(shot.obj);
        }
    };
    e1.log->onEnter = hit;
    e2.log->onEnter = hit;
    Thing a = Make("a", {10, 0});
    Thing b = Make("b", {10.4f, 0});
    a.log->onEnter = [&](Collider2D* other) { other->gameObject()->SetActive(false); };
    engine.Step();
    EXPECT_EQ(hits, 1) << "a destroyed shot hits nothing more";
    EXPECT_EQ(shotEvents, 1u) << "the pair that destroyed the shot reached both sides";
    EXPECT_EQ(e1.log->events.size() + e2.log->events.size(), 1u);
    EXPECT_EQ(a.log->events.size(), 1u);
    EXPECT_TRUE(b.log->events.empty()) << "the deactivated side hears nothing";
    engine.Step();
    EXPECT_EQ(hits, 1);
}

TEST_F(Physics, OverlapBoxAllFindsCollidersTakingPart) {
    Make("a", {0, 0});
    Make("b", {2, 0}, true, false);
    Make("c", {0, 3});
    Thing scaled = Make("scaled", {-4, 0});
    scaled.obj->transform().SetLocalScale({4, 1, 1});  // spans x -6..-2
    Thing off = Make("off", {0.2f, 0.2f});
    off.obj->SetActive(false);

    auto names = [](std::vector<Collider2D*> v) {
        std::vector<std::string> out;
        for (auto* col : v) out.push_back(col->gameObject()->Name());
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(Physics2D::OverlapBoxAll({1, 0}, {2.2f, 1})), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(names(Physics2D::OverlapBoxAll({-2.1f, 0}, {0.2f, 0.2f})), (std::vector<std::string>{"scaled"}));
    EXPECT_TRUE(Physics2D::OverlapBoxAll({0, 1.5f}, {5, 0.5f}).empty());
    // Turned by 90 degrees, a tall thin box lies across and reaches a and b.
    EXPECT_EQ(names(Physics2D::OverlapBoxAll({1, 0}, {0.1f, 2.2f}, 90.f)), (std::vector<std::string>{"a", "b"}));
}

// Every contact a crowded step delivers, as (hearing collider's id, other's id).
struct CrowdLog : Component, IContactListener {
    std::vector<std::pair<uint32_t, uint32_t>>* heard = nullptr;
    void OnTriggerEnter2D(Collider2D* other) override { Note(other); }
    void OnCollisionEnter2D(const Collision2D& c) override { Note(c.collider); }
    void Note(Collider2D* other) { heard->push_back({GetComponent<BoxCollider2D>()->ColliderId(), other->ColliderId()}); }
};

TEST_F(Physics, CrowdedStepsDeliverEveryNewOverlapInIdOrder) {
    // A seeded crowd of boxes from tiny to many cells wide, on bodies and static, some
    // triggers, some in two parts of one body, moving through each other and switched
    // off and on: each step must deliver exactly the overlapping pairs that were not
    // touching before, by (lower id, higher id), each to both sides.
    RandomGenerator rng(11);
    std::vector<std::pair<uint32_t, uint32_t>> heard;
    std::vector<BoxCollider2D*> boxes;
    std::vector<Rigidbody2D*> bodies;
    auto add = [&](GameObject* o, Vec2 size) {
        auto* box = o->AddComponent<BoxCollider2D>(size, rng.Value() < 0.3f);
        o->AddComponent<CrowdLog>()->heard = &heard;
        boxes.push_back(box);
    };
    for (int i = 0; i < 400; ++i) {
        GameObject* o = GameObject::Create("box");
        o->transform().SetPosition({rng.Range(-12.f, 12.f), rng.Range(-30.f, 30.f), 0});
        const bool bodied = rng.Value() < 0.6f;
        if (bodied) {
            bodies.push_back(o->AddComponent<Rigidbody2D>());
            bodies.back()->linearVelocity = {rng.Range(-60.f, 60.f), rng.Range(-150.f, 150.f)};
        }
        const float side = i % 50 == 0 ? rng.Range(4.f, 12.f) : rng.Range(0.1f, 1.5f);
        add(o, {side, side * rng.Range(0.3f, 3.f)});
        if (bodied && i % 7 == 0) {  // a second part of the same body
            GameObject* part = GameObject::Create("part");
            part->SetParent(o, false);
            part->transform().SetLocalPosition({0.3f, 0.2f, 0});
            add(part, {1.f, 1.f});
        }
    }

    std::set<std::pair<uint32_t, uint32_t>> touching;
    for (int step = 0; step < 12; ++step) {
        if (step % 4 == 3)
            for (size_t i = 0; i < boxes.size(); i += 9) {  // back as new participants
                boxes[i]->SetEnabled(false);
                boxes[i]->SetEnabled(true);
            }
        heard.clear();
        engine.Step();

        std::set<std::pair<uint32_t, uint32_t>> now;
        std::vector<std::pair<uint32_t, uint32_t>> expected;
        for (BoxCollider2D* a : boxes)
            for (BoxCollider2D* b : boxes) {
                if (a->ColliderId() >= b->ColliderId() || !a->WorldBounds().Overlaps(b->WorldBounds())) continue;
                Rigidbody2D *ra = a->AttachedRigidbody(), *rb = b->AttachedRigidbody();
                if (ra == rb || (!ra && !rb)) continue;
                now.insert({a->ColliderId(), b->ColliderId()});
            }
        for (const auto& [lo, hi] : now)
            if (!touching.count({lo, hi})) {
                expected.push_back({lo, hi});
                expected.push_back({hi, lo});
            }
        ASSERT_GT(now.size(), 50u) << "a crowd that meets";
        EXPECT_EQ(heard, expected) << "step " << step;
        EXPECT_EQ(Physics2D::ContactCount(), now.size());
        touching = now;
    }
}

}  // namespace
