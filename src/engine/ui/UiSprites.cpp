/*
 * Registers a painter for each built-in UI sprite under its name and pixel size. The painters are
 * lambdas that receive the image to fill. The nine-sliced shapes keep their corner radius within
 * the matching slice constant, such as 28 against 32 for the round box.
 */
#include "engine/ui/UiSprites.h"

#include "engine/render/Paint.h"

namespace eng {

void RegisterUiSprites(SpriteLibrary& lib) {
    const Color white = Color::White();
    lib.Register(UiSprite::kWhite, 4, 4, [](Image& img) { img.Fill(Color::White()); });
    lib.Register(UiSprite::kRound, 96, 96, [white](Image& img) { FillRoundedRect(img, {0.f, 0.f, 96.f, 96.f}, 28.f, white); });
    lib.Register(UiSprite::kRoundSmall, 48, 48, [white](Image& img) { FillRoundedRect(img, {0.f, 0.f, 48.f, 48.f}, 14.f, white); });
    lib.Register(UiSprite::kOutline, 96, 96,
                 [white](Image& img) { StrokeRoundedRect(img, {2.f, 2.f, 92.f, 92.f}, 26.f, 4.f, white); });
    lib.Register(UiSprite::kCircle, 128, 128, [white](Image& img) { FillCircle(img, {64.f, 64.f}, 63.f, white); });
    lib.Register(UiSprite::kSoft, 64, 64,
                 [](Image& img) { RadialGlow(img, {32.f, 32.f}, 32.f, Color::White(), 2.f, BlendMode::Alpha); });
    // The margin of 24 leaves room for the blur of 10; margin plus corner radius make the 48 of
    // kShadowSlice.
    lib.Register(UiSprite::kShadow, 128, 128, [](Image& img) {
        FillRoundedRect(img, {24.f, 24.f, 80.f, 80.f}, 24.f, Color(1.f, 1.f, 1.f, 0.9f));
        BoxBlur(img, 10);
    });
    lib.Register(UiSprite::kSheen, 64, 64, [](Image& img) {
        FillRoundedRect(img, {0.f, 0.f, 64.f, 64.f}, 22.f,
                        Paint::Linear({0.f, 0.f}, {0.f, 64.f}, Color(1.f, 1.f, 1.f, 0.38f), Color(1.f, 1.f, 1.f, 0.f)));
    });
    // The dark disc reaches down to 94 and the pale one over it to 89, so the shadow shows mostly
    // below.
    lib.Register(UiSprite::kKnob, 96, 96, [](Image& img) {
        FillCircle(img, {48.f, 50.f}, 44.f, Color(0.f, 0.f, 0.f, 0.35f));
        FillCircle(img, {48.f, 47.f}, 42.f, Paint::Radial({40.f, 36.f}, 56.f, Color::White(), Color(0.78f, 0.82f, 0.9f, 1.f)));
    });
}

}  // namespace eng
