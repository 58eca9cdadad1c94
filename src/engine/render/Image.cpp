/*
 * Sizes, fills and reads a pixel buffer, converting between float colours and bytes.
 */
#include "engine/render/Image.h"

#include <algorithm>

namespace eng {
namespace {
// Adding 0.5 rounds to nearest: 0.5 becomes 128.
uint8_t ToByte(float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
}  // namespace

void Image::Resize(int width, int height) {
    _width = std::max(0, width);
    _height = std::max(0, height);
    // Old pixels are discarded, even at an unchanged size.
    _pixels.assign(size_t(_width) * size_t(_height), Rgba8{});
}

void Image::Fill(Color color) {
    const Rgba8 px{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    std::fill(_pixels.begin(), _pixels.end(), px);
}

Color Image::ColorAt(int x, int y) const {
    // No bounds check: callers must pass coordinates inside the image.
    const Rgba8& p = At(x, y);
    return {p.r / 255.f, p.g / 255.f, p.b / 255.f, p.a / 255.f};
}

size_t Image::CountOpaque(uint8_t threshold) const {
    return size_t(std::count_if(_pixels.begin(), _pixels.end(), [&](const Rgba8& p) { return p.a > threshold; }));
}

}  // namespace eng
