#pragma once
// Named procedural sprites. Each name has a native size and a generator that paints it;
// sizes are known as soon as a sprite is registered, pixels once painted: all at once
// (GenerateAll), or on threads in the background while the game starts, with any one
// sprite painted (or waited for) the moment it is needed. The window platform turns the
// pixels into textures; headless runs never need them.
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace eng {

class SpriteLibrary {
public:
    // Paints into an image already sized to the sprite's native size and cleared.
    using Generator = std::function<void(Image&)>;

    SpriteLibrary();
    ~SpriteLibrary();  // waits for the background painters
    SpriteLibrary(SpriteLibrary&&) noexcept;  // and these for both libraries' painters
    SpriteLibrary& operator=(SpriteLibrary&&) noexcept;

    // False (and nothing changes) when the name is taken or the size is not positive.
    // Waits for the background painters first.
    bool Register(std::string name, int width, int height, Generator generator);

    bool Has(std::string_view name) const { return _index.find(name) != _index.end(); }
    // Native size in pixels; zero for an unknown name.
    Vec2 NativeSize(std::string_view name) const;
    // Names in registration order.
    std::vector<std::string> Names() const;
    size_t Count() const { return _sprites.size(); }

    // Paints every sprite not yet painted, spread over up to `threads` threads (0: as many
    // as the machine has, at most 8). Generators must not share mutable state.
    void GenerateAll(int threads = 0);
    // Starts painting every sprite not yet painted on up to `threads` threads of their own
    // (0: as GenerateAll) and returns at once; the biggest are painted first.
    void PaintInBackground(int threads = 0);
    bool IsGenerated() const;
    // The painted pixels, or null before they are painted (or after ReleasePixels).
    const Image* Pixels(std::string_view name) const;
    // The pixels of one sprite, painted now on this thread unless a background painter
    // has it in hand, whose work is then waited for; null for an unknown name.
    const Image* Paint(std::string_view name);
    // Frees the pixels (sizes stay); a later GenerateAll or Paint paints them again.
    // Waits for the background painters first.
    void ReleasePixels();

private:
    enum class State : uint8_t { Unpainted, Painting, Painted };
    struct Entry {
        std::string name;
        int width = 0, height = 0;
        Generator generator;
        Image image;
        State state = State::Unpainted;
    };
    // What the painters share with the library's own thread.
    struct Painters {
        std::mutex mutex;
        std::condition_variable painted;
        std::vector<std::thread> threads;
    };

    // Paints `e` if it is unpainted and claims it; waits when another thread paints it.
    void PaintEntry(Entry& e);
    std::vector<Entry*> Unpainted();
    void JoinPainters();

    std::vector<Entry> _sprites;
    std::map<std::string, size_t, std::less<>> _index;
    std::unique_ptr<Painters> _painters;
};

}  // namespace eng
