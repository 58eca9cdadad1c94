// The shots of the ship's weapons and of the enemies, the missile's warning sign, and the
// effects: explosions, puffs, sparks and shockwaves.
#include "game/art/ShotArt.h"

#include "game/art/Painting.h"

namespace Korvane::Art::Painting {

// A glowing bolt: an elongated bright core in a coloured halo.
void PaintBolt(Image& img, Color halo, Color core) {
    // Sizes are fractions of the image, so one painter serves both the 32 x 64 and the 32 x 48
    // bolt.
    const float w = float(img.Width()), h = float(img.Height());
    const Vec2 c{w * 0.5f, h * 0.5f};
    eng::Shade(img, [&](Vec2 p) {
        const float u = (p.x - c.x) / (w * 0.5f), v = (p.y - c.y) / (h * 0.5f);
        // An elliptical distance: 0 at the centre and 1 at the middle of the borders. The clamp
        // below makes the corners clear and keeps the power's base from going negative.
        const float d = std::sqrt(u * u + v * v);
        return halo.WithAlpha(halo.a * std::pow(std::max(0.f, 1.f - d), 1.8f));
    }, BlendMode::Additive);
    // Both ellipses sit a little above the centre, the white one more so, which puts the weight of
    // the bolt at its front and leaves a longer halo behind.
    eng::FillEllipse(img, c + Vec2{0, -h * 0.04f}, {w * 0.24f, h * 0.4f}, Lighten(halo, 0.3f));
    eng::FillEllipse(img, c + Vec2{0, -h * 0.07f}, {w * 0.13f, h * 0.3f}, core);
}

void PaintRocket(Image& img) {
    const float cx = 24.f;
    // PaintFlame fills whatever image it gets, so the trail is painted on a small one and then
    // placed. At 34 pixels tall and set at y = 60 it ends at 94, within the 96 pixel sprite.
    Image trail(img.Width(), 34);
    PaintFlame(trail, C(0xFFF6D0), C(0xFF9A2A), C(0xC02A0A, 0.f));
    eng::Composite(img, trail, {0, 60}, BlendMode::Additive);
    for (float s : {-1.f, 1.f})
        eng::FillPolygon(img, std::vector<Vec2>{{cx + s * 6, 48}, {cx + s * 16, 62}, {cx + s * 16, 70}, {cx + s * 6, 64}}, C(0xD0302A));
    // The body reaches down to y = 64 and covers the trail's top edge at 60, so flame and hull
    // join without a gap.
    eng::FillRoundedRect(img, {cx - 6, 14, 12, 50}, 5, Paint::Linear({cx - 6, 0}, {cx + 6, 0}, C(0xFFFFFF), C(0x9AA6B6)));
    eng::FillPolygon(img, std::vector<Vec2>{{cx, 4}, {cx + 6, 18}, {cx - 6, 18}}, C(0xE8403A));
    eng::FillRoundedRect(img, {cx - 6, 30, 12, 4}, 1, C(0xE8403A));
    eng::RadialGlow(img, {cx, 66}, 14, C(0xFFB040, 0.8f));
}

void PaintAstroMissile(Image& img) {
    const float cx = 24.f;
    // Placed at y = 56, the 40 pixel trail ends exactly at the bottom of the 96 pixel sprite. A
    // longer trail needs a higher start or a taller sprite.
    Image trail(img.Width(), 40);
    PaintFlame(trail, C(0xFFFFFF), C(0xC070FF), C(0x5020C0, 0.f));
    eng::Composite(img, trail, {0, 56}, BlendMode::Additive);
    for (float s : {-1.f, 1.f})
        eng::FillPolygon(img, std::vector<Vec2>{{cx + s * 5, 38}, {cx + s * 18, 58}, {cx + s * 14, 62}, {cx + s * 5, 56}}, C(0x7A3AE0));
    // Lists the right side from nose to tail. Both ends lie on the centre line, so the mirrored
    // outline closes there.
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
            // The radius grows from 20 to 88 along the arm, starting at the edge of the dark disc
            // and ending inside the 96 pixels to the border.
            const float r = 20.f + 68.f * t;
            // The arms start a quarter turn apart and sweep 220 degrees on their way out. Halfway
            // along, the first arm is at radius 54 and 110 degrees.
            pts.push_back(Polar(c, r, 90.f * float(arm) + 220.f * t));
        }
        // The gradient runs out at radius 90, so the arms fade to almost nothing at their tips
        // instead of ending bluntly.
        eng::StrokePolyline(img, pts, 14, Paint::Radial(c, 90, C(0x9A6AFF, 0.35f), C(0x3A1A90, 0.f)).Blend(BlendMode::Additive));
        eng::StrokePolyline(img, pts, 5, Paint::Radial(c, 90, C(0xE6D8FF, 0.9f), C(0x6A3AE0, 0.f)).Blend(BlendMode::Additive));
    }
    eng::FillRing(img, c, 18, 30, Paint::Radial(c, 30, C(0xFFFFFF, 0.9f), C(0xB08AFF, 0.2f)).Blend(BlendMode::Additive));
    // Has to follow the additive layers, which can only brighten: a plain dark fill is what blacks
    // out the middle. The warm ring then covers the disc's edge at radius 20.
    eng::FillCircle(img, c, 20, C(0x05020C));
    eng::FillRing(img, c, 19, 22, C(0xFFE6C0, 0.95f));
}

void PaintLaser(Image& img) {
    const float w = float(img.Width());
    eng::Shade(img, [&](Vec2 p) {
        // Brightness depends on the distance from the centre line alone, so stretching the beam
        // along y leaves its look unchanged.
        const float u = std::fabs(p.x - w * 0.5f) / (w * 0.5f);
        const float core = std::exp(-std::pow(u * 7.f, 2.f));
        const float glow = std::exp(-std::pow(u * 2.6f, 2.f));
        Color c = Lerp(C(0x20A0FF), C(0xFFFFFF), core);
        // The sum passes 1 near the centre line (0.85 + 1), hence the limit. A quarter of the way
        // to the side, alpha is about 0.6, and at the side it is almost zero.
        c.a = std::min(1.f, glow * 0.85f + core);
        return c;
    }, BlendMode::Additive);
}

void PaintLaserFlare(Image& img) {
    const Vec2 c{64, 64};
    eng::RadialGlow(img, c, 64, C(0x2A9CFF, 0.8f), 2.2f);
    eng::RadialGlow(img, c, 30, C(0xFFFFFF, 0.95f), 1.6f);
    // The streaks are clear at both ends and white in the middle. The horizontal one is longer,
    // 112 pixels against 96, which makes the flare wider than it is tall.
    Line(img, {8, 64}, {120, 64}, 3, Paint::Linear({8, 0}, {120, 0}, {{0.f, C(0x80D0FF, 0.f)}, {0.5f, C(0xFFFFFF)}, {1.f, C(0x80D0FF, 0.f)}}).Blend(BlendMode::Additive));
    Line(img, {64, 16}, {64, 112}, 3, Paint::Linear({0, 16}, {0, 112}, {{0.f, C(0x80D0FF, 0.f)}, {0.5f, C(0xFFFFFF)}, {1.f, C(0x80D0FF, 0.f)}}).Blend(BlendMode::Additive));
}

void PaintEnemyPlasma(Image& img) {
    const Vec2 c{24, 24};
    eng::RadialGlow(img, c, 24, C(0xFF3A1A, 1.f), 1.2f);
    eng::FillCircle(img, c, 12, Paint::Radial(c, 12, {{0.f, C(0xFFFFFF)}, {0.5f, C(0xFFD08A)}, {1.f, C(0xFF5A2A)}}));
    // The ring straddles the disc's edge at radius 12 and softens the step into the glow.
    eng::FillRing(img, c, 11, 13, C(0xFF3A1A, 0.8f));
}

void PaintEnemyMissile(Image& img) {
    const float cx = 20.f;
    // The trail spans y = 60 to 96, the rest of the sprite. Its top lies under the tail of the
    // hull, which is painted afterwards and ends at 62.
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
    // Eight arcs of 30 degrees with gaps of 15: the first runs from 6 to 36, the next from 51 to
    // 81. The start at 6 leaves gaps at 0, 90, 180 and 270 degrees for the ticks below.
    for (int i = 0; i < 8; ++i) eng::FillArc(img, c, 50, 57, 45.f * float(i) + 6.f, 45.f * float(i) + 36.f, red);
    for (int i = 0; i < 4; ++i) {
        const float a = 90.f * float(i);
        Line(img, Polar(c, 40, a), Polar(c, 57, a), 4, red);
    }
    // Warning triangle with an exclamation mark.
    const std::vector<Vec2> tri = {{64, 30}, {94, 84}, {34, 84}};
    eng::FillPolygon(img, tri, Paint::Linear({0, 30}, {0, 84}, C(0xFFE070), C(0xFF9A1A)));
    // The last argument closes the outline from the third corner back to the first.
    eng::StrokePolyline(img, tri, 5, C(0xFFB02A), true);
    eng::FillRoundedRect(img, {60, 46, 8, 24}, 3, C(0x2A0A0A));
    eng::FillCircle(img, {64, 77}, 4.5f, C(0x2A0A0A));
    eng::OuterGlow(img, 5, C(0xFF2A2A, 0.6f), 1.3f);
}

// Paints one step of the explosion as smoke, then additive fire, sparks and flash. The frame must
// run from 0 to kExplosionFrames - 1, which maps to t from 0 to 1; the division needs at least two
// frames.
void PaintExplosion(Image& img, int frame) {
    const float t = float(frame) / float(kExplosionFrames - 1);
    const Vec2 c{64, 64};
    // Fast at first, then slowing: the radius is 18 at frame 0, about 31 at frame 1, 50 at frame 3
    // and 60 at frame 7.
    const float grow = 1.f - std::pow(1.f - t, 2.5f);
    const float r = 18.f + 42.f * grow;
    const uint32_t seed = 900u + uint32_t(frame) * 0u;  // the same cloud shape grows through the frames
    // Smoke that lingers as the fire dies.
    eng::Shade(img, [&](Vec2 p) {
        const Vec2 d = p - c;
        // Adding to the y coordinate over time shifts the pattern upwards, by 36 pixels from the
        // first frame to the last.
        const float n = eng::FractalNoise(p.x / 18.f + 3.f, p.y / 18.f + t * 2.f, 4, seed);
        const float density = 1.f - d.Length() / r + (n - 0.5f) * 0.7f;
        if (density <= 0.f) return Color::Clear();
        // No smoke shows in frames 0 and 1, where t is below 0.15. It then builds up until t is
        // 0.6, while the factor 1.2 - t thins it towards the end.
        const float smoke = Smooth(0.0f, 0.6f, density) * Smooth(0.15f, 0.6f, t) * (1.2f - t) * 0.8f;
        return C(0x2E2A30, smoke);
    });
    // Fire: white core, yellow, orange, deep red edges, burning out over the frames.
    eng::Shade(img, [&](Vec2 p) {
        const Vec2 d = p - c;
        const float n = eng::FractalNoise(p.x / 14.f, p.y / 14.f - t, 4, seed + 7u);
        // Heat falls with distance and with time, and noise frays the edge. With noise at 0.5 the
        // fire reaches about 17 pixels in frame 0, 31 in frame 3 and 12 in frame 7, so it grows
        // and then shrinks while the cloud keeps expanding.
        const float heat = (1.f - d.Length() / (r * 0.95f)) * 1.4f + (n - 0.5f) * 0.9f - t * 1.1f;
        if (heat <= 0.f) return Color::Clear();
        // Neighbouring ranges share their colour at 0.45 and 0.9, so no rings appear where they
        // meet. Change a limit in both places.
        Color col = heat > 0.9f   ? Lerp(C(0xFFE27A), C(0xFFFFF0), Smooth(0.9f, 1.3f, heat))
                    : heat > 0.45f ? Lerp(C(0xFF8A1E), C(0xFFE27A), Smooth(0.45f, 0.9f, heat))
                                   : Lerp(C(0xB0200A), C(0xFF8A1E), Smooth(0.f, 0.45f, heat));
        col.a = Smooth(0.f, 0.35f, heat);
        return col;
    }, BlendMode::Additive);
    // Sparks flying out in the early frames.
    if (t < 0.75f) {
        // Restarting from the same seed gives a spark the same angle and relative distance in
        // successive frames, so it appears to fly outwards. The loop must draw the same numbers in
        // the same order whatever the frame.
        PaintRandom rnd(31u);
        for (int i = 0; i < 14; ++i) {
            const float a = rnd.Range(0.f, 360.f);
            // The limits of 50 here and 56 for the outer end keep the sparks inside the sprite,
            // whose border is 64 from the centre. The streaks run in frames 0 to 5.
            const float d0 = std::min(50.f, r * (0.6f + rnd.Range(0.f, 0.5f)) + 12.f * t);
            const float len = 6.f + 10.f * (1.f - t);
            Line(img, Polar(c, d0, a), Polar(c, std::min(56.f, d0 + len), a), 2.f,
                 Paint(C(0xFFD070, 1.f - t)).Blend(BlendMode::Additive));
        }
    }
    // The first frames flash.
    if (t < 0.3f) eng::RadialGlow(img, c, 40.f + 20.f * t, C(0xFFFFFF, 1.f - t / 0.3f), 2.f);
}

void AddShotArt(std::vector<Entry>& entries) {
    // Sizes here belong with the painters: the missiles, orb, black hole, flare and marker use
    // fixed coordinates and would be cut off or off centre in another size. The bolts and the
    // laser scale with the image.
    entries.insert(entries.end(), {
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
             // Two lines through the centre make the four points, each reaching 13 of the 16
             // pixels to the border.
             for (float a : {0.f, 90.f}) Line(i, Polar({16, 16}, 13, a), Polar({16, 16}, 13, a + 180.f), 2.f, Paint(Color::White()).Blend(BlendMode::Additive));
         }},
        {Shockwave, 128, 128, [](Image& i) {
             // The gradient starts clear at the centre, so the band is slightly fainter inside,
             // about 0.87 at radius 52. The thin white ring on top gives it a crisp outer edge.
             eng::FillRing(i, {64, 64}, 52, 60, Paint::Radial({64, 64}, 60, Color(1, 1, 1, 0.f), Color::White()));
             eng::FillRing(i, {64, 64}, 58, 61, Color::White());
         }},
    });
}

// Adds one entry per frame, with the name at index f showing frame f. The painter copies f,
// because the loop variable is gone by the time a stored painter runs.
void AddExplosionArt(std::vector<Entry>& entries) {
    for (int f = 0; f < kExplosionFrames; ++f)
        entries.push_back({ExplosionFrames[size_t(f)], 128, 128, [f](Image& i) { PaintExplosion(i, f); }});
}

}  // namespace Korvane::Art::Painting
