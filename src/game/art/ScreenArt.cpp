/*
 * Registers one card background per quality, painted as a rounded panel tinted with that quality's
 * colour. RegisterScreenArt pairs names and colours by index, so both arrays must keep the same
 * order, and hands the library a painter that calls PaintCard.
 */
#include "game/art/ScreenArt.h"

#include "engine/render/Image.h"
#include "engine/render/Paint.h"

namespace Korvane::ScreenArt {

namespace {

// Grey-blue, green, blue, violet and gold: the first level offered to the last.
constexpr std::array<eng::Color, kQualityCount> kQualityColors = {
    eng::Color::FromRGB(0x7D8BB0), eng::Color::FromRGB(0x3DD26B), eng::Color::FromRGB(0x3A9BFF),
    eng::Color::FromRGB(0xB05CFF), eng::Color::FromRGB(0xFFB62E)};

void PaintCard(eng::Image& img, eng::Color quality) {
    using eng::Paint;
    // The 10 pixel inset leaves room for the 8 pixel glow. Inset and corner radius together take
    // 40 pixels, less than kCardSlice, so the curves stay in the unstretched corners.
    const eng::Rect r{10, 10, float(img.Width()) - 20, float(img.Height()) - 20};
    eng::FillRoundedRect(img, r, 30,
                         Paint::Linear({0, r.y}, {0, r.y + r.h}, eng::Lerp(eng::Color::FromRGB(0x16224A), quality, 0.32f),
                                       eng::Color::FromRGB(0x0A0F26, 0.96f)));
    eng::FillRoundedRect(img, {r.x + 8, r.y + 6, r.w - 16, 22}, 11, eng::Color(1.f, 1.f, 1.f, 0.09f));
    eng::StrokeRoundedRect(img, r, 30, 4.f, eng::Lighten(quality, 0.15f));
    eng::StrokeRoundedRect(img, {r.x + 7, r.y + 7, r.w - 14, r.h - 14}, 24, 1.5f, quality.WithAlpha(0.35f));
    eng::OuterGlow(img, 8, quality.WithAlpha(0.55f), 1.2f);
}

}  // namespace

void RegisterScreenArt(eng::SpriteLibrary& library) {
    for (int i = 0; i < kQualityCount; ++i) {
        // The painter holds its own copy of the colour, so it doesn't depend on the loop's
        // variables.
        const eng::Color quality = kQualityColors[size_t(i)];
        library.Register(CardBackgrounds[size_t(i)], 160, 160, [quality](eng::Image& img) { PaintCard(img, quality); });
    }
}

}  // namespace Korvane::ScreenArt
