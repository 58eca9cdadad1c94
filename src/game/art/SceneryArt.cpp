// The scenery: the space behind the run, two star fields, a nebula and a planet.
#include "game/art/SceneryArt.h"

#include "game/art/Painting.h"

namespace Korvane::Art::Painting {

// Blends three dark colours from top to bottom, tints them with noise clouds and then scatters
// small stars on the result. The shading covers the whole picture, so it has to come before the
// stars.
void PaintSpace(Image& img) {
    const float h = float(img.Height());
    eng::Shade(img, [&](Vec2 p) {
        const float v = p.y / h;
        // The two halves of the gradient meet in the same colour, so no seam shows at mid-height.
        // With v at 0.25 the first blend is half done, and with v at 0.75 the second is.
        Color base = v < 0.5f ? Lerp(C(0x04050E), C(0x0A0E28), v * 2.f) : Lerp(C(0x0A0E28), C(0x120A26), (v - 0.5f) * 2.f);
        const float n = eng::FractalNoise(p.x / 47.f, p.y / 47.f, 4, 404u);
        const float m = eng::FractalNoise(p.x / 73.f + 9.f, p.y / 73.f, 2, 405u);
        // The cloud amount comes from the first noise field and its tint from the second, so
        // colour changes don't follow the cloud edges. The 0.55 below keeps the gradient visible
        // through the densest cloud.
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
    // The seed fixes the layout. Random numbers are drawn star by star, so adding or removing a
    // draw in the loop moves the stars that follow.
    PaintRandom rnd(seed);
    const float w = float(img.Width()), h = float(img.Height());
    const Color tints[] = {C(0xFFFFFF), C(0xBFD4FF), C(0xFFE8C0), C(0xA8F0FF)};
    for (int i = 0; i < count; ++i) {
        const Vec2 p{rnd.Range(0, w), rnd.Range(0, h)};
        const float r = rnd.Range(minR, maxR);
        const Color col = tints[rnd.Next() % 4].WithAlpha(rnd.Range(0.45f, 1.f));
        // The draw is skipped when flares is false, so the same seed gives a different field with
        // flares than without.
        const bool flare = flares && rnd.Unit() < 0.2f;
        // Nine copies are tried, one per neighbouring tile. The random values were drawn before
        // this loop, so the copies match and the halves of a star cut by an edge join up.
        for (float dx : {-w, 0.f, w})
            for (float dy : {-h, 0.f, h}) {
                const Vec2 q = p + Vec2{dx, dy};
                // The margin must exceed the reach of a star. A flare arm is 7 radii long, 15.4
                // pixels for the largest radius used here (2.2), so 24 is enough; a radius above
                // about 3.4 would need a wider margin. On a 512 tile a star at x = 5 keeps its
                // copy at 517, while one at x = 100 loses its copy at 612.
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
        // The cloud is full within 60 pixels of the centre and gone at 125, just inside the 128 to
        // the border, so no straight edge shows when the sprite is drawn large.
        const float fade = 1.f - Smooth(60.f, 125.f, (p - c).Length());
        if (fade <= 0.f) return Color::Clear();
        const float n = eng::FractalNoise(p.x / 45.f, p.y / 45.f, 5, 512u);
        const float m = eng::FractalNoise(p.x / 30.f + 4.f, p.y / 30.f, 3, 513u);
        const float a = Smooth(0.42f, 0.78f, n) * fade * 0.6f;
        Color col = Lerp(C(0x8A2AB0), C(0x2A7AD0), m);
        // Pink enters where the density noise passes 0.7, and makes up at most half of the colour.
        col = Lerp(col, C(0xFF7AC8), Smooth(0.7f, 0.9f, n) * 0.5f);
        return col.WithAlpha(a);
    });
}

void PaintPlanet(Image& img) {
    const Vec2 c{128, 128};
    // The gradient's centre lies up and left of the disc's centre, which puts the light on that
    // side. The shadow and rim below rely on the same direction.
    eng::FillCircle(img, c, 92, Paint::Radial({98, 92}, 150, {{0.f, C(0x3E74B0)}, {0.5f, C(0x1E4080)}, {1.f, C(0x0A1436)}}));
    Modulate(img, [&](Vec2 p) {
        // The noise is sampled far more finely down than across (9 against 60 pixels), which draws
        // it out into horizontal bands. Noise of 0.5 leaves the brightness as it was.
        const float bands = eng::FractalNoise(p.x / 60.f, p.y / 9.f, 4, 256u);
        return 0.75f + 0.5f * bands;
    });
    // Night side.
    Inside(img, [&](Image& layer) {
        // The shadow is darkest beyond the lower right edge. The disc's centre is about 95 pixels
        // from the gradient's centre, so the shadow there has thinned to roughly 0.35.
        eng::FillCircle(layer, c + Vec2{40, 36}, 120, Paint::Radial(c + Vec2{70, 64}, 150, C(0x02040C, 0.95f), C(0x02040C, 0.f)));
    });
    // The rim light fades with distance from a point at the upper left, from about 0.55 on the lit
    // edge to under 0.1 on the night side.
    eng::FillRing(img, c, 88, 93, Paint::Radial({80, 70}, 190, C(0x9AE0FF, 0.6f), C(0x9AE0FF, 0.f)).Blend(BlendMode::Additive));
    eng::OuterGlow(img, 10, C(0x4AA8FF, 0.3f), 1.2f);
}

void AddSceneryArt(std::vector<Entry>& entries) {
    // The nebula and planet painters use fixed coordinates around (128, 128), so their entries
    // must stay 256 x 256. The space and star painters read the image size instead.
    entries.insert(entries.end(), {
        {BackgroundSpace, 180, 320, PaintSpace},
        {StarsFar, 512, 512, [](Image& i) { PaintStars(i, 601u, 420, 0.5f, 1.1f, false); }},
        {StarsNear, 512, 512, [](Image& i) { PaintStars(i, 602u, 46, 1.1f, 2.2f, true); }},
        {Nebula, 256, 256, PaintNebula},
        {Planet, 256, 256, PaintPlanet},
    });
}

}  // namespace Korvane::Art::Painting
