/*
 * Builds a repeatable crowded picture as a draw list and renders it with the software canvas.
 * Constructing it paints the sprites once and hands their pixels to the canvas, so that cost stays
 * out of later frames. Build then refills the list for a given object count, and Draw renders
 * whatever the list holds as often as wanted. Build has to come before the first Draw, or there is
 * nothing in the list to show.
 */
#pragma once
// The busy frame's picture for the CPU canvas benchmarks: the game's own sprites, placed
// as a crowded moment of a run places them, in one draw list.
#include <string>

#include "engine/platform/Random.h"
#include "engine/render/DrawList.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/SpriteLibrary.h"
#include "game/art/Art.h"

namespace BenchPicture {

using namespace Korvane;


constexpr float kPixelsPerUnit = 192.f;  // ten world units fill the 1920 pixels

struct BusyPicture {
    eng::SpriteLibrary library;
    eng::SoftwareCanvas canvas{1080, 1920};
    eng::DrawList list;
    eng::Image label{220, 44};

    BusyPicture() {
        Art::RegisterGameArt(library);
        library.GenerateAll();
        for (const std::string& name : library.Names()) canvas.AddSprite(name, *library.Pixels(name));
        // Stands in for rendered text: one pixel in five along a row is a hole. At (0, 0) the sum
        // is 0, so alpha is 0; at (1, 0) it is 7 % 5 = 2, so alpha is 255.
        for (int y = 0; y < label.Height(); ++y)
            for (int x = 0; x < label.Width(); ++x) label.At(x, y) = {255, 255, 255, uint8_t((x * 7 + y * 13) % 5 ? 255 : 0)};
    }

    // The centre is in pixels but the size is in world units. The result refers to the command
    // held in the list, so callers finish changing it before they add another.
    eng::DrawCmd& Sprite(const char* name, eng::Vec2 center, eng::Vec2 sizeUnits, int order,
                         eng::DrawBlend blend = eng::DrawBlend::Alpha, eng::Color tint = eng::Color::White()) {
        eng::DrawCmd d;
        d.texture = name;
        d.center = center;
        d.size = sizeUnits * kPixelsPerUnit;
        d.sortKey = order;
        d.blend = blend;
        d.color = tint;
        return list.Add(d);
    }

    // The busy mix: per 18 objects, 5 enemies, 10 pickups and 3 projectiles.
    void Build(int objects) {
        list.Clear();
        // The same seed on each call gives the same positions for the same object count, which
        // keeps repeated runs comparable.
        eng::Random::InitState(7);
        auto range = [](float a, float b) { return eng::Random::Range(a, b); };
        // 5.7 by 10.2 units come to about 1094 by 1958 pixels, a little more than the canvas, so
        // no edge shows.
        Sprite(Art::BackgroundSpace, {540, 960}, {5.7f, 10.2f}, -100);
        Sprite(Art::StarsFar, {540, 960}, {5.7f, 10.2f}, -99, eng::DrawBlend::Additive);
        Sprite(Art::StarsNear, {540, 700}, {5.7f, 10.2f}, -98, eng::DrawBlend::Additive);
        Sprite(Art::Nebula, {300, 500}, {4.f, 4.f}, -97, eng::DrawBlend::Additive, eng::Color(0.6f, 0.5f, 1.f, 0.5f));
        // Pickups take what the integer divisions leave, so the three always add up to the total:
        // 900 gives 250, 150 and 500, while 100 gives 27, 16 and 57.
        const int enemies = objects * 5 / 18, projectiles = objects * 3 / 18, pickups = objects - enemies - projectiles;
        const char* kinds[] = {Art::Fighter, Art::Fighter, Art::Bomber, Art::HeavyFighter, Art::Asteroid};
        const float sizes[] = {0.66f, 0.66f, 0.95f, 1.0f, 0.8f};
        for (int i = 0; i < enemies; ++i) {
            const int k = i % 5;
            // Braces evaluate x before y, so the order of the random draws is fixed; parentheses
            // would leave it to the compiler.
            const eng::Vec2 at{range(40.f, 1040.f), range(40.f, 900.f)};  // the top half
            eng::DrawCmd& hull = Sprite(kinds[k], at, {sizes[k], sizes[k]}, 10);
            if (k == 4) hull.rotationDeg = float(i * 37 % 360);  // rocks turn
            if (k != 4) {
                eng::DrawCmd& flame = Sprite(Art::EnemyFlame, {at.x, at.y - 0.36f * kPixelsPerUnit}, {0.13f, 0.26f}, 9,
                                             eng::DrawBlend::Additive, eng::Color::FromRGB(0xFF9A3C));
                flame.flip = 2;
            }
            Sprite(Art::BarBack, {at.x, at.y - 0.5f * kPixelsPerUnit}, {0.5f, 0.064f}, 20, eng::DrawBlend::Alpha,
                   eng::Color(1, 1, 1, 0.7f));
            // The fill is narrower than its back and moved left by half the difference, so both
            // start 0.25 units left of the centre and the bar reads four fifths full.
            Sprite(Art::BarFill, {at.x - 0.05f * kPixelsPerUnit, at.y - 0.5f * kPixelsPerUnit}, {0.4f, 0.04f}, 21,
                   eng::DrawBlend::Alpha, eng::Color::FromRGB(0xFF4040));
        }
        const char* items[] = {Art::ItemExperience, Art::ItemGold, Art::ItemExperience, Art::ItemHealth, Art::ItemPearl};
        for (int i = 0; i < pickups; ++i)
            Sprite(items[i % 5], {range(30.f, 1050.f), range(200.f, 1900.f)}, {0.38f, 0.38f}, 5);
        for (int i = 0; i < projectiles; ++i)
            Sprite(Art::ShotPlasma, {range(60.f, 1020.f), range(100.f, 1700.f)}, {0.2f, 0.4f}, 30, eng::DrawBlend::Additive);
        Sprite(Art::PlayerShip, {540, 1560}, {1.f, 1.f}, 40);
        Sprite(Art::PlayerFlame, {540, 1680}, {0.3f, 0.5f}, 39, eng::DrawBlend::Additive);
        // The in-run display: two bars, a panel and a few labels.
        for (int i = 0; i < 2; ++i) {
            eng::DrawCmd bar;
            bar.texture = Art::BarBack;
            bar.center = {540, 60.f + 50.f * float(i)};
            bar.size = {900, 36};
            bar.slice = 12;
            bar.sortKey = 100;
            list.Add(bar);
        }
        eng::DrawCmd panel;
        panel.texture = Art::Panel;
        panel.center = {540, 1850};
        panel.size = {1040, 120};
        panel.slice = 24;
        panel.sortKey = 100;
        list.Add(panel);
        for (int i = 0; i < 6; ++i) {
            eng::DrawCmd t;
            t.kind = eng::DrawKind::Text;
            t.text = "label";
            // Four labels go in the row at y = 150 and the last two at y = 1850.
            t.center = {180.f + 180.f * float(i % 4), 150.f + 1700.f * float(i / 4)};
            t.size = {220, 44};
            t.sortKey = 101;
            t.color = eng::Color::FromRGB(0xFFD040);
            list.Add(t);
        }
    }

    void Draw() {
        // Each text command gets the same ready-made image, so making glyphs is no part of the
        // measured time.
        canvas.Render(list, [this](const eng::DrawCmd&) { return &label; });
    }
};

}  // namespace BenchPicture
