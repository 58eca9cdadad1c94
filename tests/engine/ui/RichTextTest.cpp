// Rich-text parsing, stripping and escaping, and the line layout labels draw from.
#include <gtest/gtest.h>

#include "engine/render/TextMetrics.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"

namespace eng {

// Checks the two steps between marked-up label text and drawn lines: parsing into runs of one
// style, then breaking those runs into lines of a given width. The parse tests compare whole run
// lists, so text, colour, bold and size must all match. Stripping and escaping are held to the
// same parser rules, and the layout test feeds on parsed runs. The printer makes failed
// comparisons readable; gtest finds it through the namespace of its argument, so it stays outside
// the unnamed namespace.
void PrintTo(const RichRun& r, std::ostream* os) {
    *os << "{\"" << r.text << "\"";
    // The colour is optional: a run without one prints none, which tells "unset" apart from an
    // explicit white or black.
    if (r.color) *os << " rgba(" << r.color->r << "," << r.color->g << "," << r.color->b << "," << r.color->a << ")";
    *os << (r.bold ? " bold" : "") << " size " << r.size << "}";
}

namespace {

const Color kRed = Color::FromRGB(0xFF0000);
// Expected from both #93f205 and #93F205, so hex digits parse in either case.
const Color kGreenish = Color::FromRGB(0x93F205);
const Color kOrangeRed = Color::FromRGB(0xF26457);

TEST(RichText, ParsesTheTagsTheScreensUse) {
    struct Case {
        const char* text;
        std::vector<RichRun> runs;
    };
    // Each expected run is text, colour, bold, size. An empty colour or a size of 0 means no tag
    // set it.
    const Case cases[] = {
        {"plain", {{"plain", {}, false, 0}}},
        {"a <color=red>b</color> c", {{"a ", {}, false, 0}, {"b", kRed, false, 0}, {" c", {}, false, 0}}},
        {"<COLOR=\"Red\">x</color>", {{"x", kRed, false, 0}}},
        {"Damage +<#f26457>5</color>  >  +<#93f205>7</color>",
         {{"Damage +", {}, false, 0}, {"5", kOrangeRed, false, 0}, {"  >  +", {}, false, 0}, {"7", kGreenish, false, 0}}},
        {"<color=#93F205>g</color>", {{"g", kGreenish, false, 0}}},
        {"<color=#FF000080>h</color>", {{"h", Color::FromRGB(0xFF0000, 128.f / 255.f), false, 0}}},
        {"<b>Bold</b> not", {{"Bold", {}, true, 0}, {" not", {}, false, 0}}},
        {"<size=60>big</size>small", {{"big", {}, false, 60}, {"small", {}, false, 0}}},
        {"<size=50%>half</size>", {{"half", {}, false, 20}}},
        {"<size=+10>more</size>", {{"more", {}, false, 50}}},
        // Sizes beyond any integer are clamped; "nan" and "inf" are no sizes.
        {"<size=+99999999999999999999>x", {{"x", {}, false, 1000}}},
        {"<size=-99999999999999999999>x", {{"x", {}, false, 1}}},
        {"<size=1e30%>x", {{"x", {}, false, 1000}}},
        {"<size=nan>x", {{"<size=nan>x", {}, false, 0}}},
        {"<size=inf>x", {{"<size=inf>x", {}, false, 0}}},
        {"one<br>two\nthree", {{"one\ntwo\nthree", {}, false, 0}}},
        {"<br/>x", {{"\nx", {}, false, 0}}},
        // Nesting: the inner colour ends first; a stray closing tag changes nothing.
        {"<color=red>r<color=yellow>y</color>r</color></color>z",
         {{"r", kRed, false, 0}, {"y", Color::FromRGB(0xFFFF00), false, 0}, {"r", kRed, false, 0}, {"z", {}, false, 0}}},
        // Not tags: shown as they stand.
        {"a < b > c", {{"a < b > c", {}, false, 0}}},
        {"<colour=nonsense>x", {{"<colour=nonsense>x", {}, false, 0}}},
        {"<unknown>x", {{"<unknown>x", {}, false, 0}}},
        {"1 &lt; 2 &amp; 3 &gt; 2 & so on", {{"1 < 2 & 3 > 2 & so on", {}, false, 0}}},
        {"", {}},
    };
    // The 40 is the base for relative sizes: 50% gives 20 and +10 gives 50. Results are held
    // between 1 and 1000.
    for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.text, 40), c.runs) << c.text;
}

TEST(RichText, StripsTagsForPlainText) {
    EXPECT_EQ(RichText::Strip("Would you like to buy <color=yellow>Skill Point</color>? <br><br>You can"),
              "Would you like to buy Skill Point? \n\nYou can");
    // The entity turns into "<" without opening a tag, so "<3" survives.
    EXPECT_EQ(RichText::Strip("<b>10</b>/<size=20>20</size> &lt;3"), "10/20 <3");
}

TEST(RichText, EscapedPlayerTextShowsLiterallyAndOpensNoTag) {
    // Between them these try to open a tag, close the yellow around the name, or be changed by
    // entity decoding.
    const char* hostile[] = {"<color=red>Boss</color>", "<b>", "</color></b>", "<size=500>BIG", "a&lt;b", "&amp;", "<<>>"};
    for (const char* name : hostile) {
        const std::string wrapped = "Welcome <color=yellow>" + RichText::Escape(name) + "</color>!";
        const auto runs = RichText::Parse(wrapped, 40);
        // The runs are "Welcome ", the name and "!". Stops here on a mismatch, since runs[1] is
        // read next.
        ASSERT_EQ(runs.size(), 3u) << name;
        EXPECT_EQ(runs[1].text, name);
        EXPECT_EQ(runs[1].color, Color::FromRGB(0xFFFF00)) << name;  // the game's own tag still holds
        EXPECT_EQ(runs[1].size, 0) << name;
        // For "&amp;" the ampersand itself must be escaped, or the round trip would give back "&".
        EXPECT_EQ(RichText::Strip(RichText::Escape(name)), name);
    }
}

TEST(RichText, NamedAndHexColours) {
    EXPECT_EQ(RichText::NamedColor("YELLOW"), Color::FromRGB(0xFFFF00));
    for (const char* n : {"red", "green", "blue", "yellow", "white", "black", "orange", "purple", "cyan", "grey", "magenta"})
        EXPECT_TRUE(RichText::NamedColor(n).has_value()) << n;
    EXPECT_FALSE(RichText::NamedColor("blurple").has_value());
    // The short form doubles each digit, so fff reads as FFFFFF.
    EXPECT_EQ(RichText::HexColor("#fff"), Color::White());
    // Five digits, a missing hash and a non-hex digit each yield no colour.
    EXPECT_FALSE(RichText::HexColor("#12345").has_value());
    EXPECT_FALSE(RichText::HexColor("123456").has_value());
    EXPECT_FALSE(RichText::HexColor("#12345g").has_value());
}

TEST(TextLayout, WrapsWordsAtTheWidthAndKeepsStylesApart) {
    const TextMetrics& m = DefaultTextMetrics();
    // Widths are measured with the metrics the layout gets, so the limits below hold for whatever
    // glyph widths those have.
    const float space = m.Measure(" ", 40, false).x;
    const float word = m.Measure("aaaa", 40, false).x;
    // Three words fit two to a line.
    const auto lines = LayoutRichText(RichText::Parse("aaaa aaaa aaaa"), 40, false, word * 2 + space + 1.f, m);
    ASSERT_EQ(lines.size(), 2u);
    // Words of one style on a line share a single run, the space between them included.
    EXPECT_EQ(lines[0].runs.size(), 1u);
    EXPECT_EQ(lines[0].runs[0].text, "aaaa aaaa");
    EXPECT_EQ(lines[1].runs[0].text, "aaaa");  // no leading space after a wrap
    EXPECT_FLOAT_EQ(lines[0].height, m.LineHeight(40, false));

    // Unbounded: one line; explicit breaks still break; colours give separate runs in order.
    const auto one = LayoutRichText(RichText::Parse("a <color=red>b</color> c\n\nd"), 40, false, 0.f, m);
    // A width of 0 means no limit. The two newlines give "a b c", an empty line and "d".
    ASSERT_EQ(one.size(), 3u);
    ASSERT_EQ(one[0].runs.size(), 3u);
    EXPECT_EQ(one[0].runs[1].text, "b");
    EXPECT_EQ(one[0].runs[1].color, kRed);
    EXPECT_GT(one[0].runs[1].x, one[0].runs[0].x);
    EXPECT_TRUE(one[1].runs.empty());  // the empty line keeps its height
    EXPECT_GT(one[1].height, 0.f);

    // A word wider than the line breaks between characters, and no line overflows.
    const auto broken = LayoutRichText(RichText::Parse("abcdefghijklmnop"), 40, false, word, m);
    // The count is left open because it depends on the glyph widths; only the width limit is
    // exact.
    EXPECT_GT(broken.size(), 2u);
    for (const auto& l : broken) EXPECT_LE(l.width, word + 0.5f);
}

}  // namespace
}  // namespace eng
