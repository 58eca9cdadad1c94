// The pickups and currency icons.
#include "game/art/PickupArt.h"

#include "game/art/InterfaceArt.h"
#include "game/art/Painting.h"

namespace Korvane::Art::Painting {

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

void AddPickupArt(std::vector<Entry>& entries) {
    entries.insert(entries.end(), {
        {ItemExperience, 64, 64, PaintExperienceGem},
        {ItemGold, 64, 64, PaintCoin},
        {ItemHealth, 64, 64, PaintHealth},
        {ItemMagnet, 64, 64, PaintMagnet},
        {ItemEnergy, 64, 64, PaintEnergy},
        {ItemMysteryEgg, 64, 64, PaintMysteryEgg},
        {ItemPearl, 64, 64, PaintPearl},
    });
}

}  // namespace Korvane::Art::Painting

namespace Korvane::Art {

std::string_view ItemSprite(ItemName itemName) {
    switch (itemName) {
        case ItemName::Gold: return ItemGold;
        case ItemName::Experince: return ItemExperience;
        case ItemName::Health: return ItemHealth;
        case ItemName::Magnet: return ItemMagnet;
        case ItemName::Energy: return ItemEnergy;
        case ItemName::MysteryEgg: return ItemMysteryEgg;
        case ItemName::Pearl: return ItemPearl;
    }
    return {};
}

std::string_view ItemBorder(ItemName) { return IconFrame; }

}  // namespace Korvane::Art
