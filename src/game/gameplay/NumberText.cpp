#include "game/gameplay/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>

namespace Korvane {

std::string FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.f) return "0";
    // The fewest significant digits, at most seven, that read back as the same float give
    // or take the noise that float sums leave in the last place (90.899994 reads 90.9)...
    const float below = std::nextafter(std::nextafter(value, -INFINITY), -INFINITY);
    const float above = std::nextafter(std::nextafter(value, INFINITY), INFINITY);
    char buf[64];
    int digits = 1;
    for (; digits < kFloatTextDigits; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, double(value));
        const float back = std::strtof(buf, nullptr);
        if (back >= below && back <= above) break;
    }
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, double(value));
    int exponent = std::atoi(std::strchr(buf, 'e') + 1);
    // ...written plainly, or as 1E+07 / 1E-05 for very large and very small values.
    if (exponent >= -5 && exponent < 7) {
        int decimals = std::max(0, digits - 1 - exponent);
        std::snprintf(buf, sizeof buf, "%.*f", decimals, double(value));
        return buf;
    }
    std::string mantissa(buf, std::strchr(buf, 'e'));
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    return mantissa + exp;
}

std::string WholeText(float value, int digits) {
    double r = std::round(double(value));  // halves away from zero
    if (r == 0.0) r = 0.0;                 // no "-0"
    char buf[48];
    std::snprintf(buf, sizeof buf, "%0*.0f", r < 0 ? digits + 1 : digits, r);
    return buf;
}

}  // namespace Korvane
