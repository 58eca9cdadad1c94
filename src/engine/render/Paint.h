#pragma once
// Software painting into an Image: anti-aliased shapes with solid or gradient paint,
// glows, blurs and shadows. Coordinates are in image pixels with pixel (x, y) covering
// [x, x+1) x [y, y+1); y grows downwards. Everything here is deterministic.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace eng {

enum class BlendMode : uint8_t {
    Alpha,     // source over destination
    Additive,  // light adds up (glows, flames, sparks)
    Erase,     // cuts the source's coverage out of the destination
};

struct GradientStop {
    float at = 0.f;  // 0..1 along the gradient
    Color color;
};

// What a shape is filled with: a solid colour, or a linear or radial gradient of up to
// eight stops, and how it blends.
class Paint {
public:
    static constexpr int kMaxStops = 8;

    Paint() = default;
    Paint(Color color) : _stops{{{0.f, color}}}, _stopCount(1) {}  // NOLINT: implicit on purpose

    static Paint Solid(Color color) { return Paint(color); }
    static Paint Linear(Vec2 from, Vec2 to, std::initializer_list<GradientStop> stops);
    static Paint Linear(Vec2 from, Vec2 to, Color a, Color b) { return Linear(from, to, {{0.f, a}, {1.f, b}}); }
    static Paint Radial(Vec2 center, float radius, std::initializer_list<GradientStop> stops);
    static Paint Radial(Vec2 center, float radius, Color inner, Color outer) {
        return Radial(center, radius, {{0.f, inner}, {1.f, outer}});
    }

    Paint& Blend(BlendMode mode) { _blend = mode; return *this; }
    BlendMode Mode() const { return _blend; }

    // The colour at a point (already multiplied by the paint's opacity).
    Color At(Vec2 p) const;

private:
    enum class Kind : uint8_t { Solid, Linear, Radial };
    Kind _kind = Kind::Solid;
    BlendMode _blend = BlendMode::Alpha;
    Vec2 _p0, _p1;
    float _radius = 1.f;
    std::array<GradientStop, kMaxStops> _stops{};
    int _stopCount = 1;
};

// Blends one colour into one pixel with the given coverage (0..1).
void BlendPixel(Rgba8& dst, Color src, float coverage, BlendMode mode);

// --- Shapes -------------------------------------------------------------------------------

// A closed polygon (any orientation, may be concave; overlapping parts count once).
void FillPolygon(Image& img, std::span<const Vec2> points, const Paint& paint);
// Several closed contours filled together: a contour wound opposite to the outer one cuts a hole.
void FillContours(Image& img, const std::vector<std::vector<Vec2>>& contours, const Paint& paint);
void FillCircle(Image& img, Vec2 center, float radius, const Paint& paint);
void FillEllipse(Image& img, Vec2 center, Vec2 radii, const Paint& paint);
void FillRing(Image& img, Vec2 center, float innerRadius, float outerRadius, const Paint& paint);
// Part of a ring between two angles (degrees, 0 = right, clockwise on screen).
void FillArc(Image& img, Vec2 center, float innerRadius, float outerRadius, float fromDeg, float toDeg,
             const Paint& paint);
void FillRoundedRect(Image& img, Rect rect, float cornerRadius, const Paint& paint);
void StrokeRoundedRect(Image& img, Rect rect, float cornerRadius, float width, const Paint& paint);
// A line of the given width with round caps.
void StrokeLine(Image& img, Vec2 a, Vec2 b, float width, const Paint& paint);
// Connected segments drawn as one stroke (joints are not painted twice).
void StrokePolyline(Image& img, std::span<const Vec2> points, float width, const Paint& paint, bool closed = false);

// --- Light and shade ----------------------------------------------------------------------

// A soft round light: intensity (1 - d/r)^falloff, added (or blended) into the image.
void RadialGlow(Image& img, Vec2 center, float radius, Color color, float falloff = 2.f,
                BlendMode mode = BlendMode::Additive);
// Blurs colour and alpha together (premultiplied), radius in pixels; three passes look Gaussian.
void BoxBlur(Image& img, int radius, int passes = 3);
// Puts a blurred, offset silhouette of the image's current content beneath it.
void DropShadow(Image& img, Vec2 offset, int blurRadius, Color color);
// Puts a blurred, coloured halo of the image's current content beneath it.
void OuterGlow(Image& img, int blurRadius, Color color, float strength = 1.f);
// Draws one image onto another at an offset.
void Composite(Image& dst, const Image& src, Vec2 offset, BlendMode mode = BlendMode::Alpha, float opacity = 1.f);
// Draws one image onto another stretched into a rectangle (bilinear, premultiplied).
void CompositeScaled(Image& dst, const Image& src, Rect dest, BlendMode mode = BlendMode::Alpha, float opacity = 1.f);
// A copy turned clockwise about its centre (bilinear), in an image just large enough to hold it.
Image Rotated(const Image& src, float degrees);
// Calls the shader for every pixel centre of the image and blends the colour it returns.
void Shade(Image& img, const std::function<Color(Vec2)>& shader, BlendMode mode = BlendMode::Alpha);

// --- Helpers ------------------------------------------------------------------------------

// A deterministic random stream for painting (xorshift).
class PaintRandom {
public:
    explicit PaintRandom(uint32_t seed) : _state(seed ? seed : 0x9E3779B9u) {}
    uint32_t Next();
    float Unit() { return float(Next() >> 8) * (1.f / 16777216.f); }  // [0, 1)
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

private:
    uint32_t _state;
};

// Smooth value noise in about [0, 1], and several octaves of it.
float ValueNoise(float x, float y, uint32_t seed);
float FractalNoise(float x, float y, int octaves, uint32_t seed);

// A symmetric outline from its right half: points from the top of the axis down the right
// side; the mirrored left side is appended in reverse.
std::vector<Vec2> MirrorX(std::span<const Vec2> rightHalf, float axisX);
// A regular polygon (or star with inner radius) around a centre, first point at angleDeg.
std::vector<Vec2> RegularPolygon(Vec2 center, float radius, int sides, float angleDeg = -90.f);
std::vector<Vec2> Star(Vec2 center, float outerRadius, float innerRadius, int points, float angleDeg = -90.f);

Color Lerp(Color a, Color b, float t);
Color Lighten(Color c, float amount);  // towards white
Color Darken(Color c, float amount);   // towards black

}  // namespace eng
