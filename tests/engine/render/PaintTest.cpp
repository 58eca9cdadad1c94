/*
 * Checks the software painting functions by running them on small inputs and comparing the results
 * with values worked out by hand. Shapes are judged mainly by coverage: alpha is summed over the
 * image and compared with the area from a geometric formula, so no stored reference picture is
 * needed. Tolerances absorb edge rounding, while pixels well inside or outside a shape are
 * compared exactly. Blending, gradients and noise are probed at single pixels or points instead.
 * The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Paint.h"

namespace eng {
namespace {

constexpr float kPi = 3.14159265f;

// Total coverage painted, in pixels: the sum of alpha over the image.
float AlphaSum(const Image& img) {
    // A pixel half covered by opaque paint adds about 0.5, so the sum equals the area only for
    // opaque colours; translucent paint scales it down by its alpha.
    float sum = 0.f;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) sum += img.At(x, y).a / 255.f;
    return sum;
}

// Shoelace formula: the cross products of successive corners add up to twice the signed area. The
// 2.5 to 12.5 square gives -25 + 125 + 125 - 25 = 200, so 100 pixels. The sign depends on the
// winding, and fabs drops it so that both directions can be tested.
float PolygonArea(const std::vector<Vec2>& pts) {
    float a = 0.f;
    for (size_t i = 0; i < pts.size(); ++i) {
        // The modulo joins the last point back to the first; without that closing edge the sum
        // would be wrong.
        const Vec2 p = pts[i], q = pts[(i + 1) % pts.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return std::fabs(a) * 0.5f;
}

TEST(PaintPolygon, CoversExactlyItsAreaWhateverTheShape) {
    struct Case {
        const char* name;
        std::vector<Vec2> points;
    };
    const std::vector<Case> cases = {
        {"square on half pixels", {{2.5f, 2.5f}, {12.5f, 2.5f}, {12.5f, 12.5f}, {2.5f, 12.5f}}},
        {"thin sliver", {{1.f, 1.f}, {30.f, 3.f}, {1.f, 2.f}}},
        {"concave arrow", {{16, 2}, {30, 16}, {22, 16}, {22, 30}, {10, 30}, {10, 16}, {2, 16}}},
        {"counter-clockwise triangle", {{3.3f, 28.7f}, {28.1f, 27.9f}, {15.2f, 4.4f}}},
    };
    for (const Case& c : cases) {
        Image img(32, 32);
        FillPolygon(img, c.points, Color::White());
        // The fixed half pixel matters for small shapes: the sliver covers 14.5 pixels, where 2%
        // alone would allow only 0.29.
        EXPECT_NEAR(AlphaSum(img), PolygonArea(c.points), 0.02f * PolygonArea(c.points) + 0.5f) << c.name;
    }
}

TEST(PaintPolygon, InteriorIsSolidOutsideIsEmptyAndEdgesArePartial) {
    Image img(16, 16);
    const std::vector<Vec2> square = {{2.5f, 2.5f}, {12.5f, 2.5f}, {12.5f, 12.5f}, {2.5f, 12.5f}};
    FillPolygon(img, square, Color::FromRGB(0x3366FF));
    EXPECT_EQ(img.At(7, 7).a, 255);
    // Pixel 1 spans 1 to 2 and pixel 13 starts at 13, so both lie wholly outside the 2.5 to 12.5
    // square.
    EXPECT_EQ(img.At(1, 7).a, 0);
    EXPECT_EQ(img.At(13, 7).a, 0);
    EXPECT_NEAR(img.At(2, 7).a, 128, 2);   // half of the pixel is inside
    EXPECT_NEAR(img.At(2, 2).a, 64, 2);    // a quarter at the corner
    // Edge pixels keep the paint's colour: no dark fringe from blending into transparency.
    EXPECT_EQ(img.At(2, 7).b, 255);
    EXPECT_EQ(img.At(2, 7).r, 0x33);
}

TEST(PaintPolygon, ShapesReachingPastTheImageKeepTheirVisiblePart) {
    const std::vector<Vec2> tri = {{-20.f, 3.f}, {40.f, 8.5f}, {-5.f, 30.f}};
    // The small image is a window onto the big one, starting 30 pixels in. Shifted by 30, the
    // triangle runs from x 10 to 70 and fits the big image whole, which makes it the unclipped
    // reference.
    Image big(80, 40), small(20, 40);
    std::vector<Vec2> shifted;
    for (Vec2 p : tri) shifted.push_back(p + Vec2{30.f, 0.f});
    FillPolygon(big, shifted, Color::White());
    FillPolygon(small, tri, Color::White());
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_NEAR(small.At(x, y).a, big.At(x + 30, y).a, 1) << x << "," << y;
}

TEST(PaintPolygon, OppositeContourCutsAHole) {
    Image img(32, 32);
    const std::vector<Vec2> outer = {{2, 2}, {30, 2}, {30, 30}, {2, 30}};
    const std::vector<Vec2> hole = {{10, 10}, {10, 22}, {22, 22}, {22, 10}};  // wound the other way
    // The expected coverage is the outer 28 x 28 less the inner 12 x 12, so 784 - 144 = 640
    // pixels.
    FillContours(img, {outer, hole}, Color::White());
    EXPECT_EQ(img.At(16, 16).a, 0);
    EXPECT_EQ(img.At(5, 16).a, 255);
    EXPECT_NEAR(AlphaSum(img), 28.f * 28.f - 12.f * 12.f, 2.f);
}

TEST(PaintShapes, RoundShapesCoverTheirArea) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing; it lets
        // calls with different parameters share one table.
        void (*paint)(Image&);
        float area;
    };
    // The areas come from the usual formulas. The ring is pi * (20^2 - 10^2). The rounded
    // rectangle loses (4 - pi) * r^2 at its corners, with r = 8. The line is 40 x 6 plus two round
    // ends that together make a disc of radius 3.
    const Case cases[] = {
        {"circle", [](Image& i) { FillCircle(i, {32.f, 32.f}, 20.f, Color::White()); }, kPi * 400.f},
        {"ellipse", [](Image& i) { FillEllipse(i, {32.f, 32.f}, {25.f, 10.f}, Color::White()); }, kPi * 250.f},
        {"ring", [](Image& i) { FillRing(i, {32.f, 32.f}, 10.f, 20.f, Color::White()); }, kPi * 300.f},
        {"half ring", [](Image& i) { FillArc(i, {32.f, 32.f}, 10.f, 20.f, 0.f, 180.f, Color::White()); },
         kPi * 150.f + kPi * 25.f},  // plus the two round ends of radius 5
        {"rounded rect", [](Image& i) { FillRoundedRect(i, {10, 10, 40, 30}, 8.f, Color::White()); },
         40.f * 30.f - (4.f - kPi) * 64.f},
        {"line", [](Image& i) { StrokeLine(i, {10, 32}, {50, 32}, 6.f, Color::White()); }, 40.f * 6.f + kPi * 9.f},
    };
    for (const Case& c : cases) {
        Image img(64, 64);
        c.paint(img);
        EXPECT_NEAR(AlphaSum(img), c.area, 0.03f * c.area) << c.name;
    }
}

TEST(PaintShapes, PolylineJointsAreNotPaintedTwice) {
    Image img(64, 64);
    // The sharp turns make neighbouring strokes overlap at the joints. Painting half alpha twice
    // there would give 1 - 0.5 * 0.5 = 0.75, or about 191, well above the 128 expected below.
    const std::vector<Vec2> zigzag = {{8, 8}, {56, 20}, {8, 32}, {56, 44}};
    StrokePolyline(img, zigzag, 8.f, Color(1, 1, 1, 0.5f));
    uint8_t maxAlpha = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) maxAlpha = std::max(maxAlpha, img.At(x, y).a);
    EXPECT_NEAR(maxAlpha, 128, 1);
}

TEST(PaintGlow, FallsOffFromTheCentreToNothingAtTheRadius) {
    Image img(64, 64);
    RadialGlow(img, {32.f, 32.f}, 24.f, Color::FromRGB(0x40C0FF));
    // One above the highest possible alpha, so the first pixel passes whatever its value.
    int last = 256;
    for (int x = 32; x < 64; ++x) {
        const int a = img.At(x, 32).a;
        EXPECT_LE(a, last) << "at x " << x;
        last = a;
    }
    EXPECT_GE(img.At(32, 32).a, 235);
    // The centres of these two pixels are 25.5 and 24.5 pixels from the glow's centre along the
    // axis, both just beyond the radius of 24.
    EXPECT_EQ(img.At(32 + 25, 32).a, 0);
    EXPECT_EQ(img.At(32, 32 - 25).a, 0);
    // Round: the same fall-off along any direction.
    EXPECT_NEAR(img.At(32 + 12, 32).a, img.At(32, 32 + 12).a, 1);
}

TEST(PaintBlend, AdditiveLightAddsUpAndAlphaCoversOver) {
    Rgba8 px{};
    BlendPixel(px, Color(1.f, 0.f, 0.f, 0.5f), 1.f, BlendMode::Additive);
    BlendPixel(px, Color(0.f, 0.f, 1.f, 0.5f), 1.f, BlendMode::Additive);
    // Over black this is red 0.5 + blue 0.5.
    EXPECT_NEAR(px.r * px.a / 255.f, 128, 2);
    EXPECT_NEAR(px.b * px.a / 255.f, 128, 2);
    EXPECT_EQ(px.a, 255);

    Rgba8 over{0, 0, 255, 255};
    // The coverage of 0.25 scales the paint's alpha: red becomes 0.25 * 255 = 64 and blue keeps
    // 0.75 * 255 = 191.
    BlendPixel(over, Color(1.f, 0.f, 0.f, 1.f), 0.25f, BlendMode::Alpha);
    EXPECT_NEAR(over.r, 64, 1);
    EXPECT_NEAR(over.b, 191, 1);

    Rgba8 cut{10, 20, 30, 200};
    // Erasing takes away the covered share of alpha, 200 * (1 - 0.5) = 100, and leaves the colour
    // channels alone.
    BlendPixel(cut, Color::White(), 0.5f, BlendMode::Erase);
    EXPECT_NEAR(cut.a, 100, 1);
    EXPECT_EQ(cut.r, 10);
}

TEST(PaintGradient, LinearAndRadialReachTheirStops) {
    const Paint linear = Paint::Linear({0, 0}, {10, 0}, {{0.f, Color(1, 0, 0)}, {0.5f, Color(0, 1, 0)}, {1.f, Color(0, 0, 1)}});
    // Only the position along the axis counts, so y is ignored, and points before the start or
    // past the end take the nearest stop's colour.
    EXPECT_EQ(linear.At({-5, 3}), Color(1, 0, 0));
    EXPECT_EQ(linear.At({5, 9}), Color(0, 1, 0));
    EXPECT_EQ(linear.At({50, 0}), Color(0, 0, 1));
    const Paint radial = Paint::Radial({0, 0}, 10.f, Color::White(), Color(0, 0, 0, 0));
    EXPECT_NEAR(radial.At({0, 5}).a, 0.5f, 1e-4f);
    // (6, 8) is exactly 10 from the centre, so it sits on the rim, where the last colour is
    // reached.
    EXPECT_NEAR(radial.At({6, 8}).a, 0.f, 1e-4f);
}

TEST(PaintShadow, LiesOffsetBeneathTheShape) {
    Image img(64, 64);
    FillRoundedRect(img, {16, 16, 24, 24}, 4.f, Color::White());
    // DropShadow changes the image in place, so a copy is needed to show that the shape's own
    // pixels survive.
    const Image before = img;
    DropShadow(img, {6.f, 6.f}, 4, Color(0, 0, 0, 0.8f));
    EXPECT_EQ(img.At(28, 28), before.At(28, 28));  // the shape stays on top
    // The shape ends at 40 and its shadow, moved by 6, at 46, so (44, 44) shows shadow only. It
    // lies near a blurred corner, hence a bound far below the full 0.8 * 255 = 204.
    EXPECT_GT(img.At(44, 44).a, 60);               // shadow below right
    EXPECT_LT(img.At(44, 44).r, 10);
    EXPECT_EQ(img.At(10, 10).a, 0);                // nothing above left
}

TEST(PaintBlur, SpreadsButKeepsTheTotal) {
    Image img(48, 48);
    FillRoundedRect(img, {16, 16, 16, 16}, 0.f, Color::White());
    const float before = AlphaSum(img);
    // The square keeps 16 clear pixels on each side, so a blur of radius 3 cannot push coverage
    // off the image and the total has to hold.
    BoxBlur(img, 3);
    EXPECT_NEAR(AlphaSum(img), before, 0.01f * before);
    EXPECT_GT(img.At(13, 24).a, 0);
    EXPECT_LT(img.At(16, 24).a, 255);
}

TEST(PaintNoise, IsDeterministicAndSmooth) {
    EXPECT_EQ(FractalNoise(3.7f, 1.2f, 4, 9u), FractalNoise(3.7f, 1.2f, 4, 9u));
    EXPECT_NE(FractalNoise(3.7f, 1.2f, 4, 9u), FractalNoise(3.7f, 1.2f, 4, 10u));
    // The uneven step samples different positions between whole numbers. The last check limits the
    // change over 0.01 to 0.05, which a jump between lattice cells would break.
    for (float x = 0.f; x < 8.f; x += 0.37f) {
        const float v = ValueNoise(x, 2.5f, 1u);
        EXPECT_GE(v, 0.f);
        EXPECT_LE(v, 1.f);
        EXPECT_LT(std::fabs(ValueNoise(x + 0.01f, 2.5f, 1u) - v), 0.05f);
    }
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST(PaintImages, ScaledCompositeKeepsCoverageAndRotationTurnsClockwise) {
    Image src(32, 32);
    FillRoundedRect(src, {0, 0, 16, 32}, 0.f, Color::FromRGB(0xFF8000));  // left half
    Image dst(64, 64);
    CompositeScaled(dst, src, {0, 0, 64, 64});
    EXPECT_EQ(dst.At(10, 30).a, 255);
    EXPECT_EQ(dst.At(10, 30).g, 0x80);
    EXPECT_EQ(dst.At(50, 30).a, 0);
    // Doubling the size moves the half's edge from x 16 to x 32, so 32 x 64 pixels are covered;
    // the slack allows for a blended column there.
    EXPECT_NEAR(AlphaSum(dst), 32.f * 64.f, 40.f);
    Image half(16, 16);
    CompositeScaled(half, src, {0, 0, 16, 16});  // shrinking averages
    EXPECT_NEAR(AlphaSum(half), 8.f * 16.f, 4.f);

    Image bar(40, 10);
    bar.Fill(Color::White());
    const Image turned = Rotated(bar, 90.f);
    EXPECT_EQ(turned.Width(), 10);
    EXPECT_EQ(turned.Height(), 40);
    Image marker(20, 20);
    FillRoundedRect(marker, {0, 0, 10, 10}, 0.f, Color::White());  // top-left quarter
    const Image quarter = Rotated(marker, 90.f);                    // clockwise: to the top right
    // Loose bounds leave room for resampling; the two points still tell a clockwise turn from a
    // counter-clockwise one.
    EXPECT_GT(quarter.At(15, 4).a, 200);
    EXPECT_LT(quarter.At(4, 4).a, 50);
}

}  // namespace
}  // namespace eng
