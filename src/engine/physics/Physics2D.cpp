#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"

namespace eng {
namespace {

struct Entry {
    Bounds2D bounds;
    Collider2D* collider;
    Rigidbody2D* body;
};

struct Pair {
    uint64_t key;
    Collider2D* a;
    Collider2D* b;
};

// The world's state; reused from step to step so a steady step allocates nothing.
struct World {
    std::vector<Collider2D*> colliders;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Entry> entries;
    std::vector<Pair> pairs;
    std::vector<uint64_t> touching;  // sorted keys of the pairs touching after the last step
    std::vector<uint64_t> nextTouching;
    std::vector<Pair> began;
    std::vector<Rigidbody2D*> bodySnapshot;
    std::vector<IContactListener*> listeners;
    Engine* engine = nullptr;
    int hookId = 0;
    bool stepping = false;
    uint32_t nextId = 1;
};

World& W() {
    static World world;
    return world;
}

void EnsureHook() {
    World& w = W();
    if (!Engine::HasCurrent()) return;
    Engine& e = Engine::Current();
    if (w.engine == &e && w.hookId != 0) return;
    w.engine = &e;
    w.touching.clear();
    w.hookId = e.AddHook(FramePhase::Physics, [] { Physics2D::Step(Time::DeltaTime()); });
}

void DropHookIfIdle() {
    World& w = W();
    if (w.stepping || !w.colliders.empty() || !w.bodies.empty()) return;
    if (w.engine && w.hookId != 0 && Engine::HasCurrent() && &Engine::Current() == w.engine) w.engine->RemoveHook(w.hookId);
    w.engine = nullptr;
    w.hookId = 0;
    w.touching.clear();
}

template <class T>
void EraseOne(std::vector<T*>& v, T* p) {
    auto it = std::find(v.begin(), v.end(), p);
    if (it != v.end()) v.erase(it);
}

Bounds2D BoxBounds(Vec2 center, Vec2 half, float degrees) {
    float r = std::fmod(degrees, 360.f);
    if (std::fabs(r) > 1e-4f) {
        float c = std::fabs(std::cos(r * kDeg2Rad)), s = std::fabs(std::sin(r * kDeg2Rad));
        half = {c * half.x + s * half.y, s * half.x + c * half.y};
    }
    return {center.x - half.x, center.y - half.y, center.x + half.x, center.y + half.y};
}

void Deliver(Collider2D* self, Collider2D* other, bool trigger) {
    World& w = W();
    GameObject* obj = self->gameObject();
    w.listeners.clear();
    for (auto& c : obj->Components())
        if (auto* l = dynamic_cast<IContactListener*>(c.get())) w.listeners.push_back(l);
    for (IContactListener* l : w.listeners) {
        auto* comp = dynamic_cast<Component*>(l);
        if (!comp || !comp->IsAlive() || !comp->IsActiveAndEnabled()) continue;
        if (!self->Participates() || !other->Participates()) return;
        if (trigger) {
            l->OnTriggerEnter2D(other);
        } else {
            Collision2D col{other, self, other->AttachedRigidbody(), other->gameObject()};
            l->OnCollisionEnter2D(col);
        }
    }
}

}  // namespace

// ---- colliders -------------------------------------------------------------------------

Collider2D::Collider2D() : _id(0) {}

void Collider2D::OnEnable() {
    // A collider that comes back is a new participant: its contacts begin again.
    _id = W().nextId++;
    Physics2D::Register(this);
}

void Collider2D::OnDisable() { Physics2D::Unregister(this); }

bool Collider2D::Participates() const { return IsAlive() && IsActiveAndEnabled(); }

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    for (GameObject* o = gameObject(); o; o = o->Parent())
        if (auto* b = o->GetComponent<Rigidbody2D>()) return b;
    return nullptr;
}

Bounds2D BoxCollider2D::WorldBounds() const {
    const Transform& t = transform();
    Vec3 c = t.TransformPoint(Vec3(offset));
    Vec3 s = t.LossyScale();
    Vec2 half{std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f};
    return BoxBounds(c.xy(), half, t.Rotation());
}

// ---- bodies ----------------------------------------------------------------------------

void Rigidbody2D::OnEnable() { Physics2D::Register(this); }

void Rigidbody2D::OnDisable() {
    _moveRequest.reset();
    _rotationRequest.reset();
    Physics2D::Unregister(this);
}

Vec2 Rigidbody2D::Position() const { return _moveRequest ? *_moveRequest : transform().Position().xy(); }

float Rigidbody2D::Rotation() const { return _rotationRequest ? *_rotationRequest : transform().Rotation(); }

void Rigidbody2D::StepBody(float dt) {
    Transform& t = transform();
    if (_moveRequest) {
        Vec3 p = t.Position();
        t.SetPosition({_moveRequest->x, _moveRequest->y, p.z});
        _moveRequest.reset();
    } else if (linearVelocity.x != 0.f || linearVelocity.y != 0.f) {
        t.Translate(Vec3(linearVelocity * dt));
    }
    if (_rotationRequest) {
        t.SetRotation(*_rotationRequest);
        _rotationRequest.reset();
    } else if (angularVelocity != 0.f) {
        t.SetRotation(t.Rotation() + angularVelocity * dt);
    }
}

// ---- the world -------------------------------------------------------------------------

void Physics2D::Register(Collider2D* c) {
    EnsureHook();
    W().colliders.push_back(c);
}

void Physics2D::Unregister(Collider2D* c) {
    EraseOne(W().colliders, c);
    DropHookIfIdle();
}

void Physics2D::Register(Rigidbody2D* b) {
    EnsureHook();
    W().bodies.push_back(b);
}

void Physics2D::Unregister(Rigidbody2D* b) {
    EraseOne(W().bodies, b);
    DropHookIfIdle();
}

size_t Physics2D::ColliderCount() { return W().colliders.size(); }
size_t Physics2D::BodyCount() { return W().bodies.size(); }
size_t Physics2D::ContactCount() { return W().touching.size(); }

void Physics2D::Step(float dt) {
    World& w = W();
    w.stepping = true;

    // 1 bodies move (a snapshot: moving never changes the list, but be safe)
    w.bodySnapshot.assign(w.bodies.begin(), w.bodies.end());
    for (Rigidbody2D* b : w.bodySnapshot)
        if (b->IsAlive() && b->IsActiveAndEnabled()) b->StepBody(dt);

    // 2 broad phase: sort and sweep on x
    w.entries.clear();
    for (Collider2D* c : w.colliders)
        if (c->Participates()) w.entries.push_back({c->WorldBounds(), c, c->AttachedRigidbody()});
    std::sort(w.entries.begin(), w.entries.end(), [](const Entry& a, const Entry& b) { return a.bounds.minX < b.bounds.minX; });
    w.pairs.clear();
    const size_t n = w.entries.size();
    for (size_t i = 0; i < n; ++i) {
        const Entry& a = w.entries[i];
        for (size_t j = i + 1; j < n && w.entries[j].bounds.minX < a.bounds.maxX; ++j) {
            const Entry& b = w.entries[j];
            if (!a.body && !b.body) continue;  // two static colliders never meet
            if (a.body == b.body) continue;    // parts of one body
            if (!(a.bounds.minY < b.bounds.maxY && b.bounds.minY < a.bounds.maxY)) continue;
            uint32_t ia = a.collider->ColliderId(), ib = b.collider->ColliderId();
            if (ia < ib)
                w.pairs.push_back({(uint64_t(ia) << 32) | ib, a.collider, b.collider});
            else
                w.pairs.push_back({(uint64_t(ib) << 32) | ia, b.collider, a.collider});
        }
    }
    std::sort(w.pairs.begin(), w.pairs.end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });

    // 3 the contacts that began: in this step's pairs, not in the last step's
    w.began.clear();
    w.nextTouching.clear();
    size_t k = 0;
    for (const Pair& p : w.pairs) {
        w.nextTouching.push_back(p.key);
        while (k < w.touching.size() && w.touching[k] < p.key) ++k;
        if (k < w.touching.size() && w.touching[k] == p.key) continue;
        w.began.push_back(p);
    }
    w.touching.swap(w.nextTouching);

    // 4 delivery from the snapshot; handlers may destroy or deactivate either side
    for (size_t i = 0; i < w.began.size(); ++i) {
        Pair p = w.began[i];
        if (!p.a->Participates() || !p.b->Participates()) continue;
        bool trigger = p.a->isTrigger || p.b->isTrigger;
        Deliver(p.a, p.b, trigger);
        if (!p.a->Participates() || !p.b->Participates()) continue;
        Deliver(p.b, p.a, trigger);
    }

    w.stepping = false;
    DropHookIfIdle();
}

static size_t Overlap(Vec2 center, Vec2 size, float angle, std::vector<Collider2D*>& out) {
    Bounds2D box = BoxBounds(center, {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f}, angle);
    for (Collider2D* c : W().colliders)
        if (c->Participates() && c->WorldBounds().Overlaps(box)) out.push_back(c);
    return out.size();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angle) {
    std::vector<Collider2D*> out;
    Overlap(center, size, angle, out);
    return out;
}

size_t Physics2D::OverlapBoxNonAlloc(Vec2 center, Vec2 size, std::vector<Collider2D*>& out, float angle) {
    out.clear();
    return Overlap(center, size, angle, out);
}

}  // namespace eng
