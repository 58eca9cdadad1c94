#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/SoftwareCanvas.h"
#include "support/AllocCounter.h"

namespace eng {
namespace {

uint32_t Rgb(const SoftwareCanvas& c, int x, int y) { return c.Pixels()[size_t(y) * size_t(c.Width()) + size_t(x)] & 0xFFFFFFu; }

DrawCmd Sprite(const char* name, Vec2 center, Vec2 size, int sortKey = 0) {
    DrawCmd d;
    d.kind = DrawKind::Sprite;
    d.texture = name;
    d.center = center;
    d.size = size;
    d.sortKey = sortKey;
    return d;
}

DrawCmd Rect_(Vec2 center, Vec2 size, Color color, int sortKey = 0) {
    DrawCmd d;
    d.kind = DrawKind::FillRect;
    d.center = center;
    d.size = size;
    d.color = color;
    d.sortKey = sortKey;
    return d;
}

class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        Image quad(2, 2);  // red green / blue white
        quad.At(0, 0) = {255, 0, 0, 255};
        quad.At(1, 0) = {0, 255, 0, 255};
        quad.At(0, 1) = {0, 0, 255, 255};
        quad.At(1, 1) = {255, 255, 255, 255};
        canvas.AddSprite("quad", quad);
        Image half(4, 4);
        half.Fill(Color(1.f, 1.f, 1.f, 0.5f));
        canvas.AddSprite("half", half);
    }
    void Draw(int threads = 1) { canvas.Render(list, text, [&](const std::string& n) { missing.push_back(n); }, threads); }

    SoftwareCanvas canvas{64, 48};
    DrawList list;
    SoftwareCanvas::TextSource text;
    std::vector<std::string> missing;
};

TEST_F(CanvasTest, CopiesSpritesAtTheirSizeAndStretchesThemSmoothly) {
    list.Add(Sprite("quad", {11, 11}, {2, 2}));  // whole pixels 10..11
    list.Add(Sprite("quad", {40, 20}, {20, 20}));
    Draw();
    EXPECT_EQ(Rgb(canvas, 10, 10), 0xFF0000u);
    EXPECT_EQ(Rgb(canvas, 11, 10), 0x00FF00u);
    EXPECT_EQ(Rgb(canvas, 10, 11), 0x0000FFu);
    EXPECT_EQ(Rgb(canvas, 11, 11), 0xFFFFFFu);
    EXPECT_EQ(Rgb(canvas, 9, 10), 0u);
    EXPECT_EQ(Rgb(canvas, 12, 12), 0u);
    // Stretched: pure colours in the quarters, blends across the middle, nothing outside.
    EXPECT_EQ(Rgb(canvas, 31, 11), 0xFF0000u);
    EXPECT_EQ(Rgb(canvas, 48, 28), 0xFFFFFFu);
    const uint32_t mid = Rgb(canvas, 39, 11);
    EXPECT_GT(mid >> 16, 0x40u);
    EXPECT_GT((mid >> 8) & 0xFF, 0x40u);
    EXPECT_EQ(Rgb(canvas, 29, 20), 0u);
    EXPECT_EQ(Rgb(canvas, 51, 20), 0u);
    EXPECT_TRUE(missing.empty());
}

TEST_F(CanvasTest, TintsBlendsAndAddsLight) {
    list.Add(Rect_({32, 24}, {64, 48}, Color::FromRGB(0x204060), -1));
    DrawCmd tinted = Sprite("quad", {11, 11}, {2, 2});
    tinted.color = Color(0.5f, 1.f, 1.f, 1.f);
    list.Add(tinted);
    list.Add(Sprite("half", {22, 22}, {4, 4}));  // white at half alpha over the background
    DrawCmd light = Sprite("half", {32, 22}, {4, 4});
    light.blend = DrawBlend::Additive;
    list.Add(light);
    DrawCmd faded = Rect_({50, 40}, {4, 4}, Color(1.f, 1.f, 1.f, 0.25f));
    list.Add(faded);
    Draw();
    EXPECT_EQ(Rgb(canvas, 10, 10), 0x800000u);  // red at half
    EXPECT_EQ(Rgb(canvas, 11, 11), 0x80FFFFu);
    EXPECT_EQ(Rgb(canvas, 21, 21), 0x90A0B0u);  // half way to white
    EXPECT_EQ(Rgb(canvas, 31, 21), 0xA0C0E0u);  // plus half white
    EXPECT_EQ(Rgb(canvas, 49, 39), 0x587088u);  // a quarter of the way
    EXPECT_EQ(Rgb(canvas, 2, 2), 0x204060u);
}

TEST_F(CanvasTest, TurnsClockwiseClipsAndKeepsSortOrder) {
    Image bar(8, 2);
    bar.Fill(Color::White());
    canvas.AddSprite("bar", bar);
    DrawCmd turned = Sprite("bar", {20, 20}, {16, 4});
    turned.rotationDeg = 90.f;
    list.Add(turned);
    DrawCmd clipped = Rect_({45, 20}, {20, 20}, Color(1, 0, 0, 1));
    clipped.clip = {40, 10, 40, 40};  // only the right half of the square
    list.Add(clipped);
    list.Add(Rect_({20, 40}, {10, 6}, Color(0, 0, 1, 1), 5));
    list.Add(Rect_({20, 40}, {10, 6}, Color(0, 1, 0, 1), 2));  // lower key: drawn first, then covered
    list.Add(Rect_({10, 44}, {4, 4}, Color(1, 0, 0, 1), 7));
    list.Add(Rect_({10, 44}, {4, 4}, Color(1, 1, 0, 1), 7));  // same key: submission order
    Draw();
    EXPECT_EQ(Rgb(canvas, 20, 27), 0xFFFFFFu);  // the bar now stands upright
    EXPECT_EQ(Rgb(canvas, 27, 20), 0u);
    EXPECT_EQ(Rgb(canvas, 37, 20), 0u);  // left of the clip
    EXPECT_EQ(Rgb(canvas, 42, 20), 0xFF0000u);
    EXPECT_EQ(Rgb(canvas, 20, 40), 0x0000FFu);
    EXPECT_EQ(Rgb(canvas, 10, 44), 0xFFFF00u);
}

TEST_F(CanvasTest, MirrorsAndShowsPies) {
    DrawCmd mirrored = Sprite("quad", {11, 11}, {2, 2});
    mirrored.flip = 1;  // left-right
    list.Add(mirrored);
    DrawCmd upside = Sprite("quad", {21, 11}, {2, 2});
    upside.flip = 2;
    list.Add(upside);
    Image white(20, 20);
    white.Fill(Color::White());
    canvas.AddSprite("white", white);
    DrawCmd quarter = Sprite("white", {40, 20}, {20, 20});
    quarter.radialFill = 0.25f;  // from 12 o'clock to 3 o'clock: the top-right quarter
    list.Add(quarter);
    Draw();
    EXPECT_EQ(Rgb(canvas, 10, 10), 0x00FF00u);
    EXPECT_EQ(Rgb(canvas, 11, 10), 0xFF0000u);
    EXPECT_EQ(Rgb(canvas, 20, 10), 0x0000FFu);
    EXPECT_EQ(Rgb(canvas, 21, 11), 0x00FF00u);
    EXPECT_EQ(Rgb(canvas, 45, 15), 0xFFFFFFu);
    EXPECT_EQ(Rgb(canvas, 35, 15), 0u);
    EXPECT_EQ(Rgb(canvas, 45, 25), 0u);
}

TEST_F(CanvasTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
    Image panel(9, 9);
    panel.Fill(Color(0, 0, 1, 1));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) panel.At(x, y) = {255, 0, 0, 255};  // the top-left corner
    canvas.AddSprite("panel", panel);
    DrawCmd d = Sprite("panel", {30, 20}, {40, 20});  // 10..50 x 10..30
    d.slice = 3;
    list.Add(d);
    Draw();
    EXPECT_EQ(Rgb(canvas, 10, 10), 0xFF0000u);
    EXPECT_EQ(Rgb(canvas, 12, 12), 0xFF0000u);  // corners keep their 3 pixels
    EXPECT_EQ(Rgb(canvas, 14, 14), 0x0000FFu);  // and the middle does not smear them
    EXPECT_EQ(Rgb(canvas, 40, 12), 0x0000FFu);
    EXPECT_EQ(Rgb(canvas, 49, 29), 0x0000FFu);
    EXPECT_EQ(Rgb(canvas, 50, 20), 0u);
}

TEST_F(CanvasTest, PlacesTextByAlignmentAndReportsMissingSprites) {
    Image word(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) word.At(x, y) = {255, 255, 255, 255};
    text = [&](const DrawCmd&) { return &word; };
    for (int align : {-1, 0, 1}) {
        DrawCmd t;
        t.kind = DrawKind::Text;
        t.text = "x";
        t.center = {32.f, 8.f + 14.f * float(align + 1)};
        t.size = {40, 10};
        t.align = align;
        t.color = Color(0, 1, 0, 1);
        list.Add(t);
    }
    list.Add(Sprite("nowhere", {5, 5}, {2, 2}));
    Draw();
    // Box 12..52: left text starts at 12, centred at 29..34, right ends at 51.
    EXPECT_EQ(Rgb(canvas, 12, 7), 0x00FF00u);
    EXPECT_EQ(Rgb(canvas, 11, 7), 0u);
    EXPECT_EQ(Rgb(canvas, 29, 21), 0x00FF00u);
    EXPECT_EQ(Rgb(canvas, 34, 21), 0x00FF00u);
    EXPECT_EQ(Rgb(canvas, 35, 21), 0u);
    EXPECT_EQ(Rgb(canvas, 51, 35), 0x00FF00u);
    EXPECT_EQ(Rgb(canvas, 52, 35), 0u);
    EXPECT_EQ(missing, std::vector<std::string>{"nowhere"});
}

// A half turn and a mirror both ways show the same picture, though the first is sampled
// along turned rows and the second along straight ones (wide enough for the packed loops).
TEST_F(CanvasTest, HalfTurnMatchesMirroringBothWays) {
    Image art(37, 29);
    for (int y = 0; y < art.Height(); ++y)
        for (int x = 0; x < art.Width(); ++x)
            art.At(x, y) = {uint8_t(x * 7), uint8_t(y * 9), uint8_t((x * y) % 251), uint8_t((x + y) % 5 == 0 ? 0 : 120 + x * 3)};
    canvas.AddSprite("art", art);
    struct Case {
        DrawBlend blend;
        Color tint;
    } cases[] = {{DrawBlend::Alpha, Color::White()}, {DrawBlend::Alpha, Color(0.5f, 0.8f, 1.f, 0.7f)},
                 {DrawBlend::Additive, Color::White()}, {DrawBlend::Additive, Color(1.f, 0.3f, 0.6f, 1.f)}};
    for (const Case& c : cases) {
        std::vector<uint32_t> pictures[2];
        for (int way = 0; way < 2; ++way) {
            list.Clear();
            list.Add(Rect_({32, 24}, {64, 48}, Color::FromRGB(0x203040), -1));
            DrawCmd d = Sprite("art", {31.3f, 23.6f}, {52.f, 40.f});  // stretched, off whole pixels
            d.blend = c.blend;
            d.color = c.tint;
            if (way == 0) d.rotationDeg = 180.f;
            else d.flip = 3;
            list.Add(d);
            Draw();
            pictures[way].assign(canvas.Pixels(), canvas.Pixels() + 64 * 48);
        }
        int worst = 0;
        for (size_t i = 0; i < pictures[0].size(); ++i)
            for (int shift : {0, 8, 16}) {
                const int a = int(pictures[0][i] >> shift & 0xFF), b = int(pictures[1][i] >> shift & 0xFF);
                worst = std::max(worst, std::abs(a - b));
            }
        EXPECT_LE(worst, 2) << "blend " << int(c.blend) << " tint alpha " << c.tint.a;
        EXPECT_NE(pictures[0][24 * 64 + 31], 0xFF203040u);  // the sprite was drawn
    }
}

// An opaque sprite that covers every pixel of a band stands in for clearing it; one that
// misses a column leaves that column cleared, not showing the last frame.
TEST_F(CanvasTest, OpaqueBackgroundsCoverOnlyWhatTheyReach) {
    Image sky(8, 8);
    sky.Fill(Color::FromRGB(0x3050A0));
    canvas.AddSprite("sky", sky);
    list.Add(Rect_({32, 24}, {64, 48}, Color(1, 1, 1, 1)));
    Draw();
    list.Clear();
    list.Add(Sprite("sky", {32, 24}, {64, 48}));
    list.Add(Sprite("half", {10, 10}, {4, 4}));
    Draw();
    EXPECT_EQ(Rgb(canvas, 0, 0), 0x3050A0u);
    EXPECT_EQ(Rgb(canvas, 63, 47), 0x3050A0u);
    EXPECT_EQ(Rgb(canvas, 9, 9), 0x98A8D0u);  // white at half over the sky
    list.Clear();
    list.Add(Sprite("sky", {31.7f, 24}, {63.2f, 48}));  // ends at 63.3: the last column's centre is out
    Draw();
    EXPECT_EQ(Rgb(canvas, 62, 20), 0x3050A0u);
    EXPECT_EQ(Rgb(canvas, 63, 20), 0u);
    EXPECT_EQ(Rgb(canvas, 9, 9), 0x3050A0u);
}

TEST_F(CanvasTest, GivesTheSamePictureOnAnyNumberOfThreads) {
    for (int i = 0; i < 60; ++i) {
        DrawCmd d = Sprite(i % 2 ? "quad" : "half", {float(i * 7 % 64), float(i * 11 % 48)}, {9.f + float(i % 5), 7.f});
        d.rotationDeg = float(i * 23);
        d.blend = i % 3 ? DrawBlend::Alpha : DrawBlend::Additive;
        d.sortKey = i % 4;
        list.Add(d);
    }
    Draw(1);
    const std::vector<uint32_t> one(canvas.Pixels(), canvas.Pixels() + 64 * 48);
    Draw(3);
    EXPECT_EQ(std::vector<uint32_t>(canvas.Pixels(), canvas.Pixels() + 64 * 48), one);
    // Once warm, a frame allocates nothing on the drawing thread.
    {
        Korvane::Test::AllocationScope scope;
        canvas.Render(list, text, {}, 3);
        EXPECT_EQ(scope.Count(), 0u);
    }
    const Image img = canvas.ToImage();
    EXPECT_EQ(img.At(5, 5).a, 255);
}

}  // namespace
}  // namespace eng
