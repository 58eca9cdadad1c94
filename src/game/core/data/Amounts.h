#pragma once
// Arithmetic on the game's 32-bit counts (wallets, mission progress). Sums stay within the
// 32-bit range instead of wrapping, and a float amount becomes a count by truncation
// toward zero.
#include <cmath>
#include <cstdint>
#include <limits>

namespace Korvane::Amounts {

inline std::int32_t Clamp(std::int64_t value) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value < lo ? lo : value > hi ? hi : value);
}

inline std::int32_t Add(std::int32_t value, std::int64_t amount) { return Clamp(std::int64_t(value) + amount); }

// 2.9 gives 2, -2.9 gives -2; NaN gives 0.
inline std::int32_t Truncate(float amount) {
    if (std::isnan(amount)) return 0;
    const double t = std::trunc(double(amount));
    if (t <= double(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    if (t >= double(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(t);
}

}  // namespace Korvane::Amounts
