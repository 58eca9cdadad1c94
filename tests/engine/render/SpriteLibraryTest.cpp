#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "engine/render/Paint.h"
#include "engine/render/SpriteLibrary.h"

namespace eng {
namespace {

TEST(SpriteLibrary, KnowsSizesAtOnceAndPaintsEachSpriteOnce) {
    SpriteLibrary lib;
    std::atomic<int> calls{0};
    ASSERT_TRUE(lib.Register("dot", 16, 8, [&](Image& img) {
        ++calls;
        EXPECT_EQ(img.Width(), 16);
        EXPECT_EQ(img.Height(), 8);
        EXPECT_EQ(img.CountOpaque(), 0u);  // handed over cleared
        FillCircle(img, {8, 4}, 3, Color::White());
    }));
    EXPECT_FALSE(lib.Register("dot", 4, 4, [](Image&) {}));  // taken
    EXPECT_FALSE(lib.Register("zero", 0, 4, [](Image&) {}));
    EXPECT_FALSE(lib.Register("none", 4, 4, nullptr));
    ASSERT_TRUE(lib.Register("bar", 32, 4, [&](Image& img) { ++calls; img.Fill(Color::White()); }));

    EXPECT_EQ(lib.NativeSize("dot"), Vec2(16, 8));
    EXPECT_EQ(lib.NativeSize("unknown"), Vec2(0, 0));
    EXPECT_EQ(lib.Names(), (std::vector<std::string>{"dot", "bar"}));
    EXPECT_EQ(lib.Pixels("dot"), nullptr);
    EXPECT_FALSE(lib.IsGenerated());

    lib.GenerateAll(4);
    lib.GenerateAll(4);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(lib.IsGenerated());
    ASSERT_NE(lib.Pixels("dot"), nullptr);
    EXPECT_GT(lib.Pixels("dot")->CountOpaque(), 20u);

    lib.ReleasePixels();
    EXPECT_EQ(lib.Pixels("bar"), nullptr);
    EXPECT_EQ(lib.NativeSize("bar"), Vec2(32, 4));
    lib.GenerateAll(1);
    EXPECT_EQ(calls, 4);
}

// Painting in the background while the sprites are asked for one by one: each is painted
// once, whoever gets to it first, and whoever asks gets the finished pixels.
TEST(SpriteLibrary, PaintsInTheBackgroundAndOnDemandEachSpriteOnce) {
    SpriteLibrary lib;
    std::atomic<int> calls[24] = {};
    for (int i = 0; i < 24; ++i)
        ASSERT_TRUE(lib.Register("s" + std::to_string(i), 40 + i, 40, [&calls, i](Image& img) {
            ++calls[i];
            for (int y = 0; y < img.Height(); ++y)
                for (int x = 0; x < img.Width(); ++x) img.At(x, y) = {uint8_t(i), uint8_t(x), uint8_t(y), 255};
        }));
    lib.PaintInBackground(3);
    for (int i = 23; i >= 0; i -= 2) {  // the smallest first: the painters start with the biggest
        const Image* img = lib.Paint("s" + std::to_string(i));
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->At(img->Width() - 1, 39), (Rgba8{uint8_t(i), uint8_t(img->Width() - 1), 39, 255}));
    }
    EXPECT_EQ(lib.Paint("unknown"), nullptr);
    lib.GenerateAll();  // waits for the painters; nothing left to paint
    EXPECT_TRUE(lib.IsGenerated());
    for (int i = 0; i < 24; ++i) EXPECT_EQ(calls[i], 1) << i;

    lib.ReleasePixels();
    EXPECT_EQ(lib.Pixels("s3"), nullptr);
    ASSERT_NE(lib.Paint("s3"), nullptr);
    EXPECT_EQ(calls[3], 2);
    SpriteLibrary moved = std::move(lib);
    moved.PaintInBackground();
    EXPECT_TRUE(moved.Register("late", 4, 4, [](Image& img) { img.Fill(Color::White()); }));  // after the painters
    EXPECT_NE(moved.Pixels("s5"), nullptr);
    EXPECT_EQ(moved.Pixels("late"), nullptr);
}

}  // namespace
}  // namespace eng
