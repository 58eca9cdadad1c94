// The enemies: the asteroid, the fighters, the bomber, the cruiser and the boss, and their
// exhaust.
#include "game/art/EnemyArt.h"

#include "game/art/Painting.h"

namespace Korvane::Art::Painting {

// Builds the rock from 40 points 9 degrees apart around the centre of the 160 pixel image, then
// layers grain, craters and rim light on it. The noise is sampled along a circle, so the last
// point meets the first without a step.
void PaintAsteroid(Image& img) {
    const Vec2 c{80, 80};
    std::vector<Vec2> rock;
    for (int i = 0; i < 40; ++i) {
        const float a = 360.f * float(i) / 40.f;
        const float n = eng::FractalNoise(std::cos(a * kPi / 180.f) * 1.6f + 5.f, std::sin(a * kPi / 180.f) * 1.6f + 5.f, 3, 77u);
        // A noise value of 0 gives a radius of 42 and 1 gives 78, which stays inside the 80 from
        // centre to edge.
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
            // The pale arc lies just inside the crater's edge and the dark one just outside: for
            // radius 13, from 10 to 13 and from 13 to 15.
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
            // Image y runs down, so (-0.7, -0.7) points to the upper left: a point in that
            // direction gets about 0.99, and one on the opposite side is clamped to 0.
            const float lit = std::max(0.f, Vec2::Dot(d.Normalized(), Vec2{-0.7f, -0.7f}));
            return C(0xFFE0C0, 0.35f * lit * Smooth(40.f, 70.f, r));
        });
    }, BlendMode::Additive);
    eng::OuterGlow(img, 3, C(0x000000, 0.5f));
}

// Wings are drawn first so that the hull covers their roots. The factor s mirrors them about cx =
// 64: the wing tips lie at 64 - 58 = 6 and 64 + 58 = 122.
void PaintFighter(Image& img) {
    // A small dart.
    const float cx = 64.f;
    for (float s : {-1.f, 1.f}) {
        const std::vector<Vec2> wing = {{cx + s * 8, 48}, {cx + s * 58, 92}, {cx + s * 54, 104}, {cx + s * 32, 100}, {cx + s * 10, 104}};
        Plate(img, wing, C(0x555C6B), C(0x22262F), C(0x0E1015));
        Line(img, {cx + s * 14, 62}, {cx + s * 52, 96}, 4, C(0xFF3B3B));
    }
    // Only the right half is listed, from nose to tail; it starts and ends on cx, so the mirrored
    // outline closes on the axis.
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
        // The hull axes fall at 52 and 140. Offsets with s point outward, so the bright stripe at
        // s * 15 runs along each hull's outer side, at 37 and 155.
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
    // The trailing edge zigzags in y, 124, 142, 134, 156, 150, from the wing tip to the axis. The
    // widest x of 188 mirrors to 4, which leaves 4 pixels on either side of the image.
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
    // The sponsons go down before the hull, which hides their inner parts and leaves the outer
    // ones showing, up to x = 214 and its mirror 42.
    Plate(img, eng::MirrorX(sponsonHalf, cx), C(0x6A7480), C(0x262B33), C(0x0D1014), 2.5f);
    Plate(img, eng::MirrorX(hullHalf, cx), C(0xA8B2BE), C(0x3A4250), C(0x12161C), 2.5f);
    // Deck plates.
    eng::FillRoundedRect(img, {cx - 18, 50, 36, 150}, 6, Paint::Linear({0, 50}, {0, 200}, C(0x7C8694), C(0x2E3440)));
    // Six seams, from y = 70 to 180; the next at 202 is past the limit.
    for (float y = 70.f; y < 200.f; y += 22.f) Line(img, {cx - 18, y}, {cx + 18, y}, 2, C(0x1A1E26, 0.8f));
    // Turrets.
    for (Vec2 t : {Vec2{cx, 70}, Vec2{cx - 50, 150}, Vec2{cx + 50, 150}, Vec2{cx, 176}}) {
        eng::FillCircle(img, t, 11, Paint::Radial(t + Vec2{-4, -4}, 16, C(0xC8D0DA), C(0x3A4250)));
        // The barrel starts at the turret's centre and points to the nose; 18 long against a
        // radius of 11, it reaches 7 beyond the rim.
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
        // Ten spikes stand 36 degrees apart and are 24 degrees wide at the base; the half step of
        // 18 puts a gap instead of a spike at the top. Their tips at 124 stay inside the 128 from
        // centre to edge.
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
        // Wider at the inner radius, 32 degrees against 24; starting at 72, the segments keep
        // clear of the ring that ends at 70.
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

// The sizes must fit the fixed coordinates of the painters: the fighter's axis at 64 needs 128,
// the bomber's at 96 needs 192. The flame is wrapped in a lambda because PaintFlame also takes
// three colours.
void AddEnemyArt(std::vector<Entry>& entries) {
    entries.insert(entries.end(), {
        {Asteroid, 160, 160, PaintAsteroid},
        {Bomber, 192, 192, PaintBomber},
        {HeavyFighter, 192, 192, PaintHeavyFighter},
        {Fighter, 128, 128, PaintFighter},
        {Cruiser, 256, 256, PaintCruiser},
        {Boss, 256, 256, PaintBoss},
        {EnemyFlame, 48, 96, [](Image& i) { PaintFlame(i, C(0xFFF0C0), C(0xFF7A2A), C(0xC0200A, 0.f)); }},
    });
}

}  // namespace Korvane::Art::Painting
