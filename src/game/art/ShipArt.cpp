#include "game/art/ShipArt.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/Art.h"

namespace Korvane {

void DressShipModel(eng::GameObject* model) {
    auto* hull = model->AddComponent<eng::SpriteRenderer>(Art::PlayerShip);
    hull->SetSize({1.15f, 1.15f});
    hull->SetSortingLayer(RunLayer::Ship);
}

void DressBooster(eng::GameObject* mount, eng::GameObject* flame) {
    // The flame hangs from the nozzle: a sprite whose top edge sits on the flame object,
    // so the booster's vertical scale stretches it downwards.
    eng::GameObject* sprite = eng::GameObject::Create("FlameSprite", flame);
    sprite->transform().SetLocalPosition({0.f, -1.f, 0.f});
    auto* fire = sprite->AddComponent<eng::SpriteRenderer>(Art::PlayerFlame);
    fire->SetSize({3.2f, 2.f});
    fire->SetBlend(eng::DrawBlend::Additive);
    fire->SetSortingLayer(RunLayer::ShipFlame);

    // Exhaust sparks left behind in the world as the ship moves.
    eng::GameObject* exhaust = eng::GameObject::Create("Exhaust", mount);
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
    ps->main.simulationSpace = eng::SimulationSpace::World;
    ps->emission.rateOverTime = 28.f;
    ps->shape.angle = 12.f;
    ps->shape.radius = 0.06f;
    ps->look.sprite = Art::Puff;
    ps->look.endSize = 0.2f;
    ps->look.sortingLayer = RunLayer::ShipFlame;
}

}  // namespace Korvane
