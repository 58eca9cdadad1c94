#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace eng {

bool SpriteLibrary::Register(std::string name, int width, int height, Generator generator) {
    if (width <= 0 || height <= 0 || !generator || Has(name)) return false;
    _index.emplace(name, _sprites.size());
    _sprites.push_back({std::move(name), width, height, std::move(generator), {}, false});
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

void SpriteLibrary::GenerateAll(int threads) {
    std::vector<Entry*> todo;
    for (Entry& e : _sprites)
        if (!e.painted) todo.push_back(&e);
    if (todo.empty()) return;
    // Biggest first so the threads finish together.
    std::stable_sort(todo.begin(), todo.end(),
                     [](const Entry* a, const Entry* b) { return a->width * a->height > b->width * b->height; });
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < todo.size(); i = next++) {
            Entry& e = *todo[i];
            e.image.Resize(e.width, e.height);
            e.generator(e.image);
            if (e.image.Width() != e.width || e.image.Height() != e.height) e.image.Resize(e.width, e.height);
            e.painted = true;
        }
    };
    if (threads <= 0) threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    threads = std::min<int>(threads, int(todo.size()));
    std::vector<std::thread> pool;
    for (int i = 1; i < threads; ++i) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
}

bool SpriteLibrary::IsGenerated() const {
    return std::all_of(_sprites.begin(), _sprites.end(), [](const Entry& e) { return e.painted; });
}

const Image* SpriteLibrary::Pixels(std::string_view name) const {
    auto it = _index.find(name);
    if (it == _index.end() || !_sprites[it->second].painted) return nullptr;
    return &_sprites[it->second].image;
}

void SpriteLibrary::ReleasePixels() {
    for (Entry& e : _sprites) {
        e.image = Image();
        e.painted = false;
    }
}

}  // namespace eng
