#pragma once
// Text measuring for layout. The window measures with the real font; headless runs use a
// deterministic table of the same font's advance widths, so both agree to a few pixels.
// Nothing that decides a hit test may depend on measured widths.
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // Width and height in logical pixels of UTF-8 text at a font size in pixels; lines are
    // separated by '\n' (width of the widest, height of all lines).
    virtual Vec2 Measure(std::string_view text, int fontSize, bool bold) const = 0;
    // Distance from one baseline to the next.
    virtual float LineHeight(int fontSize, bool bold) const = 0;
};

// Approximates DejaVu Sans / DejaVu Sans Bold from their advance widths (no kerning).
class ApproxTextMetrics final : public TextMetrics {
public:
    Vec2 Measure(std::string_view text, int fontSize, bool bold) const override;
    float LineHeight(int fontSize, bool bold) const override;
};

// The shared approximate metrics (what a headless platform reports).
const TextMetrics& DefaultTextMetrics();

// Decodes the next code point of UTF-8 text at `pos` and advances it; malformed bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view text, size_t& pos);

}  // namespace eng
