#pragma once
// What a window test reads from a screenshot the game saved: how many distinct colours a
// sample of its pixels holds (every seventh pixel of every seventh row), 0 when the file
// cannot be read. A blank or single-colour screen gives a handful.
#include <cstdint>
#include <set>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/PngFile.h"

namespace testsupport {

inline size_t SampledColours(const std::string& png) {
    eng::Image image;
    std::string error;
    if (!eng::ReadPng(png, image, error)) return 0;
    std::set<uint32_t> colours;
    for (int y = 0; y < image.Height(); y += 7)
        for (int x = 0; x < image.Width(); x += 7) {
            const auto p = image.At(x, y);
            colours.insert(uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | uint32_t(p.b));
        }
    return colours.size();
}

}  // namespace testsupport
