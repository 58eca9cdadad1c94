#pragma once
// A plain RGBA8 pixel buffer (straight alpha, rows top to bottom). Procedural sprites are
// painted into these once at start and then handed to the platform as textures.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
};

class Image {
public:
    Image() = default;
    Image(int width, int height) { Resize(width, height); }

    void Resize(int width, int height);
    void Fill(Color color);
    void Clear() { Fill(Color::Clear()); }

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _width <= 0 || _height <= 0; }
    bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }

    Rgba8& At(int x, int y) { return _pixels[size_t(y) * size_t(_width) + size_t(x)]; }
    const Rgba8& At(int x, int y) const { return _pixels[size_t(y) * size_t(_width) + size_t(x)]; }
    Color ColorAt(int x, int y) const;

    const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(_pixels.data()); }
    uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(_pixels.data()); }
    size_t ByteSize() const { return _pixels.size() * 4; }
    int Pitch() const { return _width * 4; }

    // Pixels whose alpha is above the threshold (0..255).
    size_t CountOpaque(uint8_t threshold = 0) const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<Rgba8> _pixels;
};

}  // namespace eng
