// The player's ship: its hull and booster flame, and how the ship and its booster are
// dressed with them in the run.
#include "game/art/ShipArt.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/Painting.h"
#include "game/art/ShotArt.h"

namespace Korvane::Art::Painting {

// Works in fixed coordinates for a 192 x 192 image with the nose up, painting from back to front:
// wings, pods, fuselage, details, lights. Later shapes cover the inner edges of earlier ones, so
// the order matters.
void PaintPlayerShip(Image& img) {
    const float cx = 96.f;
    // Swept wings under the body.
    const std::vector<Vec2> wingR = {{104, 78}, {170, 136}, {176, 156}, {160, 160}, {112, 146}};
    std::vector<Vec2> wingL;
    // Reflects the right wing about the centre line: x = 170 becomes 192 - 170 = 22.
    for (Vec2 p : wingR) wingL.push_back({2 * cx - p.x, p.y});
    for (const std::vector<Vec2>& w : {wingR, wingL}) Plate(img, w, C(0x5FE3FF), C(0x1466B8), C(0x0B3A73));
    // Wing stripes and tip lights.
    Line(img, {118, 112}, {164, 146}, 4, C(0xE8FBFF, 0.9f));
    Line(img, {74, 112}, {28, 146}, 4, C(0xE8FBFF, 0.9f));
    // Side pods.
    for (float s : {-1.f, 1.f}) {
        // The sign s mirrors the pod: its outer edge reaches x = 134 on the right and x = 58 on
        // the left.
        const std::vector<Vec2> pod = {{cx + s * 28, 96}, {cx + s * 36, 104}, {cx + s * 38, 164}, {cx + s * 24, 168}, {cx + s * 20, 110}};
        Plate(img, pod, C(0xDDE8F4), C(0x6E86A6), C(0x2E4466));
    }
    // Fuselage.
    const Vec2 half[] = {{cx, 8}, {106, 34}, {113, 76}, {117, 124}, {112, 160}, {104, 176}, {cx, 178}};
    // The half outline starts and ends on the centre line, so its mirrored copy closes the hull
    // without a gap.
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
    // Green on the right wing tip and red on the left, as with aircraft navigation lights. The two
    // x positions add up to 192, so a moved wing tip needs both changed.
    Light(img, {174, 154}, 3, C(0x5CFF9A));
    Light(img, {18, 154}, 3, C(0xFF5C6A));
    // Comes last so that the glow surrounds the whole ship. The nose starts at y = 8, which leaves
    // space for its 6 pixels.
    eng::OuterGlow(img, 6, C(0x35C8FF, 0.55f), 1.4f);
}

// Paints a flame that fills the given image, wide at the top and narrowing downwards. The missile
// painters also use it for their trails, on a smaller image of their own.
void PaintFlame(Image& img, Color core, Color mid, Color outer) {
    const float w = float(img.Width()), h = float(img.Height());
    eng::Shade(img, [&](Vec2 p) {
        const float v = p.y / h;                                   // 0 at the nozzle
        // The half width shrinks from 0.46 of the image width at the nozzle to 0.04 at the tip.
        // The added 0.04 also keeps the division below from reaching zero.
        const float halfW = (0.42f * std::pow(1.f - v, 0.7f) + 0.04f) * w;
        const float u = std::fabs(p.x - w * 0.5f) / halfW;
        // Must come before the powers below: past the edge 1 - u * u is negative, and a fractional
        // power of that is not a number.
        if (u >= 1.f) return Color::Clear();
        const float body = std::pow(1.f - u * u, 1.2f) * std::pow(1.f - v, 1.1f);
        // The white-hot part is smaller than the body: it ends at 0.625 of the half width and at
        // about 0.71 of the length. The clamps keep negative values out of the powers.
        const float hot = std::pow(std::max(0.f, 1.f - u * 1.6f), 1.6f) * std::pow(std::max(0.f, 1.f - v * 1.4f), 1.6f);
        // Callers pass the outer colour with zero alpha. That has no effect on the result, since
        // alpha is set from the body value below and the outer colour supplies just its hue.
        Color c = Lerp(outer.WithAlpha(1.f), mid, std::min(1.f, body * 2.2f));
        c = Lerp(c, core, std::min(1.f, hot * 1.6f));
        c.a = std::min(1.f, body * 1.8f);
        return c;
    }, BlendMode::Additive);
}

void AddShipArt(std::vector<Entry>& entries) {
    entries.insert(entries.end(), {
        {PlayerShip, 192, 192, PaintPlayerShip},
        {PlayerFlame, 64, 128, [](Image& i) { PaintFlame(i, C(0xFFFFFF), C(0x5AD8FF), C(0x1A4AD0, 0.f)); }},
    });
}

}  // namespace Korvane::Art::Painting

namespace Korvane {

// Adds the hull sprite to the given model object, which must exist. Its layer is one above the
// flame's, so the hull hides the root of the flame.
void DressShipModel(eng::GameObject* model) {
    auto* hull = model->AddComponent<eng::SpriteRenderer>(Art::PlayerShip);
    hull->SetSize({1.15f, 1.15f});
    hull->SetSortingLayer(RunLayer::Ship);
}

void DressBooster(eng::GameObject* mount, eng::GameObject* flame) {
    // The flame hangs from the nozzle: a sprite whose top edge sits on the flame object,
    // so the booster's vertical scale stretches it downwards.
    eng::GameObject* sprite = eng::GameObject::Create("FlameSprite", flame);
    // Half the sprite's height of 2, so its top stays at the flame object's origin. At a vertical
    // scale of 1.5 the top remains at 0 and the bottom moves from -2 to -3. Change this offset
    // together with the height.
    sprite->transform().SetLocalPosition({0.f, -1.f, 0.f});
    auto* fire = sprite->AddComponent<eng::SpriteRenderer>(Art::PlayerFlame);
    fire->SetSize({3.2f, 2.f});
    fire->SetBlend(eng::DrawBlend::Additive);
    fire->SetSortingLayer(RunLayer::ShipFlame);

    // Exhaust sparks left behind in the world as the ship moves.
    eng::GameObject* exhaust = eng::GameObject::Create("Exhaust", mount);
    // Half a turn against the mount, so that the sparks leave the opposite way. The emitter hangs
    // on the mount and not on the flame, so stretching the flame doesn't distort it.
    exhaust->transform().SetLocalRotation(180.f);
    auto* ps = exhaust->AddComponent<eng::ParticleSystem>();
    ps->main.duration = 1.f;
    ps->main.loop = true;
    ps->main.startLifetime = {0.25f, 0.45f};
    ps->main.startSpeed = {1.5f, 2.5f};
    ps->main.startSize = {0.12f, 0.22f};
    ps->main.startColor = eng::Color::FromRGB(0xFFB347);
    ps->main.randomBetweenColors = true;
    ps->main.startColorB = eng::Color::FromRGB(0x66E0FF);
    // Sparks already emitted keep their place in the world; in local space they would move and
    // turn with the ship.
    ps->main.simulationSpace = eng::SimulationSpace::World;
    // At 28 sparks a second, living 0.25 to 0.45 seconds, about ten are alive at a time.
    ps->emission.rateOverTime = 28.f;
    ps->shape.angle = 12.f;
    ps->shape.radius = 0.06f;
    // The puff is painted white, so the orange and cyan start colours show unaltered.
    ps->look.sprite = Art::Puff;
    ps->look.endSize = 0.2f;
    ps->look.sortingLayer = RunLayer::ShipFlame;
}

}  // namespace Korvane
