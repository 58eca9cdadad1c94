#pragma once
// The art's own painting kit, shared by the subject files of src/game/art (not for the
// rest of the game): the palette helper, hull plates, canopies, lights, masks, the
// entries of the catalogue, and the few painters one subject borrows from another (the
// ability icons draw the shots and pickups; the enemies' exhaust is the ship's flame).
// One light: from the upper left. One palette: cyan and white for the player, hot reds,
// oranges and magentas for enemies, glowing cores for every shot, navy glass with cyan
// edges for the interface.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Paint.h"

namespace Korvane::Art::Painting {

using eng::BlendMode;
using eng::Color;
using eng::GradientStop;
using eng::Image;
using eng::Paint;
using eng::PaintRandom;
using eng::Rect;
using eng::Vec2;

constexpr float kPi = 3.14159265f;

inline Color C(unsigned rgb, float a = 1.f) { return Color::FromRGB(rgb, a); }
inline float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}
inline Vec2 Polar(Vec2 c, float r, float deg) { return c + Vec2{std::cos(deg * kPi / 180.f), std::sin(deg * kPi / 180.f)} * r; }

// Paints a layer with `draw` and keeps only what falls on the image's existing pixels.
inline void Inside(Image& img, const std::function<void(Image&)>& draw, BlendMode mode = BlendMode::Alpha) {
    Image layer(img.Width(), img.Height());
    draw(layer);
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            const eng::Rgba8 s = layer.At(x, y);
            const uint8_t mask = img.At(x, y).a;
            if (s.a == 0 || mask == 0) continue;
            eng::BlendPixel(img.At(x, y), {s.r / 255.f, s.g / 255.f, s.b / 255.f, s.a / 255.f}, mask / 255.f, mode);
        }
}

// Darkens or lightens the image's pixels by a factor per pixel (alpha unchanged).
inline void Modulate(Image& img, const std::function<float(Vec2)>& factor) {
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            eng::Rgba8& p = img.At(x, y);
            if (p.a == 0) continue;
            const float f = factor({x + 0.5f, y + 0.5f});
            p.r = uint8_t(std::clamp(p.r * f, 0.f, 255.f));
            p.g = uint8_t(std::clamp(p.g * f, 0.f, 255.f));
            p.b = uint8_t(std::clamp(p.b * f, 0.f, 255.f));
        }
}

// A hull plate: lit from the upper left, with a darker rim.
inline void Plate(Image& img, const std::vector<Vec2>& poly, Color light, Color dark, Color edge, float edgeWidth = 2.f) {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (Vec2 p : poly) {
        minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y); maxY = std::max(maxY, p.y);
    }
    eng::FillPolygon(img, poly, Paint::Linear({minX, minY}, {maxX * 0.6f + minX * 0.4f, maxY}, light, dark));
    eng::StrokePolyline(img, poly, edgeWidth, edge, true);
}

// A glass canopy: deep tint, a bright reflection at the top left.
inline void Canopy(Image& img, Vec2 c, Vec2 r, Color deep, Color bright) {
    eng::FillEllipse(img, c, r, Paint::Radial(c + Vec2{-r.x * 0.3f, -r.y * 0.4f}, std::max(r.x, r.y) * 1.6f, bright, deep));
    eng::FillEllipse(img, c + Vec2{-r.x * 0.3f, -r.y * 0.4f}, {r.x * 0.35f, r.y * 0.3f}, C(0xFFFFFF, 0.7f));
}

inline void Light(Image& img, Vec2 c, float r, Color color) {
    eng::RadialGlow(img, c, r * 3.f, color.WithAlpha(0.5f * color.a), 2.f);
    eng::FillCircle(img, c, r, Lighten(color, 0.5f));
}

inline void Line(Image& img, Vec2 a, Vec2 b, float w, const Paint& c) { eng::StrokeLine(img, a, b, w, c); }

// One sprite of the catalogue: its name, native size and painter.
struct Entry {
    const char* name;
    int w, h;
    std::function<void(Image&)> paint;
};

// Painters one subject borrows from another.
void PaintFlame(Image& img, Color core, Color mid, Color outer);  // ship
void PaintBolt(Image& img, Color halo, Color core);                // shots
void PaintRocket(Image& img);
void PaintAstroMissile(Image& img);
void PaintBlackHole(Image& img);
void PaintLaser(Image& img);
void PaintLaserFlare(Image& img);
void PaintExperienceGem(Image& img);  // pickups
void PaintMagnet(Image& img);

// Each subject's sprites, in the catalogue's order.
void AddShipArt(std::vector<Entry>& entries);
void AddEnemyArt(std::vector<Entry>& entries);
void AddShotArt(std::vector<Entry>& entries);
void AddPickupArt(std::vector<Entry>& entries);
void AddSceneryArt(std::vector<Entry>& entries);
void AddInterfaceArt(std::vector<Entry>& entries);
void AddExplosionArt(std::vector<Entry>& entries);

}  // namespace Korvane::Art::Painting
