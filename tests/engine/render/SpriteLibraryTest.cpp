#include <gtest/gtest.h>

#include <atomic>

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

}  // namespace
}  // namespace eng
