#include "engine/core/Printable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Printable, ShortensAndCleansWhatAMessageEchoes) {
    struct Case {
        std::string text;
        std::size_t max;
        std::string shown;
    } cases[] = {
        {"Gold", 80, "Gold"},
        {"", 80, ""},
        {"abcdef", 4, "abcd..."},
        {"a\nb\tc\x1b[2Jd\x7f", 80, "a?b?c?[2Jd?"},
        {"Gr\xc3\xbc\xc3\x9f" "e", 80, "Gr\xc3\xbc\xc3\x9f" "e"},  // UTF-8 stays
        {"\xc3\xbc\xc3\xbc", 3, "\xc3\xbc..."},                     // cut between characters, not inside one
        {"a\xc2\x9b" "b", 80, "a??b"},                              // a C1 control (CSI) is a control too
        {"\xff\xfe\xc3", 80, "???"},                                // broken UTF-8
        {"\xed\xa0\x80", 80, "???"},                                // an encoded surrogate
        {std::string(1'000'000, 'x'), 80, std::string(80, 'x') + "..."},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::Printable(c.text, c.max), c.shown) << c.text.substr(0, 20);
}

}  // namespace
