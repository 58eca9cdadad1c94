#pragma once
// Numbers as the game shows them. Wallets, item cells and prices use the pattern "#,##0":
// no decimals, thousands grouped with a comma ("1,500", "-12,000", "0").
#include <cstdint>
#include <string>

namespace Korvane {

class NumberFormat {
public:
    static std::string Grouped(std::int64_t value);
};

}  // namespace Korvane
