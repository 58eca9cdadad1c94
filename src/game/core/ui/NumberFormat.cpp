#include "game/core/ui/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

namespace Korvane {

std::string NumberFormat::Grouped(std::int64_t value) {
    // Work on the magnitude as unsigned so that the most negative value has one too.
    const bool negative = value < 0;
    const std::uint64_t magnitude = negative ? std::uint64_t(0) - std::uint64_t(value) : std::uint64_t(value);
    const std::string digits = fmt::format("{}", magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (negative) out.push_back('-');
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

std::string FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.f) return "0";
    // The fewest significant digits, at most seven, that read back as the same float give
    // or take the noise that float sums leave in the last place (90.899994 reads 90.9)...
    const float below = std::nextafter(std::nextafter(value, -INFINITY), -INFINITY);
    const float above = std::nextafter(std::nextafter(value, INFINITY), INFINITY);
    int digits = 1;
    for (; digits < kFloatTextDigits; ++digits) {
        const float back = std::strtof(fmt::format("{:.{}e}", double(value), digits - 1).c_str(), nullptr);
        if (back >= below && back <= above) break;
    }
    const std::string scientific = fmt::format("{:.{}e}", double(value), digits - 1);
    const size_t e = scientific.find('e');
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    // ...written plainly, or as 1E+07 / 1E-05 for very large and very small values.
    if (exponent >= -5 && exponent < 7) return fmt::format("{:.{}f}", double(value), std::max(0, digits - 1 - exponent));
    return fmt::format("{}E{}{:02}", scientific.substr(0, e), exponent < 0 ? '-' : '+', std::abs(exponent));
}

std::string WholeText(float value, int digits) {
    double r = std::round(double(value));  // halves away from zero
    if (r == 0.0) r = 0.0;                 // no "-0"
    return fmt::format("{:0{}.0f}", r, r < 0 ? digits + 1 : digits);
}

}  // namespace Korvane
