// The interface: panels, buttons, rings and glows, icon frames, bars, and the abilities'
// icons (round badges showing the weapons' own shots and the ship's upgrades).
#include "game/art/InterfaceArt.h"

#include "game/art/Painting.h"

namespace Korvane::Art::Painting {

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

void AddInterfaceArt(std::vector<Entry>& entries) {
    entries.insert(entries.end(), {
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
    });
    // Ability icons: the weapons' own shots on a cyan badge, ship upgrades on a gold one.
    entries.insert(entries.end(), {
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
    });
}

}  // namespace Korvane::Art::Painting
