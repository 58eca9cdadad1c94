#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {
namespace {

struct Entry {
    Bounds2D bounds;
    Collider2D* collider;
    Rigidbody2D* body;
    uint32_t id;  // the collider's id
};

// What the grid's pair loop reads of an entry, copied into cell order: the loop walks its
// cells' items in a row rather than hopping about the entries (or the colliders). `col`
// and `row` are the cell of the box's lower-left corner.
struct CellItem {
    Bounds2D bounds;
    Rigidbody2D* body;
    uint32_t entry;
    uint16_t col, row;
};

// Two overlapping entries by their places, `a` before `b`. The entries stand in rising id
// order, so (a, b) orders the pairs as (lower id, higher id) does.
struct Pair {
    uint32_t a, b;
};

// A contact that began, the lower id first.
struct Contact {
    Collider2D* a;
    Collider2D* b;
};

// The world's state; reused from step to step so a steady step allocates nothing.
struct World {
    // The registered colliders in the order they came, which is their ids' order (the ids
    // stand beside them). One that leaves leaves a gap (null), closed at the next step: a
    // busy frame sees many leave, and finding and erasing each in a crowd of thousands
    // cost in line with the crowd.
    std::vector<Collider2D*> colliders;
    std::vector<uint32_t> colliderIds;
    size_t colliderGaps = 0;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Entry> entries;
    std::vector<Pair> pairs;  // this step's first `pairCount` are in use (the rest is room)
    size_t pairCount = 0;
    std::vector<uint64_t> touching;  // sorted keys of the pairs touching after the last step
    std::vector<uint64_t> nextTouching;
    std::vector<Contact> began;
    std::vector<Rigidbody2D*> bodySnapshot;
    // The broad phase's grid: per cell, the entries whose bounds cover it.
    std::vector<uint32_t> cellStart;
    std::vector<CellItem> cellItems;
    std::vector<int> cellRange;  // per entry: first and last cell column and row
    std::vector<uint32_t> cellFill;
    std::vector<uint32_t> cellBodiedEnd;  // per cell: where its static colliders begin
    std::vector<Pair> sortScratch;
    std::vector<uint32_t> sortStartA, sortStartB;  // per entry: where its pairs go
    uint64_t bodyEpoch = 0;      // bumped when a body is made or freed
    bool stepping = false;
    uint32_t nextId = 1;

    // Room for a busy run from the start (about 100 KB): the lists then do not grow, one
    // new highest count after another, in the middle of a run's frames.
    static constexpr size_t kRoom = 1024;
    World() {
        colliders.reserve(kRoom);
        colliderIds.reserve(kRoom);
        bodies.reserve(kRoom);
        bodySnapshot.reserve(kRoom);
        entries.reserve(kRoom);
        pairs.resize(kRoom);
        touching.reserve(kRoom);
        nextTouching.reserve(kRoom);
        began.reserve(kRoom);
        cellStart.reserve(kRoom + 1);
        cellFill.reserve(kRoom);
        cellBodiedEnd.reserve(kRoom);
        cellItems.reserve(2 * kRoom);
        cellRange.reserve(4 * kRoom);
    }
};

World& W() {
    static World world;
    return world;
}

// With the last collider and body gone, no contact is left.
void ForgetContactsIfIdle() {
    World& w = W();
    if (w.stepping || w.colliders.size() > w.colliderGaps || !w.bodies.empty()) return;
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

// Room for `n` items and half as many again: the step's lists are refilled each frame to
// sizes that wander, and assigning past the room would allocate the exact size each time
// a new highest count comes.
template <class T>
void Room(std::vector<T>& v, size_t n) {
    if (v.capacity() < n) v.reserve(n + n / 2 + 64);
}

// Bins the entries into square cells about the size of a typical box and tests the pairs
// that share a cell, each pair once: in the cell that holds the lower-left corner of
// where the two overlap. The cost follows the number of boxes and of true neighbours,
// however the boxes lie (a tall, narrow field sweeps badly along either axis).
void FindPairs(World& w) {
    w.pairCount = 0;
    const size_t n = w.entries.size();
    if (n < 2) return;
    Bounds2D all = w.entries[0].bounds;
    double extent = 0.0;
    for (const Entry& e : w.entries) {
        all.minX = std::min(all.minX, e.bounds.minX);
        all.minY = std::min(all.minY, e.bounds.minY);
        all.maxX = std::max(all.maxX, e.bounds.maxX);
        all.maxY = std::max(all.maxY, e.bounds.maxY);
        extent += double(std::max(e.bounds.maxX - e.bounds.minX, e.bounds.maxY - e.bounds.minY));
    }
    const float width = std::max(all.maxX - all.minX, 1e-6f), height = std::max(all.maxY - all.minY, 1e-6f);
    // A cell of about the mean box, but never so many cells that they outnumber the boxes
    // by far (a stray box far away only makes the cells coarser).
    float cell = std::max(float(extent / double(n)), 1e-6f);
    const float fewest = std::sqrt(width * height / float(4 * n + 64));
    cell = std::max({cell, fewest, width / 1024.f, height / 1024.f});
    const int cols = std::max(1, std::min(1024, int(width / cell) + 1));
    const int rows = std::max(1, std::min(1024, int(height / cell) + 1));
    const float inv = 1.f / cell;
    auto col = [&](float x) { return std::clamp(int((x - all.minX) * inv), 0, cols - 1); };
    auto row = [&](float y) { return std::clamp(int((y - all.minY) * inv), 0, rows - 1); };

    // Counting sort of (entry, cell) into the cells.
    const size_t cells = size_t(cols) * size_t(rows);
    Room(w.cellStart, cells + 1);
    Room(w.cellFill, cells);
    Room(w.cellBodiedEnd, cells);
    Room(w.cellRange, 4 * n);
    w.cellStart.assign(cells + 1, 0u);
    w.cellRange.resize(4 * n);
    for (size_t i = 0; i < n; ++i) {
        const Bounds2D& b = w.entries[i].bounds;
        int* r = &w.cellRange[4 * i];
        r[0] = col(b.minX); r[1] = col(b.maxX); r[2] = row(b.minY); r[3] = row(b.maxY);
        for (int y = r[2]; y <= r[3]; ++y)
            for (int x = r[0]; x <= r[1]; ++x) ++w.cellStart[size_t(y) * size_t(cols) + size_t(x) + 1];
    }
    for (size_t c = 0; c < cells; ++c) w.cellStart[c + 1] += w.cellStart[c];
    Room(w.cellItems, w.cellStart[cells]);
    w.cellItems.resize(w.cellStart[cells]);
    {
        // Each cell lists the colliders on a body first, then the static ones: two static
        // colliders never meet, so a cell crowded with static ones (a swarm of shots)
        // costs in line with them, not with their square.
        std::vector<uint32_t>& next = w.cellFill;
        next.assign(w.cellStart.begin(), w.cellStart.end() - 1);
        for (int bodied = 1; bodied >= 0; --bodied) {
            for (size_t i = 0; i < n; ++i) {
                if ((w.entries[i].body != nullptr) != bool(bodied)) continue;
                const int* r = &w.cellRange[4 * i];
                for (int y = r[2]; y <= r[3]; ++y)
                    for (int x = r[0]; x <= r[1]; ++x)
                        w.cellItems[next[size_t(y) * size_t(cols) + size_t(x)]++] = {w.entries[i].bounds, w.entries[i].body, uint32_t(i), uint16_t(r[0]), uint16_t(r[2])};
            }
            // After the first pass each cell's fill mark is where its static ones begin.
            if (bodied) w.cellBodiedEnd.assign(next.begin(), next.end());
        }
    }

    // Without branches on the tests: in a crowded cell about half of the boxes met overlap,
    // and a guess at each test that fails half of the time cost more than the test. Each
    // candidate is written and kept (the count moves on) only if it holds.
    size_t count = 0;
    for (size_t c = 0; c < cells; ++c) {
        const uint32_t begin = w.cellStart[c], end = w.cellStart[c + 1], bodiedEnd = w.cellBodiedEnd[c];
        if (end - begin < 2 || bodiedEnd == begin) continue;
        const uint32_t cx = uint32_t(c % size_t(cols)), cy = uint32_t(c / size_t(cols));
        for (uint32_t p = begin; p < bodiedEnd; ++p) {
            const size_t most = count + (end - p);
            if (w.pairs.size() < most) w.pairs.resize(most + most / 2 + 64);
            Pair* out = w.pairs.data() + count;
            const CellItem a = w.cellItems[p];
            for (uint32_t q = p + 1; q < end; ++q) {
                const CellItem& b = w.cellItems[q];
                // Parts of one body never meet; touching edges do not overlap; a pair is
                // kept only in the cell of its overlap's lower-left corner (the corner's
                // cell is the greater of the two boxes' lower-left cells).
                const bool meets = (a.body != b.body) & (a.bounds.minX < b.bounds.maxX) & (b.bounds.minX < a.bounds.maxX) &
                                   (a.bounds.minY < b.bounds.maxY) & (b.bounds.minY < a.bounds.maxY) &
                                   (std::max(a.col, b.col) == cx) & (std::max(a.row, b.row) == cy);
                *out = {std::min(a.entry, b.entry), std::max(a.entry, b.entry)};
                out += meets;
            }
            count = size_t(out - w.pairs.data());
        }
    }
    w.pairCount = count;
}

// Orders the pairs by (a, b): a counting sort by `b`, then a stable one by `a` (a crowded
// step finds tens of thousands of pairs, and a comparison sort of them cost more than
// finding them). Each pair is found once, so the order is the one a comparison sort gives.
void SortPairs(World& w) {
    const size_t m = w.pairCount, n = w.entries.size();
    Pair* pairs = w.pairs.data();
    if (m < 64) {
        std::sort(pairs, pairs + m, [](const Pair& x, const Pair& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; });
        return;
    }
    if (w.sortScratch.size() < m) w.sortScratch.resize(m + m / 2 + 64);
    Room(w.sortStartA, n + 1);
    Room(w.sortStartB, n + 1);
    w.sortStartA.assign(n + 1, 0u);
    w.sortStartB.assign(n + 1, 0u);
    uint32_t* startA = w.sortStartA.data();
    uint32_t* startB = w.sortStartB.data();
    for (size_t i = 0; i < m; ++i) {
        ++startA[pairs[i].a + 1];
        ++startB[pairs[i].b + 1];
    }
    for (size_t e = 0; e < n; ++e) {
        startA[e + 1] += startA[e];
        startB[e + 1] += startB[e];
    }
    Pair* other = w.sortScratch.data();
    for (size_t i = 0; i < m; ++i) other[startB[pairs[i].b]++] = pairs[i];
    for (size_t i = 0; i < m; ++i) pairs[startA[other[i].a]++] = other[i];
}

}  // namespace

// ---- colliders -------------------------------------------------------------------------

// Room for the listeners of its first contact, taken as the collider is made rather than
// in the middle of a frame.
Collider2D::Collider2D() : _id(0) { _listeners.reserve(kListenerRoom); }

void Collider2D::OnEnable() {
    // A collider that comes back is a new participant: its contacts begin again.
    _id = W().nextId++;
    Physics2D::Register(this);
}

void Collider2D::OnDisable() { Physics2D::Unregister(this); }

bool Collider2D::Participates() const { return IsAlive() && IsActiveAndEnabled(); }

// The answer holds while no component comes to or leaves this object, no body is made or
// freed anywhere and no object changes parent; a body found may since have been destroyed.
Rigidbody2D* Collider2D::AttachedRigidbody() const {
    const uint64_t stamp = gameObject()->ComponentStamp(), epoch = W().bodyEpoch + GameObject::ParentChanges();
    if (stamp == _bodyStamp && epoch == _bodyEpoch && (!_body || _body->IsAlive())) return _body;
    _body = nullptr;
    for (GameObject* o = gameObject(); o && !_body; o = o->Parent()) _body = o->GetComponent<Rigidbody2D>();
    _bodyStamp = stamp;
    _bodyEpoch = epoch;
    return _body;
}

const std::vector<Collider2D::Listener>& Collider2D::ContactListeners() {
    const uint64_t stamp = gameObject()->ComponentStamp();
    if (stamp != _listenerStamp) {
        _listeners.clear();
        for (auto& c : gameObject()->Components())
            if (auto* l = dynamic_cast<IContactListener*>(c.get())) _listeners.push_back({c.get(), l});
        _listenerStamp = stamp;
    }
    return _listeners;
}

// A contact to each listening component of `self`'s object, as they stand when it begins.
void Physics2D::Deliver(Collider2D* self, Collider2D* other, bool trigger) {
    const std::vector<Collider2D::Listener>& listeners = self->ContactListeners();
    const size_t count = listeners.size();
    for (size_t i = 0; i < count; ++i) {
        // By index: a handler that adds a component leaves this list as it is until the
        // next contact.
        const Collider2D::Listener entry = self->_listeners[i];
        if (!entry.component->IsAlive() || !entry.component->IsActiveAndEnabled()) continue;
        if (!self->Participates() || !other->Participates()) return;
        if (trigger) {
            entry.listener->OnTriggerEnter2D(other);
        } else {
            Collision2D col{other, self, other->AttachedRigidbody(), other->gameObject()};
            entry.listener->OnCollisionEnter2D(col);
        }
    }
}

Bounds2D BoxCollider2D::WorldBounds() const {
    const Transform& t = transform();
    Vec3 c = t.TransformPoint(Vec3(offset));
    Vec3 s = t.LossyScale();
    Vec2 half{std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f};
    return BoxBounds(c.xy(), half, t.Rotation());
}

// ---- bodies ----------------------------------------------------------------------------

Rigidbody2D::Rigidbody2D() { ++W().bodyEpoch; }
Rigidbody2D::~Rigidbody2D() { ++W().bodyEpoch; }

void Rigidbody2D::OnEnable() { Physics2D::Register(this); }

void Rigidbody2D::OnDisable() {
    _moveRequest.reset();
    Physics2D::Unregister(this);
}

Vec2 Rigidbody2D::Position() const { return _moveRequest ? *_moveRequest : transform().Position().xy(); }

void Rigidbody2D::StepBody(float dt) {
    Transform& t = transform();
    if (_moveRequest) {
        Vec3 p = t.Position();
        t.SetPosition({_moveRequest->x, _moveRequest->y, p.z});
        _moveRequest.reset();
    } else if (linearVelocity.x != 0.f || linearVelocity.y != 0.f) {
        t.Translate(Vec3(linearVelocity * dt));
    }
    if (angularVelocity != 0.f) {
        t.SetRotation(t.Rotation() + angularVelocity * dt);
    }
}

// ---- the world -------------------------------------------------------------------------

void Physics2D::Register(Collider2D* c) {
    World& w = W();
    w.colliders.push_back(c);
    w.colliderIds.push_back(c->ColliderId());
}

void Physics2D::Unregister(Collider2D* c) {
    World& w = W();
    // Found by its id (a search from the start once the ids ran out and began again).
    const auto at = std::lower_bound(w.colliderIds.begin(), w.colliderIds.end(), c->ColliderId());
    size_t i = size_t(at - w.colliderIds.begin());
    if (i == w.colliders.size() || w.colliders[i] != c) i = size_t(std::find(w.colliders.begin(), w.colliders.end(), c) - w.colliders.begin());
    if (i < w.colliders.size()) {
        w.colliders[i] = nullptr;
        ++w.colliderGaps;
    }
    ForgetContactsIfIdle();
}

namespace {
// Closes the gaps the colliders that left have left, keeping the others' order.
void CloseColliderGaps(World& w) {
    if (w.colliderGaps == 0) return;
    size_t kept = 0;
    for (size_t i = 0; i < w.colliders.size(); ++i)
        if (w.colliders[i]) {
            w.colliders[kept] = w.colliders[i];
            w.colliderIds[kept++] = w.colliderIds[i];
        }
    w.colliders.resize(kept);
    w.colliderIds.resize(kept);
    w.colliderGaps = 0;
}
}  // namespace

void Physics2D::Register(Rigidbody2D* b) {
    W().bodies.push_back(b);
}

void Physics2D::Unregister(Rigidbody2D* b) {
    EraseOne(W().bodies, b);
    ForgetContactsIfIdle();
}

void Physics2D::Reset() {
    World& w = W();
    w.colliders.clear();
    w.colliderIds.clear();
    w.colliderGaps = 0;
    w.bodies.clear();
    w.touching.clear();
}

size_t Physics2D::ContactCount() { return W().touching.size(); }

void Physics2D::Step(float dt) {
    World& w = W();
    w.stepping = true;

    // 1 bodies move (a snapshot: moving never changes the list, but be safe)
    Room(w.bodySnapshot, w.bodies.size());
    w.bodySnapshot.assign(w.bodies.begin(), w.bodies.end());
    for (Rigidbody2D* b : w.bodySnapshot)
        if (b->IsAlive() && b->IsActiveAndEnabled()) b->StepBody(dt);

    // 2 broad phase: a uniform grid over the participants
    CloseColliderGaps(w);
    w.entries.clear();
    bool inIdOrder = true;
    for (Collider2D* c : w.colliders)
        if (c->Participates()) {
            const uint32_t id = c->ColliderId();
            if (!w.entries.empty() && w.entries.back().id >= id) inIdOrder = false;
            w.entries.push_back({c->WorldBounds(), c, c->AttachedRigidbody(), id});
        }
    // Colliders register as they take their ids, so this holds unless the ids ran out and
    // began again; the pairs are ordered by their entries' places.
    if (!inIdOrder) std::sort(w.entries.begin(), w.entries.end(), [](const Entry& x, const Entry& y) { return x.id < y.id; });
    FindPairs(w);
    SortPairs(w);

    // 3 the contacts that began: in this step's pairs, not in the last step's
    w.began.clear();
    w.nextTouching.clear();
    size_t k = 0;
    for (size_t i = 0; i < w.pairCount; ++i) {
        const Pair& p = w.pairs[i];
        const uint64_t key = (uint64_t(w.entries[p.a].id) << 32) | w.entries[p.b].id;
        w.nextTouching.push_back(key);
        while (k < w.touching.size() && w.touching[k] < key) ++k;
        if (k < w.touching.size() && w.touching[k] == key) continue;
        w.began.push_back({w.entries[p.a].collider, w.entries[p.b].collider});
    }
    w.touching.swap(w.nextTouching);

    // 4 delivery from the snapshot; handlers may destroy or deactivate either side
    for (size_t i = 0; i < w.began.size(); ++i) {
        Contact p = w.began[i];
        if (!p.a->Participates() || !p.b->Participates()) continue;
        bool trigger = p.a->isTrigger || p.b->isTrigger;
        Deliver(p.a, p.b, trigger);
        if (!p.a->Participates() || !p.b->Participates()) continue;
        Deliver(p.b, p.a, trigger);
    }

    w.stepping = false;
    ForgetContactsIfIdle();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angle) {
    std::vector<Collider2D*> out;
    Bounds2D box = BoxBounds(center, {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f}, angle);
    for (Collider2D* c : W().colliders)
        if (c && c->Participates() && c->WorldBounds().Overlaps(box)) out.push_back(c);
    return out;
}

}  // namespace eng
