// The sprite catalogue, painted with the engine's software painter. One light: from the
// upper left. One palette: cyan and white for the player, hot reds, oranges and magentas
// for enemies, glowing cores for every shot, navy glass with cyan edges for the interface.
#include "game/art/Art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/Paint.h"

namespace Korvane::Art {
namespace {

using eng::BlendMode;
using eng::Color;
using eng::GradientStop;
using eng::Image;
using eng::Paint;
using eng::PaintRandom;
using eng::Rect;
using eng::Vec2;

constexpr float kPi = 3.14159265f;

Color C(unsigned rgb, float a = 1.f) { return Color::FromRGB(rgb, a); }
float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}
Vec2 Polar(Vec2 c, float r, float deg) { return c + Vec2{std::cos(deg * kPi / 180.f), std::sin(deg * kPi / 180.f)} * r; }

// Paints a layer with `draw` and keeps only what falls on the image's existing pixels.
void Inside(Image& img, const std::function<void(Image&)>& draw, BlendMode mode = BlendMode::Alpha) {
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
void Modulate(Image& img, const std::function<float(Vec2)>& factor) {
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
void Plate(Image& img, const std::vector<Vec2>& poly, Color light, Color dark, Color edge, float edgeWidth = 2.f) {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (Vec2 p : poly) {
        minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y); maxY = std::max(maxY, p.y);
    }
    eng::FillPolygon(img, poly, Paint::Linear({minX, minY}, {maxX * 0.6f + minX * 0.4f, maxY}, light, dark));
    eng::StrokePolyline(img, poly, edgeWidth, edge, true);
}

// A glass canopy: deep tint, a bright reflection at the top left.
void Canopy(Image& img, Vec2 c, Vec2 r, Color deep, Color bright) {
    eng::FillEllipse(img, c, r, Paint::Radial(c + Vec2{-r.x * 0.3f, -r.y * 0.4f}, std::max(r.x, r.y) * 1.6f, bright, deep));
    eng::FillEllipse(img, c + Vec2{-r.x * 0.3f, -r.y * 0.4f}, {r.x * 0.35f, r.y * 0.3f}, C(0xFFFFFF, 0.7f));
}

void Light(Image& img, Vec2 c, float r, Color color) {
    eng::RadialGlow(img, c, r * 3.f, color.WithAlpha(0.5f * color.a), 2.f);
    eng::FillCircle(img, c, r, Lighten(color, 0.5f));
}

void Line(Image& img, Vec2 a, Vec2 b, float w, const Paint& c) { eng::StrokeLine(img, a, b, w, c); }

// --- Ships ---------------------------------------------------------------------------------

void PaintPlayerShip(Image& img) {
    const float cx = 96.f;
    // Swept wings under the body.
    const std::vector<Vec2> wingR = {{104, 78}, {170, 136}, {176, 156}, {160, 160}, {112, 146}};
    std::vector<Vec2> wingL;
    for (Vec2 p : wingR) wingL.push_back({2 * cx - p.x, p.y});
    for (const std::vector<Vec2>& w : {wingR, wingL}) Plate(img, w, C(0x5FE3FF), C(0x1466B8), C(0x0B3A73));
    // Wing stripes and tip lights.
    Line(img, {118, 112}, {164, 146}, 4, C(0xE8FBFF, 0.9f));
    Line(img, {74, 112}, {28, 146}, 4, C(0xE8FBFF, 0.9f));
    // Side pods.
    for (float s : {-1.f, 1.f}) {
        const std::vector<Vec2> pod = {{cx + s * 28, 96}, {cx + s * 36, 104}, {cx + s * 38, 164}, {cx + s * 24, 168}, {cx + s * 20, 110}};
        Plate(img, pod, C(0xDDE8F4), C(0x6E86A6), C(0x2E4466));
    }
    // Fuselage.
    const Vec2 half[] = {{cx, 8}, {106, 34}, {113, 76}, {117, 124}, {112, 160}, {104, 176}, {cx, 178}};
    Plate(img, eng::MirrorX(half, cx), C(0xFFFFFF), C(0x8CA8C8), C(0x2C4A70));
    // Spine shading and panel lines.
    eng::FillPolygon(img, std::vector<Vec2>{{cx, 14}, {cx + 10, 60}, {cx + 12, 150}, {cx, 170}}, C(0x9AB6D6, 0.45f));
    Line(img, {cx - 14, 118}, {cx + 14, 118}, 2, C(0x46648A, 0.8f));
    Line(img, {cx - 15, 140}, {cx + 15, 140}, 2, C(0x46648A, 0.8f));
    // Nose stripe in the player's cyan.
    eng::FillPolygon(img, std::vector<Vec2>{{cx, 10}, {cx + 6, 26}, {cx, 32}, {cx - 6, 26}}, C(0x3FD6FF));
    Canopy(img, {cx, 70}, {9, 22}, C(0x06204A), C(0x62E6FF));
    // Nozzles.
    for (float s : {-1.f, 1.f}) {
        eng::FillRoundedRect(img, {cx + s * 31 - 6, 160, 12, 12}, 3, C(0x2A3446));
        eng::FillRoundedRect(img, {cx - 7, 168, 14, 12}, 3, C(0x2A3446));
        Light(img, {cx + s * 31, 172}, 3.5f, C(0x7FF0FF));
    }
    Light(img, {cx, 180}, 4, C(0x7FF0FF));
    Light(img, {174, 154}, 3, C(0x5CFF9A));
    Light(img, {18, 154}, 3, C(0xFF5C6A));
    eng::OuterGlow(img, 6, C(0x35C8FF, 0.55f), 1.4f);
}

void PaintFlame(Image& img, Color core, Color mid, Color outer) {
    const float w = float(img.Width()), h = float(img.Height());
    eng::Shade(img, [&](Vec2 p) {
        const float v = p.y / h;                                   // 0 at the nozzle
        const float halfW = (0.42f * std::pow(1.f - v, 0.7f) + 0.04f) * w;
        const float u = std::fabs(p.x - w * 0.5f) / halfW;
        if (u >= 1.f) return Color::Clear();
        const float body = std::pow(1.f - u * u, 1.2f) * std::pow(1.f - v, 1.1f);
        const float hot = std::pow(std::max(0.f, 1.f - u * 1.6f), 1.6f) * std::pow(std::max(0.f, 1.f - v * 1.4f), 1.6f);
        Color c = Lerp(outer.WithAlpha(1.f), mid, std::min(1.f, body * 2.2f));
        c = Lerp(c, core, std::min(1.f, hot * 1.6f));
        c.a = std::min(1.f, body * 1.8f);
        return c;
    }, BlendMode::Additive);
}

void PaintAsteroid(Image& img) {
    const Vec2 c{80, 80};
    std::vector<Vec2> rock;
    for (int i = 0; i < 40; ++i) {
        const float a = 360.f * float(i) / 40.f;
        const float n = eng::FractalNoise(std::cos(a * kPi / 180.f) * 1.6f + 5.f, std::sin(a * kPi / 180.f) * 1.6f + 5.f, 3, 77u);
        rock.push_back(Polar(c, 60.f + 18.f * (n - 0.5f) * 2.f, a));
    }
    eng::FillPolygon(img, rock, Paint::Radial({56, 52}, 100, {{0.f, C(0xB5A291)}, {0.45f, C(0x6E5D4F)}, {1.f, C(0x241C18)}}));
    // Grain.
    Modulate(img, [](Vec2 p) { return 0.78f + 0.4f * eng::FractalNoise(p.x / 14.f, p.y / 14.f, 4, 5u); });
    // Craters: a shadowed bowl with its far rim lit.
    Inside(img, [](Image& layer) {
        struct Crater { Vec2 c; float r; };
        const Crater craters[] = {{{62, 62}, 13}, {{102, 92}, 17}, {{70, 112}, 9}, {{104, 50}, 7}, {{44, 92}, 6}};
        for (const Crater& k : craters) {
            eng::FillCircle(layer, k.c, k.r, C(0x1A1410, 0.55f));
            eng::FillArc(layer, k.c, k.r - 3.f, k.r, 10.f, 120.f, C(0xD8C6B0, 0.45f));
            eng::FillArc(layer, k.c, k.r, k.r + 2.f, 190.f, 300.f, C(0x120D0A, 0.35f));
        }
    });
    // Rim light on the lit side.
    Inside(img, [&](Image& layer) {
        eng::FillPolygon(layer, rock, C(0xFFE8CC, 0.0f));
        eng::Shade(layer, [&](Vec2 p) {
            const Vec2 d = p - c;
            const float r = d.Length();
            const float lit = std::max(0.f, Vec2::Dot(d.Normalized(), Vec2{-0.7f, -0.7f}));
            return C(0xFFE0C0, 0.35f * lit * Smooth(40.f, 70.f, r));
        });
    }, BlendMode::Additive);
    eng::OuterGlow(img, 3, C(0x000000, 0.5f));
}

void PaintFighter(Image& img) {
    // A small dart.
    const float cx = 64.f;
    for (float s : {-1.f, 1.f}) {
        const std::vector<Vec2> wing = {{cx + s * 8, 48}, {cx + s * 58, 92}, {cx + s * 54, 104}, {cx + s * 32, 100}, {cx + s * 10, 104}};
        Plate(img, wing, C(0x555C6B), C(0x22262F), C(0x0E1015));
        Line(img, {cx + s * 14, 62}, {cx + s * 52, 96}, 4, C(0xFF3B3B));
    }
    const Vec2 half[] = {{cx, 6}, {70, 26}, {75, 70}, {72, 108}, {66, 120}, {cx, 120}};
    Plate(img, eng::MirrorX(half, cx), C(0x8B93A4), C(0x2E333F), C(0x101218));
    eng::FillPolygon(img, std::vector<Vec2>{{cx, 8}, {cx + 4, 22}, {cx - 4, 22}}, C(0xFF4545));
    Canopy(img, {cx, 54}, {6, 13}, C(0x3A0608), C(0xFF6B5E));
    Light(img, {cx, 118}, 3.5f, C(0xFF7A3A));
    Light(img, {cx + 54, 100}, 2.5f, C(0xFF3030));
    Light(img, {cx - 54, 100}, 2.5f, C(0xFF3030));
    eng::OuterGlow(img, 5, C(0xFF3A2A, 0.45f), 1.2f);
}

void PaintHeavyFighter(Image& img) {
    const float cx = 96.f;
    // Twin armoured hulls joined by a wide wing.
    const Vec2 wingHalf[] = {{cx, 64}, {150, 70}, {186, 112}, {180, 134}, {140, 128}, {cx, 138}};
    Plate(img, eng::MirrorX(wingHalf, cx), C(0x5A4F6E), C(0x231D30), C(0x0F0B16));
    for (float s : {-1.f, 1.f}) {
        const float hx = cx + s * 44;
        const std::vector<Vec2> hull = {{hx, 14}, {hx + 14, 36}, {hx + 16, 150}, {hx + 8, 176}, {hx - 8, 176}, {hx - 16, 150}, {hx - 14, 36}};
        Plate(img, hull, C(0x9A8DB4), C(0x3A3150), C(0x120E1C));
        for (float y : {60.f, 92.f, 124.f}) Line(img, {hx - 13, y}, {hx + 13, y}, 2, C(0x1A1426, 0.8f));
        eng::FillRoundedRect(img, {hx - 4, 4, 8, 22}, 3, C(0x2A2436));  // cannon
        Light(img, {hx, 6}, 2.5f, C(0xE040FF));
        Light(img, {hx, 174}, 4, C(0xFF5ACD));
        Line(img, {hx + s * 15, 40}, {hx + s * 15, 146}, 3, C(0xD23CFF, 0.9f));
    }
    // Central cockpit module.
    const Vec2 podHalf[] = {{cx, 40}, {108, 56}, {112, 118}, {104, 140}, {cx, 144}};
    Plate(img, eng::MirrorX(podHalf, cx), C(0xB6A9CE), C(0x4A3F62), C(0x150F20));
    Canopy(img, {cx, 84}, {8, 18}, C(0x2A0638), C(0xF07AFF));
    Light(img, {184, 124}, 3, C(0xFF4FD8));
    Light(img, {8, 124}, 3, C(0xFF4FD8));
    eng::OuterGlow(img, 6, C(0xC23CFF, 0.45f), 1.2f);
}

void PaintBomber(Image& img) {
    const float cx = 96.f;
    // A broad flying wing with a serrated trailing edge.
    const Vec2 half[] = {{cx, 26}, {124, 42}, {184, 92}, {188, 118}, {164, 124}, {150, 142}, {128, 134}, {116, 156}, {cx, 150}};
    Plate(img, eng::MirrorX(half, cx), C(0x6E6252), C(0x2B241C), C(0x120E0A), 2.5f);
    // Orange hazard bands along the leading edges.
    for (float s : {-1.f, 1.f}) {
        const std::vector<Vec2> band = {{cx + s * 30, 46}, {cx + s * 86, 92}, {cx + s * 82, 102}, {cx + s * 28, 58}};
        eng::FillPolygon(img, band, C(0xFF8A1E));
        for (float x : {50.f, 68.f}) Light(img, {cx + s * x, 112}, 3.5f, C(0xFFB03A));
        // Engine pods.
        eng::FillRoundedRect(img, {cx + s * 44 - 10, 104, 20, 40}, 8, Paint::Linear({0, 104}, {0, 144}, C(0x9A8A70), C(0x3A3024)));
        Light(img, {cx + s * 44, 146}, 5, C(0xFF9A2A));
    }
    // Bomb bay and cockpit.
    eng::FillRoundedRect(img, {cx - 16, 80, 32, 50}, 8, Paint::Linear({0, 80}, {0, 130}, C(0x3A3126), C(0x1A140E)));
    for (float y : {92.f, 106.f, 120.f}) Line(img, {cx - 12, y}, {cx + 12, y}, 2, C(0xFF8A1E, 0.7f));
    Canopy(img, {cx, 52}, {12, 10}, C(0x3A1804), C(0xFFB060));
    eng::OuterGlow(img, 6, C(0xFF7A1A, 0.4f), 1.2f);
}

void PaintCruiser(Image& img) {
    const float cx = 128.f;
    // A long capital ship: layered hull, side sponsons, turrets, rows of lights.
    const Vec2 hullHalf[] = {{cx, 8}, {146, 30}, {156, 80}, {160, 170}, {150, 232}, {140, 248}, {cx, 248}};
    const Vec2 sponsonHalf[] = {{cx, 96}, {196, 120}, {214, 170}, {206, 196}, {170, 204}, {cx, 206}};
    Plate(img, eng::MirrorX(sponsonHalf, cx), C(0x6A7480), C(0x262B33), C(0x0D1014), 2.5f);
    Plate(img, eng::MirrorX(hullHalf, cx), C(0xA8B2BE), C(0x3A4250), C(0x12161C), 2.5f);
    // Deck plates.
    eng::FillRoundedRect(img, {cx - 18, 50, 36, 150}, 6, Paint::Linear({0, 50}, {0, 200}, C(0x7C8694), C(0x2E3440)));
    for (float y = 70.f; y < 200.f; y += 22.f) Line(img, {cx - 18, y}, {cx + 18, y}, 2, C(0x1A1E26, 0.8f));
    // Turrets.
    for (Vec2 t : {Vec2{cx, 70}, Vec2{cx - 50, 150}, Vec2{cx + 50, 150}, Vec2{cx, 176}}) {
        eng::FillCircle(img, t, 11, Paint::Radial(t + Vec2{-4, -4}, 16, C(0xC8D0DA), C(0x3A4250)));
        Line(img, t, t + Vec2{0, -18}, 4, C(0x2A3038));
    }
    // Amber running lights and engines.
    for (float y = 40.f; y < 230.f; y += 24.f)
        for (float s : {-1.f, 1.f}) Light(img, {cx + s * (std::min(30.f + y * 0.1f, 50.f)), y}, 2.f, C(0xFFB33A));
    for (float s : {-1.f, 0.f, 1.f}) Light(img, {cx + s * 16, 246}, 5, C(0xFFC24A));
    Light(img, {208, 182}, 3, C(0xFF5A3A));
    Light(img, {48, 182}, 3, C(0xFF5A3A));
    Canopy(img, {cx, 36}, {7, 12}, C(0x2A1804), C(0xFFC870));
    eng::OuterGlow(img, 6, C(0xFFB040, 0.35f), 1.2f);
}

void PaintBoss(Image& img) {
    const Vec2 c{128, 128};
    // Spiked crown of armour.
    for (int i = 0; i < 10; ++i) {
        const float a = -90.f + 36.f * float(i) + 18.f;
        const std::vector<Vec2> spike = {Polar(c, 80, a - 12), Polar(c, 124, a), Polar(c, 80, a + 12)};
        Plate(img, spike, C(0x8A2A3A), C(0x2E0A14), C(0x12040A));
    }
    // Outer hull: a heavy octagon with notches.
    const std::vector<Vec2> hull = eng::RegularPolygon(c, 96, 8, -90.f + 22.5f);
    Plate(img, hull, C(0x9A3346), C(0x2A0A12), C(0x100408), 3.f);
    eng::FillRing(img, c, 62, 70, C(0x1A060C, 0.8f));
    // Armour segments.
    for (int i = 0; i < 8; ++i) {
        const float a = -90.f + 45.f * float(i);
        const std::vector<Vec2> seg = {Polar(c, 72, a - 16), Polar(c, 90, a - 12), Polar(c, 90, a + 12), Polar(c, 72, a + 16)};
        eng::FillPolygon(img, seg, Paint::Linear(Polar(c, 90, a), Polar(c, 72, a), C(0xC8506A), C(0x5A1626)));
        Light(img, Polar(c, 82, a), 2.5f, C(0xFF5A4A));
    }
    // Gun arms to the sides and the front (down the screen after the turn).
    for (float s : {-1.f, 1.f}) {
        eng::FillRoundedRect(img, {c.x + s * 100 - 10, 110, 20, 70}, 6, Paint::Linear({0, 110}, {0, 180}, C(0x6A1E2C), C(0x24080E)));
        Light(img, {c.x + s * 100, 182}, 4, C(0xFF7A3A));
    }
    // The glowing core.
    eng::FillCircle(img, c, 58, Paint::Radial(c + Vec2{-14, -14}, 80, C(0x5A1624), C(0x14040A)));
    eng::RadialGlow(img, c, 56, C(0xFF3A2A, 0.9f), 1.6f);
    eng::FillCircle(img, c, 26, Paint::Radial(c, 26, {{0.f, C(0xFFFFFF)}, {0.35f, C(0xFFE08A)}, {0.8f, C(0xFF5A2A)}, {1.f, C(0xC0201A)}}));
    eng::FillRing(img, c, 32, 36, C(0xFF9A5A, 0.9f));
    for (int i = 0; i < 6; ++i) Line(img, Polar(c, 38, 30.f + 60.f * float(i)), Polar(c, 54, 30.f + 60.f * float(i)), 3, C(0xFF6A4A, 0.85f));
    eng::OuterGlow(img, 7, C(0xFF2A3A, 0.5f), 1.3f);
}

// --- Shots ---------------------------------------------------------------------------------

// A glowing bolt: an elongated bright core in a coloured halo.
void PaintBolt(Image& img, Color halo, Color core) {
    const float w = float(img.Width()), h = float(img.Height());
    const Vec2 c{w * 0.5f, h * 0.5f};
    eng::Shade(img, [&](Vec2 p) {
        const float u = (p.x - c.x) / (w * 0.5f), v = (p.y - c.y) / (h * 0.5f);
        const float d = std::sqrt(u * u + v * v);
        return halo.WithAlpha(halo.a * std::pow(std::max(0.f, 1.f - d), 1.8f));
    }, BlendMode::Additive);
    eng::FillEllipse(img, c + Vec2{0, -h * 0.04f}, {w * 0.24f, h * 0.4f}, Lighten(halo, 0.3f));
    eng::FillEllipse(img, c + Vec2{0, -h * 0.07f}, {w * 0.13f, h * 0.3f}, core);
}

void PaintRocket(Image& img) {
    const float cx = 24.f;
    Image trail(img.Width(), 34);
    PaintFlame(trail, C(0xFFF6D0), C(0xFF9A2A), C(0xC02A0A, 0.f));
    eng::Composite(img, trail, {0, 60}, BlendMode::Additive);
    for (float s : {-1.f, 1.f})
        eng::FillPolygon(img, std::vector<Vec2>{{cx + s * 6, 48}, {cx + s * 16, 62}, {cx + s * 16, 70}, {cx + s * 6, 64}}, C(0xD0302A));
    eng::FillRoundedRect(img, {cx - 6, 14, 12, 50}, 5, Paint::Linear({cx - 6, 0}, {cx + 6, 0}, C(0xFFFFFF), C(0x9AA6B6)));
    eng::FillPolygon(img, std::vector<Vec2>{{cx, 4}, {cx + 6, 18}, {cx - 6, 18}}, C(0xE8403A));
    eng::FillRoundedRect(img, {cx - 6, 30, 12, 4}, 1, C(0xE8403A));
    eng::RadialGlow(img, {cx, 66}, 14, C(0xFFB040, 0.8f));
}

void PaintAstroMissile(Image& img) {
    const float cx = 24.f;
    Image trail(img.Width(), 40);
    PaintFlame(trail, C(0xFFFFFF), C(0xC070FF), C(0x5020C0, 0.f));
    eng::Composite(img, trail, {0, 56}, BlendMode::Additive);
    for (float s : {-1.f, 1.f})
        eng::FillPolygon(img, std::vector<Vec2>{{cx + s * 5, 38}, {cx + s * 18, 58}, {cx + s * 14, 62}, {cx + s * 5, 56}}, C(0x7A3AE0));
    const Vec2 half[] = {{cx, 4}, {cx + 7, 18}, {cx + 7, 56}, {cx + 4, 60}, {cx, 60}};
    eng::FillPolygon(img, eng::MirrorX(half, cx), Paint::Linear({cx - 7, 0}, {cx + 7, 0}, C(0xF2E8FF), C(0x8C7AB0)));
    eng::FillPolygon(img, std::vector<Vec2>{{cx, 4}, {cx + 5, 14}, {cx - 5, 14}}, C(0xB070FF));
    Light(img, {cx, 12}, 2.5f, C(0xE0A0FF));  // the seeker's eye
    eng::RadialGlow(img, {cx, 60}, 14, C(0xC080FF, 0.8f));
    eng::OuterGlow(img, 3, C(0xA060FF, 0.5f));
}

void PaintBlackHole(Image& img) {
    const Vec2 c{96, 96};
    eng::RadialGlow(img, c, 94, C(0x6A2AD0, 0.55f), 1.3f);
    // Four spiral arms, each a few strokes from thick and faint to thin and bright.
    for (int arm = 0; arm < 4; ++arm) {
        std::vector<Vec2> pts;
        for (int i = 0; i <= 60; ++i) {
            const float t = float(i) / 60.f;
            const float r = 20.f + 68.f * t;
            pts.push_back(Polar(c, r, 90.f * float(arm) + 220.f * t));
        }
        eng::StrokePolyline(img, pts, 14, Paint::Radial(c, 90, C(0x9A6AFF, 0.35f), C(0x3A1A90, 0.f)).Blend(BlendMode::Additive));
        eng::StrokePolyline(img, pts, 5, Paint::Radial(c, 90, C(0xE6D8FF, 0.9f), C(0x6A3AE0, 0.f)).Blend(BlendMode::Additive));
    }
    eng::FillRing(img, c, 18, 30, Paint::Radial(c, 30, C(0xFFFFFF, 0.9f), C(0xB08AFF, 0.2f)).Blend(BlendMode::Additive));
    eng::FillCircle(img, c, 20, C(0x05020C));
    eng::FillRing(img, c, 19, 22, C(0xFFE6C0, 0.95f));
}

void PaintLaser(Image& img) {
    const float w = float(img.Width());
    eng::Shade(img, [&](Vec2 p) {
        const float u = std::fabs(p.x - w * 0.5f) / (w * 0.5f);
        const float core = std::exp(-std::pow(u * 7.f, 2.f));
        const float glow = std::exp(-std::pow(u * 2.6f, 2.f));
        Color c = Lerp(C(0x20A0FF), C(0xFFFFFF), core);
        c.a = std::min(1.f, glow * 0.85f + core);
        return c;
    }, BlendMode::Additive);
}

void PaintLaserFlare(Image& img) {
    const Vec2 c{64, 64};
    eng::RadialGlow(img, c, 64, C(0x2A9CFF, 0.8f), 2.2f);
    eng::RadialGlow(img, c, 30, C(0xFFFFFF, 0.95f), 1.6f);
    Line(img, {8, 64}, {120, 64}, 3, Paint::Linear({8, 0}, {120, 0}, {{0.f, C(0x80D0FF, 0.f)}, {0.5f, C(0xFFFFFF)}, {1.f, C(0x80D0FF, 0.f)}}).Blend(BlendMode::Additive));
    Line(img, {64, 16}, {64, 112}, 3, Paint::Linear({0, 16}, {0, 112}, {{0.f, C(0x80D0FF, 0.f)}, {0.5f, C(0xFFFFFF)}, {1.f, C(0x80D0FF, 0.f)}}).Blend(BlendMode::Additive));
}

void PaintEnemyPlasma(Image& img) {
    const Vec2 c{24, 24};
    eng::RadialGlow(img, c, 24, C(0xFF3A1A, 1.f), 1.2f);
    eng::FillCircle(img, c, 12, Paint::Radial(c, 12, {{0.f, C(0xFFFFFF)}, {0.5f, C(0xFFD08A)}, {1.f, C(0xFF5A2A)}}));
    eng::FillRing(img, c, 11, 13, C(0xFF3A1A, 0.8f));
}

void PaintEnemyMissile(Image& img) {
    const float cx = 20.f;
    Image trail(img.Width(), 36);
    PaintFlame(trail, C(0xFFF0C0), C(0xFF6A1A), C(0xA01A0A, 0.f));
    eng::Composite(img, trail, {0, 60}, BlendMode::Additive);
    for (float s : {-1.f, 1.f})
        eng::FillPolygon(img, std::vector<Vec2>{{cx + s * 5, 42}, {cx + s * 16, 60}, {cx + s * 5, 58}}, C(0x3A3A44));
    const Vec2 half[] = {{cx, 6}, {cx + 6, 20}, {cx + 6, 60}, {cx, 62}};
    eng::FillPolygon(img, eng::MirrorX(half, cx), Paint::Linear({cx - 6, 0}, {cx + 6, 0}, C(0x8A8F9C), C(0x2A2D36)));
    eng::FillPolygon(img, std::vector<Vec2>{{cx, 6}, {cx + 5, 16}, {cx - 5, 16}}, C(0xFF3A2A));
    Line(img, {cx - 6, 34}, {cx + 6, 34}, 3, C(0xFFC83A));
    eng::OuterGlow(img, 3, C(0xFF3A2A, 0.45f));
}

void PaintMissileMarker(Image& img) {
    const Vec2 c{64, 64};
    const Color red = C(0xFF3A3A);
    eng::FillCircle(img, c, 56, C(0xFF2020, 0.12f));
    for (int i = 0; i < 8; ++i) eng::FillArc(img, c, 50, 57, 45.f * float(i) + 6.f, 45.f * float(i) + 36.f, red);
    for (int i = 0; i < 4; ++i) {
        const float a = 90.f * float(i);
        Line(img, Polar(c, 40, a), Polar(c, 57, a), 4, red);
    }
    // Warning triangle with an exclamation mark.
    const std::vector<Vec2> tri = {{64, 30}, {94, 84}, {34, 84}};
    eng::FillPolygon(img, tri, Paint::Linear({0, 30}, {0, 84}, C(0xFFE070), C(0xFF9A1A)));
    eng::StrokePolyline(img, tri, 5, C(0xFFB02A), true);
    eng::FillRoundedRect(img, {60, 46, 8, 24}, 3, C(0x2A0A0A));
    eng::FillCircle(img, {64, 77}, 4.5f, C(0x2A0A0A));
    eng::OuterGlow(img, 5, C(0xFF2A2A, 0.6f), 1.3f);
}

void PaintExplosion(Image& img, int frame) {
    const float t = float(frame) / float(kExplosionFrames - 1);
    const Vec2 c{64, 64};
    const float grow = 1.f - std::pow(1.f - t, 2.5f);
    const float r = 18.f + 42.f * grow;
    const uint32_t seed = 900u + uint32_t(frame) * 0u;  // the same cloud shape grows through the frames
    // Smoke that lingers as the fire dies.
    eng::Shade(img, [&](Vec2 p) {
        const Vec2 d = p - c;
        const float n = eng::FractalNoise(p.x / 18.f + 3.f, p.y / 18.f + t * 2.f, 4, seed);
        const float density = 1.f - d.Length() / r + (n - 0.5f) * 0.7f;
        if (density <= 0.f) return Color::Clear();
        const float smoke = Smooth(0.0f, 0.6f, density) * Smooth(0.15f, 0.6f, t) * (1.2f - t) * 0.8f;
        return C(0x2E2A30, smoke);
    });
    // Fire: white core, yellow, orange, deep red edges, burning out over the frames.
    eng::Shade(img, [&](Vec2 p) {
        const Vec2 d = p - c;
        const float n = eng::FractalNoise(p.x / 14.f, p.y / 14.f - t, 4, seed + 7u);
        const float heat = (1.f - d.Length() / (r * 0.95f)) * 1.4f + (n - 0.5f) * 0.9f - t * 1.1f;
        if (heat <= 0.f) return Color::Clear();
        Color col = heat > 0.9f   ? Lerp(C(0xFFE27A), C(0xFFFFF0), Smooth(0.9f, 1.3f, heat))
                    : heat > 0.45f ? Lerp(C(0xFF8A1E), C(0xFFE27A), Smooth(0.45f, 0.9f, heat))
                                   : Lerp(C(0xB0200A), C(0xFF8A1E), Smooth(0.f, 0.45f, heat));
        col.a = Smooth(0.f, 0.35f, heat);
        return col;
    }, BlendMode::Additive);
    // Sparks flying out in the early frames.
    if (t < 0.75f) {
        PaintRandom rnd(31u);
        for (int i = 0; i < 14; ++i) {
            const float a = rnd.Range(0.f, 360.f);
            const float d0 = std::min(50.f, r * (0.6f + rnd.Range(0.f, 0.5f)) + 12.f * t);
            const float len = 6.f + 10.f * (1.f - t);
            Line(img, Polar(c, d0, a), Polar(c, std::min(56.f, d0 + len), a), 2.f,
                 Paint(C(0xFFD070, 1.f - t)).Blend(BlendMode::Additive));
        }
    }
    // The first frames flash.
    if (t < 0.3f) eng::RadialGlow(img, c, 40.f + 20.f * t, C(0xFFFFFF, 1.f - t / 0.3f), 2.f);
}

// --- Pickups -------------------------------------------------------------------------------

void PaintExperienceGem(Image& img) {
    const Vec2 c{32, 32};
    const Vec2 top{32, 6}, bottom{32, 58}, l{12, 26}, r{52, 26}, il{22, 26}, ir{42, 26};
    eng::FillPolygon(img, std::vector<Vec2>{top, r, bottom, l}, C(0x19A860));
    eng::FillPolygon(img, std::vector<Vec2>{top, ir, il}, C(0xC8FFE4));
    eng::FillPolygon(img, std::vector<Vec2>{top, r, ir}, C(0x6AF0A8));
    eng::FillPolygon(img, std::vector<Vec2>{top, il, l}, C(0x9CFFCA));
    eng::FillPolygon(img, std::vector<Vec2>{il, ir, bottom}, C(0x38D884));
    eng::FillPolygon(img, std::vector<Vec2>{ir, r, bottom}, C(0x108A4C));
    eng::FillPolygon(img, std::vector<Vec2>{l, il, bottom}, C(0x2CC070));
    eng::StrokePolyline(img, std::vector<Vec2>{top, r, bottom, l}, 1.5f, C(0xE6FFF2, 0.8f), true);
    Light(img, {25, 18}, 1.5f, C(0xFFFFFF));
    eng::OuterGlow(img, 5, C(0x3AFF9A, 0.7f), 1.4f);
    (void)c;
}

void PaintCoin(Image& img) {
    const Vec2 c{32, 32};
    eng::FillCircle(img, c, 26, Paint::Radial({24, 22}, 40, {{0.f, C(0xFFF6B0)}, {0.5f, C(0xF7B928)}, {1.f, C(0xA8600A)}}));
    eng::FillRing(img, c, 23, 26, C(0xB06A0C));
    eng::FillRing(img, c, 18, 20, C(0xFFE27A, 0.8f));
    const auto star = eng::Star(c + Vec2{1, 1.5f}, 12, 5, 5);
    eng::FillPolygon(img, star, C(0x9A560A, 0.8f));
    eng::FillPolygon(img, eng::Star(c, 12, 5, 5), Paint::Linear({20, 20}, {44, 44}, C(0xFFF8C8), C(0xF2A818)));
    eng::FillEllipse(img, {22, 18}, {7, 4}, C(0xFFFFFF, 0.55f));
    eng::OuterGlow(img, 4, C(0xFFC83A, 0.6f), 1.3f);
}

void PaintHealth(Image& img) {
    const Rect box{10, 10, 44, 44};
    eng::FillRoundedRect(img, box, 12, Paint::Linear({10, 10}, {54, 54}, C(0xFFFFFF), C(0xC8D2E0)));
    eng::StrokeRoundedRect(img, box, 12, 2, C(0xFF6A78, 0.9f));
    eng::FillRoundedRect(img, {27, 17, 10, 30}, 3, Paint::Linear({0, 17}, {0, 47}, C(0xFF6A7A), C(0xD81E34)));
    eng::FillRoundedRect(img, {17, 27, 30, 10}, 3, Paint::Linear({0, 27}, {0, 37}, C(0xFF6A7A), C(0xD81E34)));
    eng::FillEllipse(img, {22, 16}, {8, 3}, C(0xFFFFFF, 0.7f));
    eng::OuterGlow(img, 5, C(0xFF3A5A, 0.7f), 1.4f);
}

void PaintMagnet(Image& img) {
    const Vec2 c{32, 36};
    eng::FillArc(img, c, 9, 21, 0.f, 180.f, Paint::Linear({12, 36}, {52, 56}, C(0xFF6A5A), C(0xB01A1A)));
    for (float s : {-1.f, 1.f}) {
        eng::FillRoundedRect(img, {c.x + s * 15 - 6, 20, 12, 17}, 1, Paint::Linear({0, 20}, {0, 37}, C(0xFF5A4A), C(0xC8221C)));
        eng::FillRoundedRect(img, {c.x + s * 15 - 6, 13, 12, 9}, 2, Paint::Linear({0, 13}, {0, 22}, C(0xFFFFFF), C(0x9AA6B6)));
        // Field lines off the poles.
        eng::FillArc(img, {c.x + s * 15, 16}, 8.5f, 10.f, s < 0 ? 195.f : 285.f, s < 0 ? 255.f : 345.f, C(0x6AD8FF, 0.85f));
    }
    eng::FillEllipse(img, {20, 44}, {3, 6}, C(0xFFFFFF, 0.35f));
    eng::OuterGlow(img, 4, C(0x5AC8FF, 0.6f), 1.3f);
}

void PaintEnergy(Image& img) {
    eng::FillCircle(img, {32, 32}, 26, Paint::Radial({28, 26}, 30, C(0x1E4A8A, 0.9f), C(0x0A1A3A, 0.9f)));
    eng::FillRing(img, {32, 32}, 24, 26.5f, C(0x5ACBFF));
    const std::vector<Vec2> bolt = {{36, 8}, {18, 36}, {30, 36}, {26, 56}, {46, 26}, {34, 26}};
    eng::FillPolygon(img, bolt, Paint::Linear({20, 8}, {44, 56}, C(0xFFFBD0), C(0xFFC21A)));
    eng::StrokePolyline(img, bolt, 1.5f, C(0xFF9A0A), true);
    eng::OuterGlow(img, 5, C(0xFFD23A, 0.6f), 1.3f);
}

void PaintMysteryEgg(Image& img) {
    const Vec2 c{32, 34};
    std::vector<Vec2> egg;
    for (int i = 0; i < 48; ++i) {
        const float a = 2.f * kPi * float(i) / 48.f;
        const float s = std::sin(a);  // negative: the upper half, drawn narrower
        egg.push_back({c.x + std::cos(a) * (s < 0 ? 19.f + 3.f * s : 20.f), c.y + s * (s < 0 ? 27.f : 21.f)});
    }
    eng::FillPolygon(img, egg, Paint::Radial({25, 22}, 44, {{0.f, C(0xFFC8FF)}, {0.45f, C(0xD860F0)}, {1.f, C(0x5A168A)}}));
    Inside(img, [](Image& layer) {
        PaintRandom rnd(12u);
        for (int i = 0; i < 14; ++i) eng::FillCircle(layer, {rnd.Range(12, 52), rnd.Range(10, 56)}, rnd.Range(1.5f, 3.f), C(0xFFF0FF, 0.55f));
    });
    // The question mark.
    eng::FillArc(img, {32, 28}, 5, 10, 180.f, 405.f, C(0xFFF2A0));
    Line(img, Polar({32, 28}, 7.5f, 45.f), {32, 40}, 5, C(0xFFF2A0));
    eng::FillCircle(img, {32, 47}, 3, C(0xFFF2A0));
    eng::FillEllipse(img, {24, 16}, {5, 3}, C(0xFFFFFF, 0.6f));
    eng::OuterGlow(img, 5, C(0xE070FF, 0.65f), 1.3f);
}

void PaintPearl(Image& img) {
    const Vec2 c{32, 32};
    eng::FillCircle(img, c, 22, Paint::Radial({25, 24}, 34, {{0.f, C(0xFFFFFF)}, {0.4f, C(0xF2E8FF)}, {0.8f, C(0xC2B0E6)}, {1.f, C(0x8C7CC0)}}));
    Inside(img, [&](Image& layer) {
        eng::Shade(layer, [&](Vec2 p) {
            const float k = std::sin((p.x + p.y) * 0.25f) * 0.5f + 0.5f;
            return Lerp(C(0xFF9AD8, 0.22f), C(0x8AE8FF, 0.22f), k);
        });
    });
    eng::FillEllipse(img, {25, 23}, {6, 4}, C(0xFFFFFF, 0.9f));
    eng::FillCircle(img, {40, 41}, 2, C(0xFFFFFF, 0.5f));
    eng::OuterGlow(img, 5, C(0xE8D8FF, 0.7f), 1.3f);
}

// --- Background ----------------------------------------------------------------------------

void PaintSpace(Image& img) {
    const float h = float(img.Height());
    eng::Shade(img, [&](Vec2 p) {
        const float v = p.y / h;
        Color base = v < 0.5f ? Lerp(C(0x04050E), C(0x0A0E28), v * 2.f) : Lerp(C(0x0A0E28), C(0x120A26), (v - 0.5f) * 2.f);
        const float n = eng::FractalNoise(p.x / 47.f, p.y / 47.f, 4, 404u);
        const float m = eng::FractalNoise(p.x / 73.f + 9.f, p.y / 73.f, 2, 405u);
        const float cloud = Smooth(0.48f, 0.82f, n);
        base = Lerp(base, Lerp(C(0x3A1656), C(0x0E3E5A), m), cloud * 0.55f);
        return base;
    });
    PaintRandom rnd(406u);
    for (int i = 0; i < 90; ++i)
        eng::FillCircle(img, {rnd.Range(0, float(img.Width())), rnd.Range(0, h)}, rnd.Range(0.3f, 0.6f), C(0xC8D8FF, rnd.Range(0.3f, 0.8f)));
}

// Stars on a tile that repeats: a star near an edge is also drawn on the other side.
void PaintStars(Image& img, uint32_t seed, int count, float minR, float maxR, bool flares) {
    PaintRandom rnd(seed);
    const float w = float(img.Width()), h = float(img.Height());
    const Color tints[] = {C(0xFFFFFF), C(0xBFD4FF), C(0xFFE8C0), C(0xA8F0FF)};
    for (int i = 0; i < count; ++i) {
        const Vec2 p{rnd.Range(0, w), rnd.Range(0, h)};
        const float r = rnd.Range(minR, maxR);
        const Color col = tints[rnd.Next() % 4].WithAlpha(rnd.Range(0.45f, 1.f));
        const bool flare = flares && rnd.Unit() < 0.2f;
        for (float dx : {-w, 0.f, w})
            for (float dy : {-h, 0.f, h}) {
                const Vec2 q = p + Vec2{dx, dy};
                if (q.x < -24 || q.y < -24 || q.x > w + 24 || q.y > h + 24) continue;
                if (flares) eng::RadialGlow(img, q, r * 5.f, col.WithAlpha(col.a * 0.35f), 2.f);
                eng::FillCircle(img, q, r, Paint(col).Blend(BlendMode::Additive));
                if (flare) {
                    Line(img, q - Vec2{r * 7, 0}, q + Vec2{r * 7, 0}, 1.f, Paint(col.WithAlpha(0.5f)).Blend(BlendMode::Additive));
                    Line(img, q - Vec2{0, r * 7}, q + Vec2{0, r * 7}, 1.f, Paint(col.WithAlpha(0.5f)).Blend(BlendMode::Additive));
                }
            }
    }
}

void PaintNebula(Image& img) {
    const Vec2 c{128, 128};
    eng::Shade(img, [&](Vec2 p) {
        const float fade = 1.f - Smooth(60.f, 125.f, (p - c).Length());
        if (fade <= 0.f) return Color::Clear();
        const float n = eng::FractalNoise(p.x / 45.f, p.y / 45.f, 5, 512u);
        const float m = eng::FractalNoise(p.x / 30.f + 4.f, p.y / 30.f, 3, 513u);
        const float a = Smooth(0.42f, 0.78f, n) * fade * 0.6f;
        Color col = Lerp(C(0x8A2AB0), C(0x2A7AD0), m);
        col = Lerp(col, C(0xFF7AC8), Smooth(0.7f, 0.9f, n) * 0.5f);
        return col.WithAlpha(a);
    });
}

void PaintPlanet(Image& img) {
    const Vec2 c{128, 128};
    eng::FillCircle(img, c, 92, Paint::Radial({98, 92}, 150, {{0.f, C(0x3E74B0)}, {0.5f, C(0x1E4080)}, {1.f, C(0x0A1436)}}));
    Modulate(img, [&](Vec2 p) {
        const float bands = eng::FractalNoise(p.x / 60.f, p.y / 9.f, 4, 256u);
        return 0.75f + 0.5f * bands;
    });
    // Night side.
    Inside(img, [&](Image& layer) {
        eng::FillCircle(layer, c + Vec2{40, 36}, 120, Paint::Radial(c + Vec2{70, 64}, 150, C(0x02040C, 0.95f), C(0x02040C, 0.f)));
    });
    eng::FillRing(img, c, 88, 93, Paint::Radial({80, 70}, 190, C(0x9AE0FF, 0.6f), C(0x9AE0FF, 0.f)).Blend(BlendMode::Additive));
    eng::OuterGlow(img, 10, C(0x4AA8FF, 0.3f), 1.2f);
}

// --- Interface -----------------------------------------------------------------------------

void PaintPanel(Image& img) {
    const Rect r{10, 10, float(img.Width()) - 20, float(img.Height()) - 20};
    eng::FillRoundedRect(img, r, 28, Paint::Linear({0, r.y}, {0, r.y + r.h}, C(0x1C2C5C, 0.9f), C(0x0C1232, 0.92f)));
    eng::FillRoundedRect(img, {r.x + 6, r.y + 6, r.w - 12, 18}, 9, C(0xFFFFFF, 0.06f));
    eng::StrokeRoundedRect(img, r, 28, 3, C(0x5FD8FF, 0.95f));
    eng::StrokeRoundedRect(img, {r.x + 5, r.y + 5, r.w - 10, r.h - 10}, 23, 1.5f, C(0x9AE8FF, 0.25f));
    eng::OuterGlow(img, 8, C(0x2AB8FF, 0.5f), 1.2f);
}

void PaintButton(Image& img, Color top, Color bottom, Color edge, bool pressed) {
    const float w = float(img.Width()), h = float(img.Height());
    const float shift = pressed ? 4.f : 0.f;
    const Rect r{8, 8 + shift, w - 16, h - 22};
    eng::FillRoundedRect(img, r, 30, Paint::Linear({0, r.y}, {0, r.y + r.h}, pressed ? Darken(top, 0.25f) : top,
                                                    pressed ? Darken(bottom, 0.25f) : bottom));
    if (!pressed) eng::FillRoundedRect(img, {r.x + 8, r.y + 4, r.w - 16, r.h * 0.42f}, 18, C(0xFFFFFF, 0.28f));
    eng::StrokeRoundedRect(img, r, 30, 2.5f, edge);
    // The button's lower lip (gone when pressed down).
    if (!pressed) {
        Image lip(img.Width(), img.Height());
        eng::FillRoundedRect(lip, {r.x, r.y + 6, r.w, r.h}, 30, Darken(bottom, 0.45f));
        eng::Composite(lip, img, {0, 0});
        img = lip;
    }
    eng::DropShadow(img, {0, 4}, 6, C(0x000000, 0.55f));
}

void PaintIconFrame(Image& img) {
    const Rect r{8, 8, 112, 112};
    eng::FillRoundedRect(img, r, 22, Paint::Linear({0, 8}, {0, 120}, C(0x1A2446, 0.85f), C(0x0A0E22, 0.9f)));
    eng::StrokeRoundedRect(img, r, 22, 5, Paint::Linear({0, 8}, {0, 120}, C(0xFFFFFF), C(0xB8C2D2)));
    eng::StrokeRoundedRect(img, {14, 14, 100, 100}, 17, 1.5f, C(0xFFFFFF, 0.25f));
    eng::OuterGlow(img, 5, C(0xFFFFFF, 0.35f), 1.1f);
}

void PaintBarBack(Image& img) {
    const Rect r{0, 0, float(img.Width()), float(img.Height())};
    eng::FillRoundedRect(img, r, 16, C(0x070B1A, 0.85f));
    eng::FillRoundedRect(img, {2, 2, r.w - 4, 8}, 4, C(0x000000, 0.35f));
    eng::StrokeRoundedRect(img, r, 16, 2, C(0xFFFFFF, 0.22f));
}

void PaintBarFill(Image& img) {
    const Rect r{2, 2, float(img.Width()) - 4, float(img.Height()) - 4};
    eng::FillRoundedRect(img, r, 14, Paint::Linear({0, 2}, {0, r.h + 2}, C(0xFFFFFF), C(0xA8B2C2)));
    eng::FillRoundedRect(img, {8, 5, r.w - 12, 7}, 3.5f, C(0xFFFFFF, 0.65f));
}

// --- Ability icons -------------------------------------------------------------------------

// A round badge: weapons ring cyan, ship upgrades ring gold.
void Badge(Image& img, Color ring) {
    const Vec2 c{64, 64};
    eng::FillCircle(img, c, 56, Paint::Radial({52, 44}, 80, C(0x24346A), C(0x080C20)));
    eng::FillRing(img, c, 52, 58, Paint::Linear({20, 10}, {108, 118}, Lighten(ring, 0.45f), Darken(ring, 0.35f)));
    eng::FillEllipse(img, {64, 30}, {34, 14}, C(0xFFFFFF, 0.08f));
    eng::OuterGlow(img, 4, ring.WithAlpha(0.45f), 1.2f);
}

// Paints a sprite at its own size and places it, scaled, turned, into the icon.
void Place(Image& icon, int w, int h, const std::function<void(Image&)>& paint, Rect where, float degrees = 0.f,
           BlendMode mode = BlendMode::Alpha) {
    Image art(w, h);
    paint(art);
    if (degrees != 0.f) art = eng::Rotated(art, degrees);
    // Keep the aspect: fit inside `where`, centred.
    const float k = std::min(where.w / float(art.Width()), where.h / float(art.Height()));
    const Vec2 size{float(art.Width()) * k, float(art.Height()) * k};
    eng::CompositeScaled(icon, art, {where.x + (where.w - size.x) * 0.5f, where.y + (where.h - size.y) * 0.5f, size.x, size.y}, mode);
}

std::vector<Vec2> HeartShape(Vec2 c, float r) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 64; ++i) {
        const float t = 2.f * kPi * float(i) / 64.f;
        const float x = 16.f * std::pow(std::sin(t), 3.f);
        const float y = 13.f * std::cos(t) - 5.f * std::cos(2 * t) - 2.f * std::cos(3 * t) - std::cos(4 * t);
        pts.push_back({c.x + x * r / 16.f, c.y - y * r / 16.f});
    }
    return pts;
}

std::vector<Vec2> ShieldShape(Vec2 c, float r) {
    std::vector<Vec2> pts = {{c.x, c.y - r}, {c.x + r * 0.85f, c.y - r * 0.7f}};
    for (int i = 0; i <= 12; ++i) {
        const float t = float(i) / 12.f;
        pts.push_back({c.x + r * 0.85f * (1.f - t), c.y - r * 0.7f + r * 1.1f * std::sin(t * kPi * 0.5f) + r * 0.6f * t * t});
    }
    const size_t half = pts.size();
    for (size_t i = half - 1; i-- > 1;) pts.push_back({2.f * c.x - pts[i].x, pts[i].y});
    return pts;
}

void PlusSign(Image& img, Vec2 c, float r, Color color) {
    eng::FillRoundedRect(img, {c.x - r * 0.3f, c.y - r, r * 0.6f, r * 2.f}, r * 0.2f, color);
    eng::FillRoundedRect(img, {c.x - r, c.y - r * 0.3f, r * 2.f, r * 0.6f}, r * 0.2f, color);
}

void CircleArrow(Image& img, Vec2 c, float r, Color color) {
    eng::FillArc(img, c, r - 4.f, r, 200.f, 470.f, color);
    const Vec2 tip = Polar(c, r - 2.f, 470.f);
    eng::FillPolygon(img, std::vector<Vec2>{tip + Vec2{-8, -5}, tip + Vec2{8, -5}, tip + Vec2{0, 7}}, color);
}

const Color kWeaponRing = Color::FromRGB(0x3FC8FF);
const Color kShipRing = Color::FromRGB(0xFFC23A);

void PaintIconHeart(Image& img, bool recharge) {
    Badge(img, kShipRing);
    eng::FillPolygon(img, HeartShape({64, 66}, 30), Paint::Linear({40, 40}, {88, 96}, C(0xFF7A8A), C(0xC81E3A)));
    eng::FillEllipse(img, {52, 52}, {7, 5}, C(0xFFFFFF, 0.5f));
    if (recharge) {
        eng::FillCircle(img, {88, 88}, 15, C(0x0A2A14));
        PlusSign(img, {88, 88}, 11, C(0x5CFF8A));
    }
}

void PaintIconShield(Image& img, bool recharge) {
    Badge(img, kShipRing);
    const auto shield = ShieldShape({64, 64}, 34);
    eng::FillPolygon(img, shield, Paint::Linear({40, 30}, {88, 100}, C(0x8ADCFF), C(0x1A5AC8)));
    eng::StrokePolyline(img, shield, 3, C(0xD8F4FF), true);
    eng::FillPolygon(img, std::vector<Vec2>{{64, 34}, {88, 44}, {64, 92}}, C(0xFFFFFF, 0.18f));
    if (recharge) CircleArrow(img, {64, 64}, 48, C(0x5CFF8A));
}

void PaintIconSpeed(Image& img) {
    Badge(img, kShipRing);
    for (int i = 0; i < 3; ++i) {
        const float y = 44.f + 18.f * float(i);
        const std::vector<Vec2> chevron = {{64, y - 12}, {90, y + 10}, {80, y + 16}, {64, y + 2}, {48, y + 16}, {38, y + 10}};
        eng::FillPolygon(img, chevron, C(0x6AF0FF, 1.f - 0.25f * float(i)));
    }
}

void PaintIconBurst(Image& img, Color inner, Color outer, bool mark) {
    Badge(img, kShipRing);
    eng::FillPolygon(img, eng::Star({64, 64}, 40, 18, 8, -90.f), Paint::Radial({64, 64}, 40, inner, outer));
    eng::FillPolygon(img, eng::Star({64, 64}, 24, 11, 8, -67.5f), C(0xFFFFFF, 0.5f));
    if (mark) {
        eng::FillRoundedRect(img, {59, 44, 10, 26}, 4, C(0x3A0A0A));
        eng::FillCircle(img, {64, 80}, 5.5f, C(0x3A0A0A));
    }
}

void PaintIconTarget(Image& img) {
    Badge(img, kShipRing);
    const Color red = C(0xFF4A4A);
    eng::FillRing(img, {64, 64}, 30, 36, red);
    eng::FillRing(img, {64, 64}, 14, 19, red);
    eng::FillCircle(img, {64, 64}, 6, C(0xFFE070));
    for (int i = 0; i < 4; ++i) Line(img, Polar({64, 64}, 24, 90.f * float(i)), Polar({64, 64}, 44, 90.f * float(i)), 5, red);
}

void PaintIconClover(Image& img) {
    Badge(img, kShipRing);
    Line(img, {64, 70}, {76, 98}, 6, C(0x2E8A3A));
    for (int i = 0; i < 4; ++i) {
        const Vec2 c = Polar({64, 60}, 15, 45.f + 90.f * float(i));
        eng::FillCircle(img, c, 15, Paint::Radial(c + Vec2{-4, -4}, 20, C(0x9CFF8A), C(0x22A040)));
    }
    eng::FillCircle(img, {64, 60}, 5, C(0xE8FFB0));
}

struct Entry {
    const char* name;
    int w, h;
    std::function<void(Image&)> paint;
};

}  // namespace

void RegisterGameArt(eng::SpriteLibrary& lib) {
    std::vector<Entry> entries = {
        {PlayerShip, 192, 192, PaintPlayerShip},
        {PlayerFlame, 64, 128, [](Image& i) { PaintFlame(i, C(0xFFFFFF), C(0x5AD8FF), C(0x1A4AD0, 0.f)); }},
        {Asteroid, 160, 160, PaintAsteroid},
        {Bomber, 192, 192, PaintBomber},
        {HeavyFighter, 192, 192, PaintHeavyFighter},
        {Fighter, 128, 128, PaintFighter},
        {Cruiser, 256, 256, PaintCruiser},
        {Boss, 256, 256, PaintBoss},
        {EnemyFlame, 48, 96, [](Image& i) { PaintFlame(i, C(0xFFF0C0), C(0xFF7A2A), C(0xC0200A, 0.f)); }},
        {ShotPlasma, 32, 64, [](Image& i) { PaintBolt(i, C(0x2AB8FF, 0.95f), C(0xFFFFFF)); }},
        {ShotMultiPlasma, 32, 48, [](Image& i) { PaintBolt(i, C(0x8AFF3A, 0.95f), C(0xFAFFE8)); }},
        {ShotRocket, 48, 96, PaintRocket},
        {ShotAstroMissile, 48, 96, PaintAstroMissile},
        {ShotBlackHole, 192, 192, PaintBlackHole},
        {ShotLaser, 64, 256, PaintLaser},
        {ShotLaserFlare, 128, 128, PaintLaserFlare},
        {EnemyPlasma, 48, 48, PaintEnemyPlasma},
        {EnemyMissile, 40, 96, PaintEnemyMissile},
        {MissileMarker, 128, 128, PaintMissileMarker},
        {Puff, 64, 64, [](Image& i) { eng::RadialGlow(i, {32, 32}, 32, Color::White(), 1.6f, BlendMode::Alpha); }},
        {Spark, 32, 32, [](Image& i) {
             eng::RadialGlow(i, {16, 16}, 10, Color::White(), 2.f);
             for (float a : {0.f, 90.f}) Line(i, Polar({16, 16}, 13, a), Polar({16, 16}, 13, a + 180.f), 2.f, Paint(Color::White()).Blend(BlendMode::Additive));
         }},
        {Shockwave, 128, 128, [](Image& i) {
             eng::FillRing(i, {64, 64}, 52, 60, Paint::Radial({64, 64}, 60, Color(1, 1, 1, 0.f), Color::White()));
             eng::FillRing(i, {64, 64}, 58, 61, Color::White());
         }},
        {ItemExperience, 64, 64, PaintExperienceGem},
        {ItemGold, 64, 64, PaintCoin},
        {ItemHealth, 64, 64, PaintHealth},
        {ItemMagnet, 64, 64, PaintMagnet},
        {ItemEnergy, 64, 64, PaintEnergy},
        {ItemMysteryEgg, 64, 64, PaintMysteryEgg},
        {ItemPearl, 64, 64, PaintPearl},
        {BackgroundSpace, 180, 320, PaintSpace},
        {StarsFar, 512, 512, [](Image& i) { PaintStars(i, 601u, 420, 0.5f, 1.1f, false); }},
        {StarsNear, 512, 512, [](Image& i) { PaintStars(i, 602u, 46, 1.1f, 2.2f, true); }},
        {Nebula, 256, 256, PaintNebula},
        {Planet, 256, 256, PaintPlanet},
        {Panel, 128, 128, PaintPanel},
        {Button, 192, 96, [](Image& i) { PaintButton(i, C(0x5ACDFF), C(0x1E64D8), C(0xB8ECFF), false); }},
        {ButtonPressed, 192, 96, [](Image& i) { PaintButton(i, C(0x5ACDFF), C(0x1E64D8), C(0xB8ECFF), true); }},
        {ButtonGreen, 192, 96, [](Image& i) { PaintButton(i, C(0x7CF29A), C(0x18A448), C(0xD0FFD8), false); }},
        {ButtonRed, 192, 96, [](Image& i) { PaintButton(i, C(0xFF8A7A), C(0xD0302A), C(0xFFD0C8), false); }},
        {ButtonGold, 192, 96, [](Image& i) { PaintButton(i, C(0xFFE27A), C(0xE0901A), C(0xFFF4C8), false); }},
        {ButtonWhite, 192, 96, [](Image& i) { PaintButton(i, C(0xFFFFFF), C(0xB8C2D2), C(0xFFFFFF), false); }},
        {Circle, 128, 128, [](Image& i) { eng::FillCircle(i, {64, 64}, 62, Color::White()); }},
        {Ring, 128, 128, [](Image& i) { eng::FillRing(i, {64, 64}, 52, 62, Color::White()); }},
        {Glow, 128, 128, [](Image& i) { eng::RadialGlow(i, {64, 64}, 64, Color::White(), 2.f, BlendMode::Alpha); }},
        {IconFrame, 128, 128, PaintIconFrame},
        {BarBack, 256, 32, PaintBarBack},
        {BarFill, 256, 32, PaintBarFill},
        {WhitePixel, 4, 4, [](Image& i) { i.Fill(Color::White()); }},
    };
    // Ability icons: the weapons' own shots on a cyan badge, ship upgrades on a gold one.
    const std::vector<Entry> icons = {
        {IconPlasma, 128, 128, [](Image& i) {
             Badge(i, kWeaponRing);
             for (int k = -1; k <= 1; ++k)
                 Place(i, 32, 64, [](Image& a) { PaintBolt(a, C(0x2AB8FF, 0.95f), C(0xFFFFFF)); },
                       {44.f + 20.f * float(k), 28.f + 10.f * float(k * k), 40, 72}, 12.f * float(k), BlendMode::Additive);
         }},
        {IconMultiPlasma, 128, 128, [](Image& i) {
             Badge(i, kWeaponRing);
             for (int k = -2; k <= 2; ++k)
                 Place(i, 32, 48, [](Image& a) { PaintBolt(a, C(0x8AFF3A, 0.95f), C(0xFAFFE8)); },
                       {50.f + 17.f * float(k), 32.f + 6.f * float(k * k), 28, 56}, 16.f * float(k), BlendMode::Additive);
         }},
        {IconRocket, 128, 128, [](Image& i) { Badge(i, kWeaponRing); Place(i, 48, 96, PaintRocket, {24, 20, 80, 88}, 35.f); }},
        {IconAstroMissile, 128, 128, [](Image& i) {
             Badge(i, kWeaponRing);
             eng::FillArc(i, {100, 96}, 52, 56, 180.f, 250.f, C(0xB070FF, 0.6f));
             Place(i, 48, 96, PaintAstroMissile, {30, 18, 76, 80}, 40.f);
         }},
        {IconBlackHole, 128, 128, [](Image& i) { Badge(i, kWeaponRing); Place(i, 192, 192, PaintBlackHole, {16, 16, 96, 96}); }},
        {IconLaser, 128, 128, [](Image& i) {
             Badge(i, kWeaponRing);
             Place(i, 64, 256, PaintLaser, {44, 14, 40, 84}, 0.f, BlendMode::Additive);
             Place(i, 128, 128, PaintLaserFlare, {34, 70, 60, 50}, 0.f, BlendMode::Additive);
         }},
        {IconHealth, 128, 128, [](Image& i) { PaintIconHeart(i, false); }},
        {IconHealthRecharge, 128, 128, [](Image& i) { PaintIconHeart(i, true); }},
        {IconShield, 128, 128, [](Image& i) { PaintIconShield(i, false); }},
        {IconShieldRecharge, 128, 128, [](Image& i) { PaintIconShield(i, true); }},
        {IconCollectRange, 128, 128, [](Image& i) { Badge(i, kShipRing); Place(i, 64, 64, PaintMagnet, {24, 22, 80, 80}); }},
        {IconSpeed, 128, 128, PaintIconSpeed},
        {IconExperience, 128, 128, [](Image& i) { Badge(i, kShipRing); Place(i, 64, 64, PaintExperienceGem, {22, 22, 84, 84}); }},
        {IconDamage, 128, 128, [](Image& i) { PaintIconBurst(i, C(0xFFF2A0), C(0xFF8A1E), false); }},
        {IconCriticalDamage, 128, 128, [](Image& i) { PaintIconBurst(i, C(0xFFD0A0), C(0xE82A2A), true); }},
        {IconCriticalChance, 128, 128, PaintIconTarget},
        {IconDropChance, 128, 128, PaintIconClover},
    };
    for (const Entry& e : icons) entries.push_back(e);
    for (int f = 0; f < kExplosionFrames; ++f)
        entries.push_back({ExplosionFrames[size_t(f)], 128, 128, [f](Image& i) { PaintExplosion(i, f); }});
    for (Entry& e : entries) lib.Register(e.name, e.w, e.h, std::move(e.paint));
}

}  // namespace Korvane::Art
