#pragma once
// Numbers as the game shows them, all written here (on fmt).
#include <cstdint>
#include <string>

namespace Korvane {

class NumberFormat {
public:
    // Wallets, item cells and prices: the pattern "#,##0", no decimals, thousands grouped
    // with a comma ("1,500", "-12,000", "0").
    static std::string Grouped(std::int64_t value);
};

// A float as players read it: its shortest form at seven significant digits at most, the
// last-place noise of float sums left out: 100, 112.5, 874.8, 0.15, 90.9 (for 90.899994).
inline constexpr int kFloatTextDigits = 7;
std::string FloatText(float value);
// Rounded to a whole number (halves away from zero), at least `digits` digits:
// 5.2 with 2 digits gives "05", 874.8 with 3 gives "875".
std::string WholeText(float value, int digits);

}  // namespace Korvane
