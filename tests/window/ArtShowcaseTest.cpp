// The game's art through the real renderer: a contact sheet of every sprite and a staged
// battle with the interface over it. Both are saved (KORVANE_SHOT_DIR, or a temporary
// folder) so a person can look at them.
#include <gtest/gtest.h>


#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/PngFile.h"
#include "engine/render/SpriteLibrary.h"
#include "game/art/Art.h"
#include "platform/sdl/SdlPlatform.h"
#include "support/WindowShots.h"

namespace Korvane {
namespace {

using eng::Color;
using eng::DrawBlend;
using eng::DrawCmd;
using eng::DrawKind;
using eng::Vec2;

// The pictures are deleted once checked unless KORVANE_SHOT_DIR keeps them.
std::filesystem::path ShotPath(const std::string& file, bool& keep) {
    // Handed back so that the caller knows whether to delete the picture after reading it.
    keep = testsupport::KeepShots();
    return testsupport::ShotFolder() / file;
}

// Drawn twice: with the graphics card (when there is one) and on the CPU.
class ArtShowcase : public ::testing::TestWithParam<bool> {
protected:
    // Keeps the two renderer runs from overwriting each other's pictures in a kept folder.
    std::string Suffix() const { return GetParam() ? "_cpu" : ""; }

    void SetUp() override {
        // Has to come before the platform is created, because SDL picks its drivers from these
        // environment variables when it starts.
        testsupport::UseOffscreenSdlWithoutDisplay();
        eng::SdlOptions o;
        // Collected for MissingSprites, and set before creation so that warnings raised during
        // start-up can be caught too.
        o.warn = [this](const std::string& w) { warnings.push_back(w); };
        o.audio = false;
        o.renderer = GetParam() ? eng::SdlOptions::Renderer::Cpu : eng::SdlOptions::Renderer::Card;
        std::string error;
        platform = eng::CreateSdlPlatform(o, error);
        ASSERT_TRUE(platform) << error;
        // The library must be filled before LoadSprites is handed it; the drawing helpers also
        // take native sizes from it.
        Art::RegisterGameArt(library);
        platform->LoadSprites(library);
    }

    void Sprite(const char* name, Vec2 c, float scale = 1.f, float rot = 0.f, int key = 0, Color tint = Color::White(),
                DrawBlend blend = DrawBlend::Alpha) {
        DrawCmd d;
        d.kind = DrawKind::Sprite;
        d.texture = name;
        d.center = c;
        // The size follows the registered native size, so scale keeps the proportions. A sprite
        // that needs another shape goes through Sliced or a hand-built command.
        d.size = library.NativeSize(name) * scale;
        d.rotationDeg = rot;
        d.sortKey = key;
        d.color = tint;
        d.blend = blend;
        list.Add(d);
    }
    void Sliced(const char* name, Vec2 c, Vec2 size, float slice, int key, Color tint = Color::White()) {
        DrawCmd d;
        d.kind = DrawKind::Sprite;
        d.texture = name;
        d.center = c;
        // The caller gives the final size outright, and the native size plays no part.
        d.size = size;
        d.slice = slice;
        d.sortKey = key;
        d.color = tint;
        list.Add(d);
    }
    void Text(const std::string& text, Vec2 c, int size, Color color, bool bold = false, int key = 50, int align = 0,
              float width = 1000.f) {
        DrawCmd d;
        d.kind = DrawKind::Text;
        d.text = text;
        d.center = c;
        // The text box is 1.3 times the font size high, so size 44 gives 57.2.
        d.size = {width, float(size) * 1.3f};
        d.fontSize = size;
        d.bold = bold;
        d.color = color;
        d.sortKey = key;
        d.align = align;
        list.Add(d);
    }

    // Renders the current list, saves the picture and reads it back, so the checks run on the
    // file's pixels. The order matters: the file is read before the folder is removed. Removing
    // the whole folder is fine between shots, since ShotPath makes it again. The list is left as
    // it was, so a test that wants another scene clears it itself.
    eng::Image Shoot(const std::string& file) {
        platform->Render(list);
        std::string error;
        bool keep = false;
        const std::filesystem::path path = ShotPath(file, keep);
        EXPECT_TRUE(platform->SaveScreenshot(path.string(), error)) << error;
        eng::Image img;
        EXPECT_TRUE(eng::ReadPng(path.string(), img, error)) << error;
        if (!keep) std::filesystem::remove_all(path.parent_path());
        return img;
    }

    int MissingSprites() const {
        // Matches on the warning's wording, so this text and the message the platform sends have
        // to stay in step.
        return int(std::count_if(warnings.begin(), warnings.end(),
                                 [](const std::string& w) { return w.find("no sprite") != std::string::npos; }));
    }

    // Samples every second pixel of every second row, a quarter of the picture: 1080 by 1920 gives
    // 540 × 960 = 518,400 samples. Red, green and blue are packed into one number and alpha is
    // ignored.
    static size_t DistinctColours(const eng::Image& img) {
        std::set<uint32_t> colours;
        for (int y = 0; y < img.Height(); y += 2)
            for (int x = 0; x < img.Width(); x += 2) {
                const eng::Rgba8 c = img.At(x, y);
                colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
            }
        return colours.size();
    }

    // Declared before platform and so destroyed after it: the platform's warn callback writes
    // here, and must not outlive it.
    std::vector<std::string> warnings;
    std::unique_ptr<eng::Platform> platform;
    eng::SpriteLibrary library;
    eng::DrawList list;
};

TEST_P(ArtShowcase, ContactSheetShowsEverySprite) {
    auto* info = dynamic_cast<eng::SdlPlatformInfo*>(platform.get());
    // Fatal, because the pointer is dereferenced on the next line.
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(size_t(info->LoadedSpriteCount()), library.Count());
    DrawCmd bg;
    bg.kind = DrawKind::FillRect;
    bg.center = {540, 960};
    bg.size = {1080, 1920};
    bg.color = Color::FromRGB(0x10142A);
    // Below the sprites' key 0 and the captions' 5, which puts the backdrop behind both.
    bg.sortKey = -10;
    list.Add(bg);
    const auto names = library.Names();
    const int cols = 8;
    const float cell = 1080.f / float(cols);
    int i = 0;
    for (const std::string& name : names) {
        // Eight columns of 135 units and rows 186 apart: sprite 10 is in column 2, row 1, centred
        // at (337.5, 266). Ten rows, or 80 sprites, fit the 1920 height; an eleventh would be
        // centred at 1940.
        const Vec2 c{cell * (float(i % cols) + 0.5f), 80.f + 186.f * float(i / cols)};
        Vec2 size = library.NativeSize(name);
        // Shrinks only: a sprite 224 units on its longer side gets 0.5, while one of 64 stays at
        // 1.
        const float fit = std::min(1.f, 112.f / std::max(size.x, size.y));
        Sprite(name.c_str(), c, fit);
        Text(name, c + Vec2{0, 72}, 14, Color::FromRGB(0xA8B8D8), false, 5, 0, cell);
        ++i;
    }
    const eng::Image shot = Shoot("art_sheet" + Suffix() + ".png");
    // A bare backdrop would give only a handful of colours, so this many shows that artwork
    // reached the picture.
    EXPECT_GT(DistinctColours(shot), 3000u);
    EXPECT_EQ(MissingSprites(), 0);
}

TEST_P(ArtShowcase, StagedBattleWithInterface) {
    // Background layers.
    Sprite(Art::BackgroundSpace, {540, 960}, 6.f, 0.f, -100);
    Sprite(Art::Nebula, {300, 700}, 4.f, 0.f, -95);
    Sprite(Art::Planet, {860, 1450}, 1.6f, 0.f, -94);
    // Centres at x 256 to 1280 and y 256 to 1792 in steps of 512, enough for tiles of 512 units to
    // cover 1080 by 1920.
    for (int ty = 0; ty < 4; ++ty)
        for (int tx = 0; tx < 3; ++tx) {
            Sprite(Art::StarsFar, {256.f + 512.f * float(tx), 256.f + 512.f * float(ty)}, 1.f, 0.f, -90);
            // Starts 156 higher than the far layer, so the two star patterns do not line up.
            Sprite(Art::StarsNear, {256.f + 512.f * float(tx), 100.f + 512.f * float(ty)}, 1.f, 0.f, -89);
        }
    // Enemies coming down.
    // Enemies come down the screen: turned half round, as the game turns them.
    Sprite(Art::Boss, {540, 330}, 1.5f, 180.f, 0);
    Sprite(Art::Cruiser, {170, 520}, 1.f, 180.f, 0);
    Sprite(Art::HeavyFighter, {880, 560}, 0.9f, 180.f, 0);
    for (float x : {360.f, 540.f, 720.f}) Sprite(Art::Fighter, {x, 720}, 0.9f, 180.f, 0);
    Sprite(Art::Bomber, {820, 860}, 0.9f, 180.f, 0);
    Sprite(Art::Asteroid, {200, 900}, 0.9f, 35.f, 0);
    // Key -1 places the flame behind the heavy fighter below it; it sits above the ship because
    // the ship is turned to face down.
    Sprite(Art::EnemyFlame, {880, 440}, 0.8f, 180.f, -1, Color::White(), DrawBlend::Additive);
    // Shots and effects.
    for (int k = 0; k < 4; ++k) Sprite(Art::ShotPlasma, {540, 1250.f - 110.f * float(k)}, 1.f, 0.f, 5, Color::White(), DrawBlend::Additive);
    // Pairs that fan out as they climb: for k = 2 and s = 1 the shot is at (640, 980), tilted 12
    // degrees, with its mirror at x 440.
    for (int k = 0; k < 3; ++k)
        for (float s : {-1.f, 1.f})
            Sprite(Art::ShotMultiPlasma, {540.f + s * (40.f + 30.f * float(k)), 1220.f - 120.f * float(k)}, 1.f, s * 12.f, 5,
                   Color::White(), DrawBlend::Additive);
    Sprite(Art::ShotRocket, {440, 1100}, 1.f, -8.f, 5);
    Sprite(Art::ShotAstroMissile, {660, 1000}, 1.f, 25.f, 5);
    Sprite(Art::ShotBlackHole, {380, 620}, 1.2f, 30.f, 6, Color::White(), DrawBlend::Additive);
    {
        // Built by hand because Sprite would keep the native proportions. The beam is 560 long
        // around y 900, so it runs from 620 to 1180, where the flare is centred.
        DrawCmd beam;
        beam.kind = DrawKind::Sprite;
        beam.texture = Art::ShotLaser;
        beam.center = {700, 900};
        beam.size = {60, 560};
        beam.blend = DrawBlend::Additive;
        beam.sortKey = 5;
        list.Add(beam);
        Sprite(Art::ShotLaserFlare, {700, 1180}, 1.f, 0.f, 6, Color::White(), DrawBlend::Additive);
    }
    for (float x : {300.f, 480.f, 760.f}) Sprite(Art::EnemyPlasma, {x, 1000}, 1.f, 0.f, 5, Color::White(), DrawBlend::Additive);
    Sprite(Art::EnemyMissile, {250, 1150}, 1.f, 180.f, 5);
    Sprite(Art::MissileMarker, {250, 1450}, 1.f, 0.f, 3);
    Sprite(Art::ExplosionFrames[2], {720, 720}, 1.2f, 0.f, 7, Color::White(), DrawBlend::Additive);
    Sprite(Art::ExplosionFrames[5], {120, 760}, 1.f, 0.f, 7);
    Sprite(Art::Shockwave, {720, 720}, 1.4f, 0.f, 7, Color::FromRGB(0xFFB060, 0.6f), DrawBlend::Additive);
    for (int k = 0; k < 6; ++k) Sprite(Art::Spark, {680.f + 14.f * float(k), 690.f + 9.f * float(k % 3)}, 1.f, 0.f, 8, Color::FromRGB(0xFFD070), DrawBlend::Additive);
    // Pickups.
    const char* items[] = {Art::ItemExperience, Art::ItemGold, Art::ItemHealth, Art::ItemMagnet, Art::ItemEnergy, Art::ItemMysteryEgg, Art::ItemPearl};
    // The bound of 7 must match the number of entries in items. Odd entries sit 30 lower.
    for (int k = 0; k < 7; ++k) Sprite(items[k], {180.f + 120.f * float(k), 1330.f + 30.f * float(k % 2)}, 1.f, 0.f, 4);
    // The player.
    Sprite(Art::PlayerFlame, {540 - 31 * 0.9f, 1600}, 0.6f, 0.f, 9, Color::White(), DrawBlend::Additive);
    // Mirrors the flame before it: 31 × 0.9 sets the pair 27.9 either side of the centre line. Key
    // 9 keeps the flames under the ship's 10.
    Sprite(Art::PlayerFlame, {540 + 31 * 0.9f, 1600}, 0.6f, 0.f, 9, Color::White(), DrawBlend::Additive);
    Sprite(Art::PlayerFlame, {540, 1625}, 0.8f, 0.f, 9, Color::White(), DrawBlend::Additive);
    Sprite(Art::PlayerShip, {540, 1480}, 1.0f, 0.f, 10);
    // Interface: top bar with counters, health and shield bars, a small panel.
    Sliced(Art::Panel, {540, 90}, {1040, 150}, Art::kPanelSlice, 40);
    Sprite(Art::ItemGold, {90, 90}, 0.9f, 0.f, 41);
    Text("1,250", {200, 90}, 44, Color::White(), true, 42, -1, 200);
    Sprite(Art::ItemPearl, {370, 90}, 0.9f, 0.f, 41);
    Text("38", {470, 90}, 44, Color::White(), true, 42, -1, 150);
    Text("04:27", {820, 90}, 56, Color::FromRGB(0xFFE070), true, 42, 0, 300);
    Sliced(Art::BarBack, {540, 1790}, {700, 40}, Art::kBarSlice, 40);
    // 490 of 700 is the 70 in the caption. Moving the centre left by half of the missing 210 keeps
    // the left edge at 190, level with the bar's back.
    Sliced(Art::BarFill, {540 - 105, 1790}, {490, 36}, Art::kBarSlice, 41, Color::FromRGB(0xFF4A5A));
    Sliced(Art::BarBack, {540, 1845}, {700, 32}, Art::kBarSlice, 40);
    // Half full by the same rule: 350 wide and moved left by 175, so its left edge is also at 190.
    Sliced(Art::BarFill, {540 - 175, 1845}, {350, 28}, Art::kBarSlice, 41, Color::FromRGB(0x4AB8FF));
    Text("HP 70 / 100", {540, 1790}, 26, Color::White(), true, 42);
    const eng::Image battle = Shoot("battle" + Suffix() + ".png");
    EXPECT_GT(DistinctColours(battle), 5000u);
    EXPECT_EQ(MissingSprites(), 0);

    // A menu screen: panel, frames, buttons.
    list.Clear();
    // Shoot does not empty the list, so without the Clear above the battle's commands would still
    // be in it.
    Sprite(Art::BackgroundSpace, {540, 960}, 6.f, 0.f, -100);
    Sprite(Art::Nebula, {700, 500}, 4.4f, 0.f, -95);
    for (int ty = 0; ty < 4; ++ty)
        for (int tx = 0; tx < 3; ++tx) Sprite(Art::StarsFar, {256.f + 512.f * float(tx), 256.f + 512.f * float(ty)}, 1.f, 0.f, -90);
    Sprite(Art::PlayerShip, {540, 560}, 2.0f, 0.f, 0);
    // Added after the ship but keyed below it, since the sort key decides what lies on top.
    Sprite(Art::Glow, {540, 560}, 5.f, 0.f, -1, Color::FromRGB(0x2A8AFF, 0.35f), DrawBlend::Additive);
    Text("KORVANE", {540, 230}, 130, Color::FromRGB(0xE8F6FF), true, 10);
    Sliced(Art::Panel, {540, 1240}, {920, 700}, Art::kPanelSlice, 20);
    Text("Level Up!", {540, 960}, 64, Color::FromRGB(0xFFE070), true, 30);
    const char* icons[] = {Art::ShotPlasma, Art::ShotRocket, Art::ShotBlackHole};
    const unsigned quality[] = {0x6AD8FF, 0xC070FF, 0xFFB030};
    for (int k = 0; k < 3; ++k) {
        const Vec2 c{260.f + 280.f * float(k), 1160};
        // One frame sprite serves all three qualities; only the tint differs.
        Sliced(Art::IconFrame, c, {220, 220}, Art::kIconFrameSlice, 25, Color::FromRGB(quality[k]));
        DrawCmd icon;
        icon.kind = DrawKind::Sprite;
        icon.texture = icons[k];
        icon.center = c;
        const Vec2 n = library.NativeSize(icons[k]);
        // Makes the longer side exactly 150, enlarging small icons as well, unlike the contact
        // sheet: 300 by 200 becomes 150 by 100.
        icon.size = n * (150.f / std::max(n.x, n.y));
        icon.sortKey = 26;
        list.Add(icon);
        Text(k == 0 ? "Plasma" : k == 1 ? "Rocket" : "Black Hole", c + Vec2{0, 150}, 34, Color::White(), true, 30, 0, 260);
    }
    Sliced(Art::Button, {330, 1480}, {360, 130}, Art::kButtonSlice, 30);
    Text("Change", {330, 1472}, 44, Color::White(), true, 31);
    Sliced(Art::ButtonGreen, {750, 1480}, {360, 130}, Art::kButtonSlice, 30);
    Text("Battle", {750, 1472}, 44, Color::White(), true, 31);
    Sliced(Art::ButtonPressed, {330, 1680}, {360, 130}, Art::kButtonSlice, 30);
    // This caption is 4 above the button's centre, where the blue, green and gold ones are 8
    // above, so it looks pushed in with the button.
    Text("Pressed", {330, 1676}, 44, Color::FromRGB(0xD8E8FF), true, 31);
    Sliced(Art::ButtonGold, {750, 1680}, {360, 130}, Art::kButtonSlice, 30);
    Text("500 Gold", {750, 1672}, 44, Color::FromRGB(0x4A2A00), true, 31);
    Sliced(Art::ButtonRed, {540, 1850}, {300, 100}, Art::kButtonSlice, 30);
    Text("No", {540, 1844}, 40, Color::White(), true, 31);
    const eng::Image menu = Shoot("menu" + Suffix() + ".png");
    EXPECT_GT(DistinctColours(menu), 3000u);
}

// False runs as "Default" on the graphics card and true as "Cpu". The names become part of the
// test names, as in Renderers/ArtShowcase.StagedBattleWithInterface/Cpu, so filters depend on
// them; they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Renderers, ArtShowcase, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Cpu" : "Default"; });

}  // namespace
}  // namespace Korvane
