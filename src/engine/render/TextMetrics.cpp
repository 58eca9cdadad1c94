/*
 * Estimates text size without a font, by adding up advance widths from fixed tables. Measure walks
 * the UTF-8 text through NextCodePoint, sums each line's widths and keeps the widest, then takes
 * the height from LineHeight times the number of lines. The metrics object holds no state, so
 * equal input gives equal sizes.
 */
#include "engine/render/TextMetrics.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Advance widths of ' ' .. '~' in thousandths of the font size.
constexpr short kRegular[95] = {
    318, 401, 460, 838, 636, 950, 780, 275, 390, 390, 500, 838, 318, 361, 318, 337,
    636, 636, 636, 636, 636, 636, 636, 636, 636, 636, 337, 337, 838, 838, 838, 531,
    1000, 684, 686, 698, 770, 632, 575, 775, 752, 295, 295, 656, 557, 863, 748, 787,
    603, 787, 695, 635, 611, 732, 684, 989, 685, 611, 685, 390, 337, 390, 838, 500,
    500, 613, 635, 550, 635, 615, 352, 635, 634, 278, 278, 579, 278, 974, 634, 612,
    635, 635, 411, 521, 392, 634, 592, 818, 592, 592, 525, 636, 337, 636, 838};
constexpr short kBold[95] = {
    348, 456, 521, 838, 696, 1002, 872, 306, 457, 457, 523, 838, 380, 415, 380, 365,
    696, 696, 696, 696, 696, 696, 696, 696, 696, 696, 400, 400, 838, 838, 838, 580,
    1000, 774, 762, 734, 830, 683, 683, 821, 837, 372, 372, 775, 637, 995, 837, 850,
    733, 850, 770, 720, 682, 812, 774, 1103, 771, 724, 725, 457, 365, 457, 838, 500,
    500, 675, 716, 593, 716, 678, 435, 716, 712, 343, 343, 665, 343, 1042, 712, 687,
    716, 716, 493, 595, 478, 712, 652, 924, 645, 652, 582, 712, 365, 712, 838};
constexpr float kLineHeight = 1.165f;

}  // namespace

// The caller must keep pos below s.size(), as the first byte is read unchecked. The lead byte
// gives the length and top bits, and each later byte adds six: C3 A9 gives (0x03 << 6) | 0x29 =
// U+00E9.
char32_t NextCodePoint(std::string_view s, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = byte(pos);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
        ++pos;
        return c;
    } else if ((c >> 5) == 0x6) {
        extra = 1; cp = c & 0x1F;
    } else if ((c >> 4) == 0xE) {
        extra = 2; cp = c & 0x0F;
    } else if ((c >> 3) == 0x1E) {
        extra = 3; cp = c & 0x07;
    } else {
        ++pos;
        return U'\uFFFD';
    }
    for (int i = 1; i <= extra; ++i) {
        const size_t at = pos + size_t(i);
        if (at >= s.size() || (byte(at) & 0xC0) != 0x80) {
            // Skips only the lead byte, so a valid character after a cut sequence survives: E2 82
            // 41 reads as U+FFFD, U+FFFD, 'A'.
            ++pos;
            return U'\uFFFD';
        }
        cp = (cp << 6) | (byte(at) & 0x3F);
    }
    pos += size_t(extra) + 1;
    return cp;
}

Vec2 ApproxTextMetrics::Measure(std::string_view text, int fontSize, bool bold) const {
    if (text.empty() || fontSize <= 0) return {0.f, text.empty() ? 0.f : LineHeight(fontSize, bold)};
    const short* table = bold ? kBold : kRegular;
    float widest = 0.f, line = 0.f;
    int lines = 1;
    for (size_t pos = 0; pos < text.size();) {
        const char32_t cp = NextCodePoint(text, pos);
        if (cp == U'\n') {
            widest = std::max(widest, line);
            line = 0.f;
            ++lines;
            continue;
        }
        // The range check keeps the index within 0..94; other control characters and DEL count as
        // 640.
        const int units = (cp >= 32 && cp < 127) ? table[cp - 32] : (cp >= 0x2E80 ? 1000 : 640);
        line += float(units) * 0.001f * float(fontSize);
    }
    // The last line has no '\n' to fold it in.
    widest = std::max(widest, line);
    // "Hi" at size 20, regular: (752 + 278) * 0.02 = 20.6 gives width 21, and 23.3 gives height
    // 24.
    return {std::round(widest), std::ceil(LineHeight(fontSize, bold) * float(lines))};
}

float ApproxTextMetrics::LineHeight(int fontSize, bool) const { return kLineHeight * float(std::max(0, fontSize)); }

const TextMetrics& DefaultTextMetrics() {
    static const ApproxTextMetrics metrics;
    return metrics;
}

}  // namespace eng
