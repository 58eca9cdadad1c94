// The small pieces under the renderer: the text cache's eviction, letterboxing, headless
// text metrics and PNG files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Letterbox.h"
#include "engine/render/LruCache.h"
#include "engine/render/PngFile.h"
#include "engine/render/TextMetrics.h"

namespace eng {
namespace {

TEST(LruCache, EvictsTheLeastRecentlyUsedBeyondItsCapacity) {
    std::vector<int> evicted;
    // The callback receives each value as it leaves the cache. The vector is declared first and so
    // outlives the cache, which keeps the captured reference valid.
    LruCache<std::string, int> cache(2, [&](int& v) { evicted.push_back(v); });
    cache.Put("a", 1);
    cache.Put("b", 2);
    // Find also refreshes an entry's age, so it is not a neutral lookup; without this call "a"
    // would be the one to go.
    ASSERT_NE(cache.Find("a"), nullptr);  // "a" is now the most recent
    cache.Put("c", 3);                    // so "b" goes
    EXPECT_EQ(cache.Find("b"), nullptr);
    EXPECT_EQ(*cache.Find("a"), 1);
    EXPECT_EQ(*cache.Find("c"), 3);
    EXPECT_EQ(evicted, std::vector<int>{2});
    cache.Put("c", 30);  // replacing releases the old value
    EXPECT_EQ(evicted, (std::vector<int>{2, 3}));
    EXPECT_EQ(cache.Size(), 2u);
    cache.Clear();
    // Clear releases the remaining values, 1 and 30, through the same callback, which brings the
    // count from two to four.
    EXPECT_EQ(evicted.size(), 4u);
    EXPECT_EQ(cache.Size(), 0u);
}

TEST(Letterbox, FitsTheLogicalScreenCentredInAnyWindow) {
    struct Case {
        float w, h;
        Rect expected;
    };
    // The scale is the smaller of w / 1080 and h / 1920, and the spare room is split evenly. For
    // 1000 x 960 that is min(0.93, 0.5) = 0.5, a 540 x 960 picture with (1000 - 540) / 2 = 230 on
    // each side.
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},           // the default window: exact half scale
        {1000, 960, {230, 0, 540, 960}},        // wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},        // tall: bars above and below
        {2160, 3840, {0, 0, 2160, 3840}},       // high density
    };
    for (const Case& c : cases) {
        const Rect vp = LetterboxViewport(c.w, c.h);
        EXPECT_FLOAT_EQ(vp.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(vp.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(vp.w, c.expected.w) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(vp.h, c.expected.h) << c.w << "x" << c.h;
    }
    const Rect vp = LetterboxViewport(1000, 960);
    EXPECT_EQ(OutputToLogical({230, 0}, vp), Vec2(0, 0));
    EXPECT_EQ(OutputToLogical({770, 960}, vp), Vec2(1080, 1920));
    // The viewport's offset is taken off before the scale is undone: (500 - 230) / 0.5 = 540.
    EXPECT_EQ(OutputToLogical({500, 480}, vp), Vec2(540, 960));
    // The result is not clamped: (100 - 230) / 0.5 = -260, so callers can tell a point on a bar
    // from one on the screen.
    EXPECT_LT(OutputToLogical({100, 10}, vp).x, 0.f);  // on a bar: outside the screen
    // A window without width gives an empty viewport.
    EXPECT_EQ(LetterboxViewport(0, 100).w, 0.f);
}

TEST(ApproxTextMetrics, MatchesTheRealFontClosely) {
    const TextMetrics& m = DefaultTextMetrics();
    // The window's font measures "Hello World 123" at 40 px as 318 x 47 (361 bold).
    EXPECT_NEAR(m.Measure("Hello World 123", 40, false).x, 318.f, 4.f);
    EXPECT_NEAR(m.Measure("Hello World 123", 40, true).x, 361.f, 4.f);
    EXPECT_NEAR(m.Measure("Hello World 123", 40, false).y, 47.f, 1.f);
    const Vec2 two = m.Measure("Gold\nEnergy 1,250", 30, false);
    // The width is that of the widest line, here the second, so it must equal that line measured
    // alone.
    EXPECT_EQ(two.x, m.Measure("Energy 1,250", 30, false).x);
    EXPECT_NEAR(two.y, 2.f * m.LineHeight(30, false), 1.f);
    // Empty text has no height either, not the height of one line.
    EXPECT_EQ(m.Measure("", 30, false), Vec2(0, 0));
    // Scales with the size and counts code points, not bytes.
    EXPECT_NEAR(m.Measure("Claim", 80, true).x, 2.f * m.Measure("Claim", 40, true).x, 1.f);
    // The text is two accented letters in four bytes; counted by bytes it would be as long as the
    // four letters it is compared with.
    EXPECT_LT(m.Measure("\xC3\xA9\xC3\xA9", 40, false).x, m.Measure("MMMM", 40, false).x);
}

TEST(ApproxTextMetrics, DecodesUtf8AndSurvivesBrokenBytes) {
    struct Case {
        std::string text;
        std::vector<char32_t> expected;
    };
    // A broken sequence costs one replacement character and decoding resumes at the first byte
    // that does not belong to it. In the last case 0x28 cannot continue 0xE2, so it is still read
    // as '(', and 0xA1 is then a stray.
    const Case cases[] = {
        {"A\xC3\xA9", {U'A', U'\u00E9'}},
        {"\xE2\x82\xAC!", {U'\u20AC', U'!'}},
        {"\xF0\x9F\x9A\x80", {U'\U0001F680'}},
        {"\xC3", {U'\uFFFD'}},             // cut short
        {"\x80Z", {U'\uFFFD', U'Z'}},      // stray continuation byte
        {"\xE2\x28\xA1", {U'\uFFFD', U'(', U'\uFFFD'}},
    };
    for (const Case& c : cases) {
        std::vector<char32_t> got;
        // NextCodePoint advances pos itself, so it has to move on even over broken bytes or this
        // loop would never end.
        for (size_t pos = 0; pos < c.text.size();) got.push_back(NextCodePoint(c.text, pos));
        EXPECT_EQ(got, c.expected) << c.text;
    }
}

TEST(PngFile, RoundTripsPixelsAndReportsBadPaths) {
    const auto dir = std::filesystem::temp_directory_path() / "korvane_png_test";
    std::filesystem::create_directories(dir);
    // Unequal sides reveal swapped dimensions, and the varying colour and alpha reveal misplaced
    // rows or columns. The largest values, 180 and 200, still fit a byte.
    Image img(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) img.At(x, y) = {uint8_t(x * 30), uint8_t(y * 50), 200, uint8_t(255 - x * 10)};
    std::string error;
    const std::string path = (dir / "round.png").string();
    ASSERT_TRUE(WritePng(path, img, error)) << error;
    Image back;
    ASSERT_TRUE(ReadPng(path, back, error)) << error;
    ASSERT_EQ(back.Width(), 7);
    ASSERT_EQ(back.Height(), 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) EXPECT_EQ(back.At(x, y), img.At(x, y));

    EXPECT_FALSE(ReadPng((dir / "missing.png").string(), back, error));
    EXPECT_NE(error.find("missing.png"), std::string::npos);
    // Missing parent folders are an error; WritePng does not create them.
    EXPECT_FALSE(WritePng((dir / "no" / "such" / "dir.png").string(), img, error));
    // The path is writable, as the first write showed, so the refusal here comes from the empty
    // image.
    EXPECT_FALSE(WritePng(path, Image(), error));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace eng
