/*
 * Keeps a table of sprites and runs their generators on the caller's thread or on a pool.
 * GenerateAll, PaintInBackground and Paint all go through PaintEntry, where an entry moves from
 * Unpainted through Painting to Painted under one mutex, so two threads do not paint it at once.
 * Background threads hold pointers into _sprites, so whatever grows, moves or resets that vector
 * joins them first.
 */
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <atomic>

namespace eng {
namespace {

int PainterThreads(int threads, size_t sprites) {
    // hardware_concurrency may report 0, which the clamp lifts to 1. With threads 0, 16 cores and
    // 3 sprites, the 8 is then cut to 3.
    if (threads <= 0) threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    return std::max(1, std::min<int>(threads, int(sprites)));
}

}  // namespace

SpriteLibrary::SpriteLibrary() : _painters(std::make_unique<Painters>()) {}

SpriteLibrary::~SpriteLibrary() { JoinPainters(); }

SpriteLibrary::SpriteLibrary(SpriteLibrary&& other) noexcept : SpriteLibrary() { *this = std::move(other); }

SpriteLibrary& SpriteLibrary::operator=(SpriteLibrary&& other) noexcept {
    // Background painters hold their library's this and pointers to its entries, so both sides
    // must be idle before the entries change hands. Each library keeps its own Painters.
    JoinPainters();
    other.JoinPainters();
    _sprites = std::move(other._sprites);
    _index = std::move(other._index);
    return *this;
}

void SpriteLibrary::JoinPainters() {
    if (!_painters) return;
    for (std::thread& t : _painters->threads) t.join();
    _painters->threads.clear();
}

bool SpriteLibrary::Register(std::string name, int width, int height, Generator generator) {
    if (width <= 0 || height <= 0 || !generator || Has(name)) return false;
    JoinPainters();  // the painters hold entries of _sprites
    // The index copies the name before the entry takes it by move; the current size is the new
    // entry's position.
    _index.emplace(name, _sprites.size());
    _sprites.push_back({std::move(name), width, height, std::move(generator), {}, State::Unpainted});
    return true;
}

Vec2 SpriteLibrary::NativeSize(std::string_view name) const {
    auto it = _index.find(name);
    if (it == _index.end()) return {};
    const Entry& e = _sprites[it->second];
    return {float(e.width), float(e.height)};
}

std::vector<std::string> SpriteLibrary::Names() const {
    std::vector<std::string> out;
    out.reserve(_sprites.size());
    for (const Entry& e : _sprites) out.push_back(e.name);
    return out;
}

void SpriteLibrary::PaintEntry(Entry& e) {
    std::unique_lock lock(_painters->mutex);
    // The wait gives up the mutex, so the painting thread can take it to record Painted.
    if (e.state == State::Painting) _painters->painted.wait(lock, [&] { return e.state != State::Painting; });
    if (e.state == State::Painted) return;
    e.state = State::Painting;
    // Generators run unlocked so that different sprites paint in parallel; the Painting state
    // alone keeps other threads off this entry.
    lock.unlock();
    e.image.Resize(e.width, e.height);
    e.generator(e.image);
    // A generator may have resized the image, which must still agree with NativeSize.
    if (e.image.Width() != e.width || e.image.Height() != e.height) e.image.Resize(e.width, e.height);
    lock.lock();
    e.state = State::Painted;
    _painters->painted.notify_all();
}

// Biggest first so the threads finish together.
std::vector<SpriteLibrary::Entry*> SpriteLibrary::Unpainted() {
    std::vector<Entry*> todo;
    std::lock_guard lock(_painters->mutex);
    for (Entry& e : _sprites)
        if (e.state == State::Unpainted) todo.push_back(&e);
    std::stable_sort(todo.begin(), todo.end(),
                     [](const Entry* a, const Entry* b) { return a->width * a->height > b->width * b->height; });
    return todo;
}

void SpriteLibrary::GenerateAll(int threads) {
    JoinPainters();
    std::vector<Entry*> todo = Unpainted();
    if (todo.empty()) return;
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < todo.size(); i = next++) PaintEntry(*todo[i]);
    };
    threads = PainterThreads(threads, todo.size());
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too.
    for (int i = 1; i < threads; ++i) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
}

void SpriteLibrary::PaintInBackground(int threads) {
    JoinPainters();
    // The threads share ownership of the list and the counter, since they can outlive this call.
    auto todo = std::make_shared<std::vector<Entry*>>(Unpainted());
    if (todo->empty()) return;
    auto next = std::make_shared<std::atomic<size_t>>(0);
    for (int i = PainterThreads(threads, todo->size()); i > 0; --i)
        _painters->threads.emplace_back([this, todo, next] {
            for (size_t k = (*next)++; k < todo->size(); k = (*next)++) PaintEntry(*(*todo)[k]);
        });
}

bool SpriteLibrary::IsGenerated() const {
    std::lock_guard lock(_painters->mutex);
    return std::all_of(_sprites.begin(), _sprites.end(), [](const Entry& e) { return e.state == State::Painted; });
}

const Image* SpriteLibrary::Pixels(std::string_view name) const {
    auto it = _index.find(name);
    if (it == _index.end()) return nullptr;
    std::lock_guard lock(_painters->mutex);
    const Entry& e = _sprites[it->second];
    // An image still being painted is reported as null.
    return e.state == State::Painted ? &e.image : nullptr;
}

const Image* SpriteLibrary::Paint(std::string_view name) {
    auto it = _index.find(name);
    if (it == _index.end()) return nullptr;
    Entry& e = _sprites[it->second];
    PaintEntry(e);
    return &e.image;
}

void SpriteLibrary::ReleasePixels() {
    JoinPainters();
    for (Entry& e : _sprites) {
        e.image = Image();
        e.state = State::Unpainted;
    }
}

}  // namespace eng
