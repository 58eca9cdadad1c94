/*
 * Checks Grouped against a table of whole numbers: commas split the digits into threes from the
 * right, and no comma follows a minus sign.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/core/ui/NumberFormat.h"

namespace {

TEST(NumberFormat, GroupsThousandsWithCommas) {
    struct Case {
        std::int64_t value;
        const char* text;
    };
    // The smallest 64-bit value has no positive counterpart, so formatting it by plain negation
    // would overflow.
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {1500, "1,500"},
        {123456, "123,456"},
        {1234567, "1,234,567"},
        {-1500, "-1,500"},
        {-999, "-999"},
        {std::numeric_limits<std::int32_t>::max(), "2,147,483,647"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) EXPECT_EQ(Korvane::NumberFormat::Grouped(c.value), c.text) << c.value;
}

}  // namespace
