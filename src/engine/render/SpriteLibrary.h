#pragma once
// Named procedural sprites. Each name has a native size and a generator that paints it;
// sizes are known as soon as a sprite is registered, pixels once GenerateAll has run. The
// window platform turns the pixels into textures; headless runs never need them.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace eng {

class SpriteLibrary {
public:
    // Paints into an image already sized to the sprite's native size and cleared.
    using Generator = std::function<void(Image&)>;

    // False (and nothing changes) when the name is taken or the size is not positive.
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
    bool IsGenerated() const;
    // The painted pixels, or null before GenerateAll (or after ReleasePixels).
    const Image* Pixels(std::string_view name) const;
    // Frees the pixels (sizes stay); a later GenerateAll paints them again.
    void ReleasePixels();

private:
    struct Entry {
        std::string name;
        int width = 0, height = 0;
        Generator generator;
        Image image;
        bool painted = false;
    };
    std::vector<Entry> _sprites;
    std::map<std::string, size_t, std::less<>> _index;
};

}  // namespace eng
