/*
 * Assembles the player's ship from a ShipLayout and registers the templates that projectiles are
 * made from. BuildShip creates the model, the mounts and the components, hands the Player its
 * references and switches the object on last. RegisterProjectileTemplates gives RegisterProjectile
 * a name, a collider size and a dressing function per projectile, and that function runs whenever
 * the template makes an object. The sprite and trail helpers put their output on the same sorting
 * layer.
 */
#include "game/scenes/BuildGameplayShip.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/art/Art.h"
#include "game/art/ShipArt.h"
#include "game/scenes/BuildEnemies.h"
#include "game/gameplay/defense/DefenseSystem.h"
#include "game/gameplay/exp/EXPSystem.h"
#include "game/gameplay/movement/Booster.h"
#include "game/gameplay/movement/Movement.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/ShipParts.h"
#include "game/gameplay/weapons/AbilityKinds.h"

namespace Korvane {

// The side gunners mirror each other: LeftGunner_2 sits at x -0.45 turned 16 degrees,
// RightGunner_2 at 0.45 turned -16. Mounts without a third value keep the rotation of 0. The order
// of this list is also the order in which BuildShip fills ShipParts.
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

// The returned pointer is the component on the new object, not a separate allocation for the
// caller to delete.
Player* BuildShip(const ShipLayout& layout, eng::GameObject* parent) {
    // Built inactive and switched on once whole, so every component finds its neighbours.
    eng::GameObject* ship = eng::GameObject::Create("Player", parent);
    ship->SetActive(false);
    ship->transform().SetPosition(layout.MainMenuPosition);
    eng::GameObject* model = eng::GameObject::Create("Ship", ship);
    DressShipModel(model);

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
            DressBooster(mount, flame);
        }
        // Keeps the address of the mount's transform, so an entry is valid just as long as its
        // mount object exists.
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
    // The explosion is given the ship's parent instead of the ship, which keeps it out of the tree
    // that switches off with the ship.
    player->_destroyVFX = BuildExplosion("ShipExplosion", parent, 2.2f, eng::Color::FromRGB(0xFF9A40));
    ship->SetActive(true);
    return player;
}

namespace {

// Turns its object at a steady rate in game time (the black hole's swirl).
class Spin : public eng::Component {
public:
    // At 240 a full turn takes 360 / 240 = 1.5 seconds of game time.
    float degreesPerSecond = 240.f;

protected:
    void Update() override {
        // Scaling by the frame time keeps the speed independent of the frame rate: a frame of 1/60
        // second turns the object by 4 degrees.
        transform().SetLocalRotation(transform().LocalRotation() + degreesPerSecond * eng::Time::DeltaTime());
    }
};

// Returns the renderer so a caller can override the additive blend, as the rocket, the missile and
// the black hole do with Alpha.
eng::SpriteRenderer* ShotSprite(eng::GameObject* model, const char* sprite, eng::Vec2 size) {
    auto* r = model->AddComponent<eng::SpriteRenderer>(sprite);
    r->SetSize(size);
    r->SetBlend(eng::DrawBlend::Additive);
    r->SetSortingLayer(RunLayer::Shots);
    return r;
}

// A smoke or ion trail left in the world behind a flying shot.
eng::ParticleSystem* Trail(eng::GameObject* model, eng::Color a, eng::Color b, float size) {
    eng::GameObject* tail = eng::GameObject::Create("Trail", model);
    tail->transform().SetLocalPosition({0.f, -0.22f, 0.f});
    // The half turn points the emitter backwards, away from the direction of flight.
    tail->transform().SetLocalRotation(180.f);
    auto* ps = tail->AddComponent<eng::ParticleSystem>();
    ps->main.startLifetime = {0.3f, 0.5f};
    ps->main.startSpeed = {0.2f, 0.6f};
    // Sizes run from 70% of the given value up to the value itself, so the rocket's 0.16 gives
    // puffs of 0.112 to 0.16.
    ps->main.startSize = {size * 0.7f, size};
    ps->main.startColor = a;
    ps->main.randomBetweenColors = true;
    ps->main.startColorB = b;
    // In world space the puffs stay where they were emitted; in local space they would be dragged
    // along with the shot.
    ps->main.simulationSpace = eng::SimulationSpace::World;
    ps->emission.rateOverTime = 45.f;
    ps->shape.angle = 10.f;
    ps->look.sprite = Art::Puff;
    ps->look.endSize = 1.8f;
    ps->look.sortingLayer = RunLayer::Shots;
    ps->look.sortingOrder = -1;
    return ps;
}

// Kind is the ability component put on the root next to the collider, while the visuals go on the
// child "Model". Changes to the model therefore leave the collider's object alone.
template <class Kind, class Dress>
void RegisterProjectile(const std::string& name, eng::Vec2 size, Dress dress) {
    // A second registration under the same name returns here, so the first size and dress stay in
    // force.
    if (eng::Templates::Find(name)) return;
    // The factory runs long after this function has returned, so name, size and dress are captured
    // by value; references would dangle.
    eng::Templates::Register({name, [name, size, dress](eng::GameObject* parent) {
                                  eng::GameObject* root = eng::GameObject::Create(name, parent);
                                  eng::GameObject* model = eng::GameObject::Create("Model", root);
                                  auto* box = root->AddComponent<eng::BoxCollider2D>(size, true);
                                  auto* kind = root->AddComponent<Kind>();
                                  kind->_modelTransform = model;
                                  kind->_boxCollider2D = box;
                                  // Dressing comes after the component is created, because the
                                  // black hole's function writes into it.
                                  dress(model, kind);
                                  return root;
                              }});
}

}  // namespace

// The first size is the collider, the one inside the lambda is the picture, and they differ on
// purpose of the layout: plasma has a 0.12 x 0.35 collider under a 0.2 x 0.4 sprite.
void RegisterProjectileTemplates() {
    using namespace WeaponSystem;
    RegisterProjectile<AbilityPlasma>("Projectile_Plasma", {0.12f, 0.35f}, [](eng::GameObject* m, Ability*) {
        ShotSprite(m, Art::ShotPlasma, {0.2f, 0.4f});
    });
    RegisterProjectile<AbilityPlasma>("Projectile_MultiPlasma", {0.1f, 0.3f}, [](eng::GameObject* m, Ability*) {
        ShotSprite(m, Art::ShotMultiPlasma, {0.17f, 0.26f});
    });
    RegisterProjectile<AbilityRocket>("Projectile_Rocket", {0.16f, 0.45f}, [](eng::GameObject* m, Ability*) {
        ShotSprite(m, Art::ShotRocket, {0.25f, 0.5f})->SetBlend(eng::DrawBlend::Alpha);
        Trail(m, eng::Color::FromRGB(0xFFC266), eng::Color::FromRGB(0x9A9A9A, 0.7f), 0.16f);
    });
    RegisterProjectile<AbilityAstroMissile>("Projectile_AstroMissle", {0.18f, 0.4f}, [](eng::GameObject* m, Ability*) {
        ShotSprite(m, Art::ShotAstroMissile, {0.24f, 0.48f})->SetBlend(eng::DrawBlend::Alpha);
        Trail(m, eng::Color::FromRGB(0xC58CFF), eng::Color::FromRGB(0x6A5CFF), 0.12f);
    });
    RegisterProjectile<AbilityBlackHole>("Projectile_BlackHole", {0.9f, 0.9f}, [](eng::GameObject* m, Ability* a) {
        // The swirl has its own child so that Spin does not turn the particle system, which sits
        // on the model.
        eng::GameObject* swirl = eng::GameObject::Create("Swirl", m);
        ShotSprite(swirl, Art::ShotBlackHole, {1.3f, 1.3f})->SetBlend(eng::DrawBlend::Alpha);
        swirl->AddComponent<Spin>();
        // Matter spiralling in; the hole closes when these have played for their lifetime.
        auto* ps = m->AddComponent<eng::ParticleSystem>();
        // Emission lasts 4 seconds and a particle lives 3, so the last ones fade about 7 seconds
        // after the start.
        ps->main.duration = 4.f;
        ps->main.loop = false;
        // Nothing is emitted until other code starts the system.
        ps->main.playOnAwake = false;
        ps->main.startLifetime = eng::MinMax(3.f);
        // Negative speeds send particles from the circle's edge towards its centre.
        ps->main.startSpeed = {-0.9f, -0.5f};
        ps->main.startSize = {0.08f, 0.16f};
        ps->main.startColor = eng::Color::FromRGB(0xB06CFF);
        ps->main.randomBetweenColors = true;
        ps->main.startColorB = eng::Color::FromRGB(0x5AD1FF);
        ps->emission.rateOverTime = 40.f;
        ps->shape.shape = eng::ParticleShape::Circle;
        ps->shape.radius = 0.9f;
        ps->look.sprite = Art::Spark;
        ps->look.endSize = 0.1f;
        ps->look.sortingLayer = RunLayer::Shots;
        // The cast is valid because this function is registered with AbilityBlackHole as Kind;
        // used with another Kind it would be undefined behaviour.
        static_cast<AbilityBlackHole*>(a)->_particleSystem.push_back(ps);
    });
    RegisterProjectile<AbilityLaser>("Projectile_Laser", {0.1f, 0.9f}, [](eng::GameObject* m, Ability*) {
        ShotSprite(m, Art::ShotLaser, {0.16f, 1.f});
        eng::GameObject* flare = eng::GameObject::Create("Flare", m);
        // The beam sprite is 1.0 tall and centred, so its lower end is at -0.5 and the flare sits
        // just inside it.
        flare->transform().SetLocalPosition({0.f, -0.45f, 0.f});
        ShotSprite(flare, Art::ShotLaserFlare, {0.3f, 0.3f});
    });
}

}  // namespace Korvane
