#include "game/scenes/BuildGameplayShip.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/defense/DefenseSystem.h"
#include "game/gameplay/exp/EXPSystem.h"
#include "game/gameplay/movement/Booster.h"
#include "game/gameplay/movement/Movement.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/ShipParts.h"
#include "game/gameplay/weapons/AbilityKinds.h"

namespace Korvane {

ShipLayout ShipLayout::Default() {
    ShipLayout l;
    l.Mounts = {
        {RequirePart::Booster, {0.f, -0.45f}},
        {RequirePart::FrontGunner_1, {0.f, 0.5f}},
        {RequirePart::FrontGunner_2, {0.f, 0.55f}},
        {RequirePart::FrontGunner_3, {0.f, 0.6f}},
        {RequirePart::LeftGunner_1, {-0.3f, 0.2f}, 8.f},
        {RequirePart::LeftGunner_2, {-0.45f, 0.05f}, 16.f},
        {RequirePart::RightGunner_1, {0.3f, 0.2f}, -8.f},
        {RequirePart::RightGunner_2, {0.45f, 0.05f}, -16.f},
        {RequirePart::UnderGunner, {0.f, -0.2f}},
        {RequirePart::FrontGunner_Left_1, {-0.15f, 0.45f}},
        {RequirePart::FrontGunner_Left_2, {-0.25f, 0.4f}},
        {RequirePart::FrontGunner_Right_1, {0.15f, 0.45f}},
        {RequirePart::FrontGunner_Right_2, {0.25f, 0.4f}},
    };
    return l;
}

Player* BuildShip(const ShipLayout& layout, eng::GameObject* parent) {
    // Built inactive and switched on once whole, so every component finds its neighbours.
    eng::GameObject* ship = eng::GameObject::Create("Player", parent);
    ship->SetActive(false);
    ship->transform().SetPosition(layout.MainMenuPosition);
    eng::GameObject* model = eng::GameObject::Create("Ship", ship);

    auto* parts = ship->AddComponent<ShipParts>();
    for (const ShipMount& m : layout.Mounts) {
        eng::GameObject* mount = eng::GameObject::Create(std::string(ToString(m.Part)), ship);
        mount->transform().SetLocalPosition(eng::Vec3(m.LocalPosition));
        mount->transform().SetLocalRotation(m.LocalRotation);
        if (m.Part == RequirePart::Booster) {
            eng::GameObject* flame = eng::GameObject::Create("Flame", mount);
            auto* booster = mount->AddComponent<MovementSystem::Booster>();
            booster->_particleSystem = flame;
            booster->ControlBooster(0.15f);
        }
        parts->Parts.push_back({m.Part, &mount->transform()});
    }

    ship->AddComponent<eng::Rigidbody2D>();
    ship->AddComponent<eng::BoxCollider2D>(layout.ColliderSize, false);
    ship->AddComponent<Defense::DefenseSystem>();
    ship->AddComponent<EXP::EXPSystem>();
    auto* movement = ship->AddComponent<MovementSystem::Movement>();
    movement->_moveSpeed = layout.MoveSpeed;
    movement->_shipOffset = layout.FingerOffset;
    auto* player = ship->AddComponent<Player>();
    player->Ship = &model->transform();
    player->MovementSystem = movement;
    player->_mainMenuPosition = layout.MainMenuPosition;
    player->_playPosition = layout.PlayPosition;
    ship->SetActive(true);
    return player;
}

namespace {

template <class Kind>
void RegisterProjectile(const std::string& name, eng::Vec2 size) {
    if (eng::Templates::Find(name)) return;
    eng::Templates::Register({name, [name, size](eng::GameObject* parent) {
                                  eng::GameObject* root = eng::GameObject::Create(name, parent);
                                  eng::GameObject* model = eng::GameObject::Create("Model", root);
                                  auto* box = root->AddComponent<eng::BoxCollider2D>(size, true);
                                  auto* kind = root->AddComponent<Kind>();
                                  kind->_modelTransform = model;
                                  kind->_boxCollider2D = box;
                                  return root;
                              }});
}

}  // namespace

void RegisterProjectileTemplates() {
    RegisterProjectile<WeaponSystem::AbilityPlasma>("Projectile_Plasma", {0.12f, 0.35f});
    RegisterProjectile<WeaponSystem::AbilityPlasma>("Projectile_MultiPlasma", {0.1f, 0.3f});
    RegisterProjectile<WeaponSystem::AbilityRocket>("Projectile_Rocket", {0.16f, 0.45f});
    RegisterProjectile<WeaponSystem::AbilityAstroMissile>("Projectile_AstroMissle", {0.18f, 0.4f});
    RegisterProjectile<WeaponSystem::AbilityBlackHole>("Projectile_BlackHole", {0.9f, 0.9f});
    RegisterProjectile<WeaponSystem::AbilityLaser>("Projectile_Laser", {0.1f, 0.9f});
}

}  // namespace Korvane
