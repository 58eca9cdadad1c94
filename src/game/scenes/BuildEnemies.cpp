/*
 * Turns the enemy data into templates that build each enemy, formation and shot when asked, and
 * sets up the spawner and the backdrop. BuildEnemies loads the data and parks it in an EnemyAssets
 * component; AttachEnemyTemplates then gives the definitions their build functions, which lead to
 * BuildKind and MakeEnemy for single ships or to BuildFormation for groups. These functions keep
 * plain pointers and references into that component, so it must be filled before they are attached
 * and must outlive them. Shots go another way: they are registered by name, and enemies ask for
 * them by that name.
 */
#include "game/scenes/BuildEnemies.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/Art.h"
#include "game/core/data/DataLoader.h"
#include "game/gameplay/defense/DefenseSystem.h"
#include "game/gameplay/enemies/EnemyAsteroid.h"
#include "game/gameplay/enemies/EnemyBomber.h"
#include "game/gameplay/enemies/EnemyBoss.h"
#include "game/gameplay/enemies/EnemyCruiser02.h"
#include "game/gameplay/enemies/EnemyDatabase.h"
#include "game/gameplay/enemies/EnemyFighter3.h"
#include "game/gameplay/enemies/EnemyHeavyFighter.h"
#include "game/gameplay/enemies/EnemyList.h"
#include "game/gameplay/enemies/EnemyMissile.h"
#include "game/gameplay/enemies/EnemyPlasma.h"
#include "game/gameplay/environment/Flipbook.h"
#include "game/gameplay/environment/MovableEnvironment.h"
#include "game/gameplay/spawn/EnemyManager.h"
#include "game/gameplay/spawn/GroupController.h"
#include "game/gameplay/spawn/SpawnList.h"
#include "game/scenes/GamePlayScene.h"

namespace Korvane {

using EnemyGroup::EnemyName;

namespace {

// Where things draw, back to front: a sorting layer and an order within it. The ship's
// own layers (pickups 12, its shots 15, the ship 20) sit between the enemies and their
// shots, so that what can hurt the ship always shows on top.
struct Layer {
    int layer, order;
    // Shifts the order inside the same sorting layer and leaves the layer alone: kOrderShot + 5 is
    // {22, 5}, still below the explosions on layer 24.
    Layer operator+(int more) const { return {layer, order + more}; }
};
constexpr Layer kOrderBackground{0, -100};
constexpr Layer kOrderScenery{0, -80};
constexpr Layer kOrderMarker{5, 0};
// Shares the enemies' layer but sits one order lower, so the flames draw behind the hull.
constexpr Layer kOrderBooster{10, -1};
constexpr Layer kOrderEnemy{10, 0};
constexpr Layer kOrderShot{22, 0};
constexpr Layer kOrderExplosion{24, 0};
constexpr Layer kOrderBar{25, 0};

// One kind's look: picture, size, collider, flames, bar and explosion.
struct Look {
    const char* Sprite;
    float Size;           // world units
    // Set apart from Size, so what can be hit need not match the picture: the bomber is drawn 0.95
    // square but collides as 0.8 by 0.55.
    eng::Vec2 Collider;   // world units
    int Flames;           // booster flames above the hull (enemies fly down)
    float FlameSpacing;
    // Distance from the picture's centre to its tail; MakeEnemy negates it, because the tail lies
    // down the picture's own axis.
    float FlameY;
    float FlameSize;
    float BarY;
    float BarWidth;
    eng::Color Tint;      // glow and explosion colour
    // Side of the flash, and also the scale of the embers' speed, size and spread in Sparks.
    float ExplosionSize;
};

// The values follow the field order of Look, so a field added in the middle shifts every row here.
// A name without its own case gets the fighter's look with a white tint.
Look LookOf(EnemyName name) {
    switch (name) {
        case EnemyName::Asteroid:
            return {Art::Asteroid, 0.8f, {0.62f, 0.62f}, 0, 0.f, 0.f, 0.f, 0.55f, 0.6f, eng::Color::FromRGB(0xC08A5A), 1.0f};
        case EnemyName::ShipBomber:
            return {Art::Bomber, 0.95f, {0.8f, 0.55f}, 2, 0.36f, 0.45f, 0.3f, 0.6f, 0.7f, eng::Color::FromRGB(0xFF9A3C), 1.2f};
        case EnemyName::ShipHeavyFighter:
            return {Art::HeavyFighter, 1.0f, {0.8f, 0.8f}, 2, 0.3f, 0.5f, 0.32f, 0.65f, 0.8f, eng::Color::FromRGB(0xE040C8), 1.3f};
        case EnemyName::ShipFighter3:
            return {Art::Fighter, 0.66f, {0.45f, 0.5f}, 1, 0.f, 0.36f, 0.26f, 0.48f, 0.5f, eng::Color::FromRGB(0xFF4040), 0.9f};
        case EnemyName::ShipCruiser02:
            return {Art::Cruiser, 2.3f, {1.5f, 1.9f}, 3, 0.5f, 1.05f, 0.45f, 1.35f, 1.8f, eng::Color::FromRGB(0xFFC040), 2.6f};
        case EnemyName::ShipBoss:
            return {Art::Boss, 2.9f, {2.2f, 2.0f}, 2, 0.9f, 1.25f, 0.6f, 1.65f, 2.4f, eng::Color::FromRGB(0xFF2050), 3.4f};
        default:
            return {Art::Fighter, 0.66f, {0.45f, 0.5f}, 1, 0.f, 0.36f, 0.26f, 0.48f, 0.5f, eng::Color::White(), 1.f};
    }
}

eng::SpriteRenderer* Sprite(eng::GameObject* on, const char* sprite, eng::Vec2 size, Layer order,
                           eng::Color color = eng::Color::White(), eng::DrawBlend blend = eng::DrawBlend::Alpha) {
    auto* r = on->AddComponent<eng::SpriteRenderer>(sprite);
    r->SetSize(size);
    r->SetSortingLayer(order.layer);
    r->SetSortingOrder(order.order);
    r->SetColor(color);
    r->SetBlend(blend);
    return r;
}

// The position and the rotation in degrees are relative to the parent, so a child of a turned
// object starts out turned with it.
eng::GameObject* Child(const char* name, eng::GameObject* parent, eng::Vec3 local = {}, float rotation = 0.f) {
    eng::GameObject* child = eng::GameObject::Create(name, parent);
    child->transform().SetLocalPosition(local);
    child->transform().SetLocalRotation(rotation);
    return child;
}

eng::ParticleSystem* Sparks(eng::GameObject* on, eng::Color tint, float scale, int burst) {
    auto* particles = on->AddComponent<eng::ParticleSystem>();
    particles->main.duration = 0.7f;
    particles->main.loop = false;
    particles->main.startLifetime = {0.5f, 0.8f};
    particles->main.startSpeed = {0.6f * scale, 2.6f * scale};
    particles->main.startSize = {0.25f * scale, 0.55f * scale};
    particles->main.startColor = tint;
    particles->main.simulationSpace = eng::SimulationSpace::World;
    particles->main.playOnAwake = true;
    particles->main.maxParticles = 64;
    particles->emission.rateOverTime = 0.f;
    particles->emission.bursts = {{0.f, burst, 1, 0.1f}};
    particles->shape.shape = eng::ParticleShape::Circle;
    particles->shape.radius = 0.15f * scale;
    particles->look.sprite = Art::Puff;
    particles->look.endSize = 1.6f;
    particles->look.sortingLayer = kOrderExplosion.layer;
    particles->look.sortingOrder = kOrderExplosion.order;
    return particles;
}

// An explosion: the flipbook flash and a burst of embers, played when activated.
eng::GameObject* Explosion(const char* name, eng::GameObject* parent, float size, eng::Color tint) {
    eng::GameObject* fx = Child(name, parent);
    // One order above the embers, so the flash covers them.
    Sprite(fx, Art::ExplosionFrames[0], eng::Vec2{size, size}, kOrderExplosion + 1,
                                          eng::Color::White(), eng::DrawBlend::Additive);
    auto* book = fx->AddComponent<Flipbook>();
    book->Frames.assign(Art::ExplosionFrames.begin(), Art::ExplosionFrames.end());
    book->Duration = 0.6f;
    Sparks(fx, tint, size, 18);
    // Switched off only after the parts are in place; whoever holds the effect shows it by
    // activating it.
    fx->SetActive(false);
    return fx;
}

}  // namespace

// Opens the file-local Explosion to other source files, so that they get the same effect as the
// enemies.
eng::GameObject* BuildExplosion(const char* name, eng::GameObject* parent, float size, eng::Color tint) {
    return Explosion(name, parent, size, tint);
}

namespace {

// The health (and shield) bar over an enemy, fed by its DefenseSystem.
void Bars(eng::GameObject* root, Defense::DefenseSystem* defense, const Look& look, eng::Transform*& canvas) {
    // Hands back the transform of the bar's root through canvas, so the enemy can move or turn the
    // bar apart from its model. The two closures made here become the DefenseSystem's only link to
    // the fill sprites.
    eng::GameObject* bars = Child("Canvas", root, {0.f, look.BarY, 0.f});
    canvas = &bars->transform();
    const float w = look.BarWidth, h = 0.07f;
    Sprite(bars, Art::BarBack, eng::Vec2{w, h * 1.6f}, kOrderBar, eng::Color(1, 1, 1, 0.7f));
    auto make = [&](const char* name, float y, eng::Color c) {
        eng::GameObject* fill = Child(name, bars, {0.f, y, 0.f});
        auto* r = Sprite(fill, Art::BarFill, eng::Vec2{w, h}, kOrderBar + 1, c);
        eng::Ref<eng::GameObject> ref(fill);
        // Captures copies, because the closure is stored in the DefenseSystem and outlives this
        // call. The raw renderer pointer is good only while the fill object exists, hence the
        // check of ref before anything else.
        return [ref, r, w, h, y](float v) {
            if (!ref) return;
            v = eng::Clamp01(v);
            // An empty bar draws nothing (a zero size would mean the sprite's own size).
            r->SetVisible(v > 0.f);
            if (v > 0.f) r->SetSize({w * v, h});
            // A sprite grows from its centre, so it is shifted to hold the left end still. With w
            // = 0.7 and v = 0.5 the fill is 0.35 wide and centred at -0.175, covering -0.35 to 0.
            ref->transform().SetLocalPosition({-w * 0.5f + w * v * 0.5f, y, 0.f});
        };
    };
    defense->Display.healthSlider = make("Health", 0.f, eng::Color::FromRGB(0x4CFF6A));
    // Sits right on top of the back plate: the plate ends at 0.056 above the centre, and this
    // fill, centred at 0.091 and 0.07 high, begins there.
    defense->Display.shieldSlider = make("Shield", h * 1.3f, eng::Color::FromRGB(0x40C8FF));
}

// Builds the parts shared by all kinds and wires them into the Kind component, which is returned
// so that BuildKind can add what only one kind has. Kind must have all the fields assigned here.
// The definition and the list are stored as plain pointers and must outlive the enemy. A null
// tuning leaves the way points, plasma timing and gunners as the component made them.
template <class Kind>
Kind* MakeEnemy(EnemyGroup::EnemySO* definition, EnemyGroup::EnemyList* list, const EnemyTemplateData::Kind* tuning) {
    const Look look = LookOf(definition->EnemyName);
    eng::GameObject* root = eng::GameObject::Create(std::string(ToString(definition->EnemyName)));
    auto* body = root->AddComponent<eng::Rigidbody2D>();
    auto* collider = root->AddComponent<eng::BoxCollider2D>(look.Collider, false);
    auto* defense = root->AddComponent<Defense::DefenseSystem>();
    root->AddComponent<eng::AudioSource>(eng::AudioClips::Find("SFX_Destroy"));
    auto* enemy = root->AddComponent<Kind>();
    enemy->_enemySO = definition;
    enemy->_enemyList = list;
    enemy->_rigidBody = body;
    enemy->_boxCollider = collider;
    // The shot is looked up by name each time one is made, not now. The enemy thus needs no
    // pointer to the shot template, but the name must be registered before the first shot.
    enemy->_enemyPlasma = eng::Template{kEnemyPlasmaTemplate, [](eng::GameObject* p) {
                                            return eng::Templates::Instantiate(kEnemyPlasmaTemplate, p);
                                        }};
    enemy->_enemyMissile = eng::Template{kEnemyMissileTemplate, [](eng::GameObject* p) {
                                             return eng::Templates::Instantiate(kEnemyMissileTemplate, p);
                                         }};

    // The model: pictures point up their own axis, so a kind that flies down has its
    // picture turned half a turn. The fighter turns its model's right-hand axis at the
    // ship: its picture lies along that axis, and the model starts turned to face down.
    const bool aims = definition->EnemyName == EnemyName::ShipFighter3;
    eng::GameObject* model = Child("Ship", root, {}, aims ? -90.f : 0.f);
    enemy->Ship = &model->transform();
    // Both paths end up facing down: the fighter turns -90 twice, the others turn 0 and then 180.
    // Changing one of the two angles alone would tip the picture away from the direction the model
    // faces.
    eng::GameObject* picture = Child("Sprite", model, {}, aims ? -90.f : 180.f);
    enemy->_spriteRenderer =
        Sprite(picture, look.Sprite, eng::Vec2{look.Size, look.Size}, kOrderEnemy);

    // A kind without flames, such as the asteroid, skips this block and its _boosters is not set
    // here.
    if (look.Flames > 0) {
        // The flames hang from the tail of the picture and turn with it.
        eng::GameObject* boosters = Child("Boosters", picture);
        for (int i = 0; i < look.Flames; ++i) {
            // Spreads the flames evenly about the middle: three at spacing 0.5 stand at -0.5, 0
            // and 0.5, two at 0.36 stand at -0.18 and 0.18, and a single one stands at 0.
            const float x = (float(i) - float(look.Flames - 1) * 0.5f) * look.FlameSpacing;
            // Pushed past the tail by 0.4 of its length, so the inner end still overlaps the hull.
            // For the bomber that is -0.45 - 0.12 = -0.57, which the turned picture shows above
            // the ship.
            eng::GameObject* flame = Child("Flame", boosters, {x, -look.FlameY - look.FlameSize * 0.4f, 0.f});
            Sprite(flame, Art::EnemyFlame, eng::Vec2{look.FlameSize * 0.5f, look.FlameSize}, kOrderBooster, look.Tint,
                   eng::DrawBlend::Additive);
        }
        enemy->_boosters = boosters;
    }
    Bars(root, defense, look, enemy->_canvasTransform);
    enemy->_destroyVFX = Explosion("DestroyVFX", root, look.ExplosionSize, look.Tint);

    if (tuning) {
        enemy->_wayPoints = tuning->WayPoints;
        enemy->_randomWayPoint = tuning->RandomWayPoint;
        enemy->_plasmaAttackFireTime = tuning->PlasmaAttackFireTime;
        enemy->_plasmaAttackCount = tuning->PlasmaAttackCount;
        int n = 0;
        // The third number is the muzzle's rotation, not a depth, so it goes to the angle and the
        // position gets z = 0.
        for (const eng::Vec3& g : tuning->Gunners) {
            eng::GameObject* gunner = Child(("Gunner_" + std::to_string(++n)).c_str(), root, {g.x, g.y, 0.f}, g.z);
            enemy->_gunners.push_back(&gunner->transform());
        }
    }
    return enemy;
}

// Called by the template each time an enemy is needed. Only the bomber, the cruiser and the boss
// pass tuning from the data file; giving another kind tuning takes a field in EnemyTemplateData
// and a name in FromData as well as a change here.
eng::GameObject* BuildKind(EnemyGroup::EnemySO* definition, EnemyGroup::EnemyList* list, const EnemyTemplateData& data) {
    switch (definition->EnemyName) {
        case EnemyName::Asteroid:
            return MakeEnemy<EnemyGroup::EnemyAsteroid>(definition, list, nullptr)->gameObject();
        case EnemyName::ShipBomber:
            return MakeEnemy<EnemyBomber>(definition, list, &data.Bomber)->gameObject();
        case EnemyName::ShipHeavyFighter:
            return MakeEnemy<EnemyHeavyFighter>(definition, list, nullptr)->gameObject();
        case EnemyName::ShipFighter3:
            return MakeEnemy<EnemyFighter3>(definition, list, nullptr)->gameObject();
        case EnemyName::ShipCruiser02: {
            auto* cruiser = MakeEnemy<EnemyCruiser02>(definition, list, &data.Cruiser);
            // ReadKind already refuses a rate of zero or less, so the fallback to 2 matters only
            // for tuning filled in by other code.
            cruiser->_fireRate = data.Cruiser.FireRate > 0.f ? data.Cruiser.FireRate : 2.f;
            return cruiser->gameObject();
        }
        case EnemyName::ShipBoss: {
            auto* boss = MakeEnemy<EnemyGroup::EnemyBoss>(definition, list, &data.Boss);
            boss->_missileFireRate = data.Boss.MissileFireRate;
            boss->_zeroAttackFireTime = data.Boss.ZeroAttackFireTime;
            int n = 0;
            // Kept apart from the gunners that MakeEnemy has already added, though read the same
            // way: x, y and a rotation.
            for (const eng::Vec3& w : data.Boss.Weapons) {
                eng::GameObject* weapon =
                    Child(("Weapon_" + std::to_string(++n)).c_str(), boss->gameObject(), {w.x, w.y, 0.f}, w.z);
                boss->_weapons.push_back(&weapon->transform());
            }
            // The warning sign: a pulsing red mark over the boss while it charges.
            eng::GameObject* sign = Child("WarningSign", boss->gameObject(), {0.f, -1.9f, 0.f});
            // Five orders above the base of the shot layer, so the sign shows over plasma and
            // missiles.
            Sprite(sign, Art::MissileMarker, eng::Vec2{1.2f, 1.2f}, kOrderShot + 5,
                                                    eng::Color(1.f, 0.85f, 0.2f, 1.f), eng::DrawBlend::Additive);
            sign->SetActive(false);
            boss->_warningSign = &sign->transform();
            return boss->gameObject();
        }
        // Formation names have no single ship to build; AttachEnemyTemplates sends them to
        // BuildFormation instead.
        default:
            return nullptr;
    }
}

// Makes only the controller and its marked positions, not the ships: the controller receives the
// member's definition and the points as transforms under the root, so they move with it.
eng::GameObject* BuildFormation(const EnemyTemplateData::Formation& formation, EnemyGroup::EnemySO* member) {
    eng::GameObject* root = eng::GameObject::Create(std::string(ToString(formation.EnemyName)));
    auto* group = root->AddComponent<Spawn::GroupController>();
    group->_enemySO = member;
    int n = 0;
    for (const eng::Vec2& p : formation.SpawnPoints) {
        eng::GameObject* point = Child(("SpawnPoint_" + std::to_string(++n)).c_str(), root, {p.x, p.y, 0.f});
        group->_spawnPositions.push_back(&point->transform());
    }
    return root;
}

// A missing key gives an empty list, while a point with fewer than two or more than three numbers
// fails. The third number is optional: [1, 2] becomes {1, 2, 0} and [1, 2, 90] becomes {1, 2, 90}.
std::vector<eng::Vec3> ReadPoints(const DataNode& node, std::string_view key) {
    std::vector<eng::Vec3> out;
    auto found = node.Find(key);
    if (!found) return out;
    for (const DataNode& p : found->Elements()) {
        const auto xs = p.Elements();
        if (xs.size() < 2 || xs.size() > 3) p.Fail("expected [x, y] or [x, y, rotation]");
        out.push_back({xs[0].Float(), xs[1].Float(), xs.size() == 3 ? xs[2].Float() : 0.f});
    }
    return out;
}

// A missing section returns the defaults of the struct, and a missing key takes the default
// written here. The two sets are equal and have to be changed together, or leaving out a section
// would differ from leaving out its keys. A new key must also be added to the AllowOnly list.
EnemyTemplateData::Kind ReadKind(const DataNode& kinds, std::string_view name) {
    EnemyTemplateData::Kind kind;
    auto node = kinds.Find(name);
    if (!node) return kind;
    node->AllowOnly({"WayPoints", "Gunners", "Weapons", "FireRate", "MissileFireRate", "ZeroAttackFireTime",
                     "PlasmaAttackFireTime", "PlasmaAttackCount", "RandomWayPoint"});
    kind.WayPoints = ReadPoints(*node, "WayPoints");
    kind.Gunners = ReadPoints(*node, "Gunners");
    kind.Weapons = ReadPoints(*node, "Weapons");
    kind.FireRate = node->Float("FireRate", 2.f);
    // Can only trigger on a value written in the file, as the default of 2 passes; failing through
    // the key's own node ties the message to that entry.
    if (kind.FireRate <= 0.f) (*node)["FireRate"].Fail("must be above 0");
    kind.MissileFireRate = node->Float("MissileFireRate", 2.f);
    kind.ZeroAttackFireTime = node->Float("ZeroAttackFireTime", 10.f);
    kind.PlasmaAttackFireTime = node->Float("PlasmaAttackFireTime", 10.f);
    kind.PlasmaAttackCount = node->Int("PlasmaAttackCount", 3);
    kind.RandomWayPoint = node->Bool("RandomWayPoint", false);
    return kind;
}

}  // namespace

EnemyAssets::~EnemyAssets() {
    // Only a list made by this scene stage is unloaded; one borrowed through List stays with its
    // owner. The members are destroyed after this body, so the database and the templates still
    // exist while the list unloads.
    if (OwnedList) OwnedList->Unload();
}

// Every section is optional, and what is absent keeps the struct's defaults.
EnemyTemplateData EnemyTemplateData::FromData(const DataNode& root) {
    EnemyTemplateData data;
    if (auto kinds = root.Find("Kinds")) {
        kinds->AllowOnly({"ShipBomber", "ShipCruiser02", "ShipBoss"});
        data.Bomber = ReadKind(*kinds, "ShipBomber");
        data.Cruiser = ReadKind(*kinds, "ShipCruiser02");
        data.Boss = ReadKind(*kinds, "ShipBoss");
    }
    if (auto formations = root.Find("Formations")) {
        for (const DataNode& f : formations->Elements()) {
            f.AllowOnly({"EnemyName", "Member", "SpawnPoints"});
            Formation formation;
            formation.EnemyName = f["EnemyName"].Enum<EnemyName>();
            // The two checks rest on the order of the enum: values up to 5 are single kinds,
            // higher ones are formations. A 5 is refused as a formation's name but accepted as its
            // member, and a 6 the other way round. Inserting a new single kind means moving both
            // limits.
            if (int(formation.EnemyName) <= 5) f["EnemyName"].Fail("a formation's name is above ShipBoss");
            formation.Member = f["Member"].Enum<EnemyName>();
            if (int(formation.Member) > 5) f["Member"].Fail("a formation's member is a single kind");
            // Spawn points keep only x and y; a rotation given as a third number is read and
            // dropped.
            for (const eng::Vec3& p : ReadPoints(f, "SpawnPoints")) formation.SpawnPoints.push_back(p.xy());
            data.Formations.push_back(std::move(formation));
        }
    }
    if (auto shots = root.Find("Shots")) {
        shots->AllowOnly({"EnemyPlasma", "EnemyMissile"});
        if (auto plasma = shots->Find("EnemyPlasma")) {
            plasma->AllowOnly({"Speed", "Damage"});
            data.PlasmaSpeed = plasma->Float("Speed", 10.f);
            data.PlasmaDamage = plasma->Float("Damage", 10.f);
        }
        if (auto missile = shots->Find("EnemyMissile")) {
            missile->AllowOnly({"Speed", "Damage", "ExplosionRadius"});
            data.MissileSpeed = missile->Float("Speed", 10.f);
            data.MissileDamage = missile->Float("Damage", 10.f);
            data.MissileExplosionRadius = missile->Float("ExplosionRadius", 5.f);
        }
    }
    return data;
}

// The build functions run long after this returns. They hold the definition and the list by
// pointer and the tuning by reference, so the caller must pass data that stays in place, as
// BuildEnemies does with the copy in EnemyAssets; a local variable would leave them dangling.
void AttachEnemyTemplates(EnemyGroup::EnemyDatabase& database, const EnemyTemplateData& data,
                          EnemyGroup::EnemyList* list) {
    RegisterEnemyShotTemplates(data);
    for (auto& definition : database.Enemies) {
        EnemyGroup::EnemySO* def = definition.get();
        if (!def) continue;
        if (!def->IsGroup()) {
            def->EnemyPrefab = eng::Template{std::string(ToString(def->EnemyName)),
                                             [def, list, &data](eng::GameObject*) { return BuildKind(def, list, data); }};
            continue;
        }
        const EnemyTemplateData::Formation* formation = nullptr;
        // Runs through the whole list, so if two entries share a name the last one wins. The
        // pointer kept goes into data.Formations, which must not grow or be reassigned while the
        // templates are in use.
        for (const auto& f : data.Formations)
            if (f.EnemyName == def->EnemyName) formation = &f;
        if (!formation) continue;  // a formation without spawn points: its pool makes empty objects
        EnemyGroup::EnemySO* member = database.Find(formation->Member);
        def->EnemyPrefab = eng::Template{std::string(ToString(def->EnemyName)),
                                         [formation, member](eng::GameObject*) { return BuildFormation(*formation, member); }};
    }
}

// Copies the numbers into locals that the build functions capture by value, so, unlike the enemy
// templates, the registered shots do not depend on data staying alive. Changed tuning takes effect
// only by registering again.
void RegisterEnemyShotTemplates(const EnemyTemplateData& data) {
    const float plasmaSpeed = data.PlasmaSpeed, plasmaDamage = data.PlasmaDamage;
    eng::Templates::Register(eng::Template{kEnemyPlasmaTemplate, [plasmaSpeed, plasmaDamage](eng::GameObject* parent) {
        eng::GameObject* shot = eng::GameObject::Create(kEnemyPlasmaTemplate, parent);
        auto* plasma = shot->AddComponent<EnemyPlasma>();
        plasma->_speed = plasmaSpeed;
        plasma->_damage = plasmaDamage;
        // The collider is smaller than both the 0.26 core and the 0.55 glow, so the soft edge of
        // the picture can overlap a target without touching it.
        shot->AddComponent<eng::BoxCollider2D>(eng::Vec2{0.2f, 0.2f}, true);
        Sprite(shot, Art::Glow, eng::Vec2{0.55f, 0.55f}, kOrderShot,
                                                eng::Color::FromRGB(0xFF5020, 0.55f), eng::DrawBlend::Additive);
        eng::GameObject* core = Child("Orb", shot);
        Sprite(core, Art::EnemyPlasma, eng::Vec2{0.26f, 0.26f}, kOrderShot + 1,
                                                eng::Color::White(), eng::DrawBlend::Additive);
        return shot;
    }});
    const float missileSpeed = data.MissileSpeed, missileDamage = data.MissileDamage,
                radius = data.MissileExplosionRadius;
    eng::Templates::Register(eng::Template{kEnemyMissileTemplate, [=](eng::GameObject* parent) {
        eng::GameObject* root = eng::GameObject::Create(kEnemyMissileTemplate, parent);
        auto* missile = root->AddComponent<EnemyMissile>();
        missile->_speed = missileSpeed;
        missile->_damage = missileDamage;
        missile->_explosionRadius = radius;
        // The picture points up the missile's own axis, along which it flies.
        eng::GameObject* body = Child("Sprite", root);
        Sprite(body, Art::EnemyMissile, eng::Vec2{0.2f, 0.48f}, kOrderShot);
        eng::GameObject* trail = Child("Trail", root, {0.f, -0.3f, 0.f});
        auto* smoke = trail->AddComponent<eng::ParticleSystem>();
        smoke->main.duration = 1.f;
        smoke->main.loop = true;
        smoke->main.startLifetime = 0.4f;
        smoke->main.startSpeed = {0.1f, 0.4f};
        smoke->main.startSize = {0.12f, 0.2f};
        smoke->main.startColor = eng::Color(1.f, 0.6f, 0.3f, 0.6f);
        smoke->main.simulationSpace = eng::SimulationSpace::World;
        // Room to spare: 30 puffs a second living 0.4 seconds make about 12 at a time. Raising the
        // rate or the lifetime needs a look at this cap.
        smoke->main.maxParticles = 24;
        smoke->emission.rateOverTime = 30.f;
        smoke->shape.shape = eng::ParticleShape::Point;
        smoke->look.sprite = Art::Puff;
        smoke->look.endSize = 2.f;
        smoke->look.endColor = eng::Color(0.5f, 0.5f, 0.5f, 0.f);
        smoke->look.sortingLayer = kOrderShot.layer;
        // One order below the missile's picture, so the smoke trails behind the body rather than
        // covering it.
        smoke->look.sortingOrder = kOrderShot.order - 1;
        // The marker covers the very square the blast will hurt.
        eng::GameObject* marker = Child("RedArea", root);
        // The radius serves as the full side of the square: the default of 5 marks 2.5 units to
        // each side of the missile. The marker layer lies below the enemies, so it does not hide
        // them.
        Sprite(marker, Art::MissileMarker, eng::Vec2{radius, radius}, kOrderMarker,
                                                  eng::Color(1.f, 0.25f, 0.2f, 0.75f));
        marker->SetActive(false);
        missile->_redArea = &marker->transform();
        // Drawn at 0.8 of the marker's side, so a radius of 5 gives a flash 4 units wide.
        eng::GameObject* blast = Explosion("BombVFX", root, radius * 0.8f, eng::Color::FromRGB(0xFF7030));
        missile->_bombVFX = &blast->transform();
        return root;
    }});
}

void BuildScenery(eng::GameObject* parent) {
    eng::GameObject* scenery = eng::GameObject::Create("Scenery", parent);
    eng::GameObject* base = Child("Space", scenery, {0.f, 0.f, 300.f});
    Sprite(base, Art::BackgroundSpace, eng::Vec2{5.7f, 10.2f}, kOrderBackground);

    // Star fields: three stacked tiles per layer, each put back on top as it leaves.
    auto layer = [&](const char* name, const char* sprite, float speed, Layer order, eng::Color tint) {
        // Three tiles start at -5.7, 0 and 5.7, and the limits are -8.55 and 8.55. That span of
        // 17.1 is exactly three tiles, so a tile sent from the bottom to the top lands edge to
        // edge with the one below it. Changing the tile count means changing the 1.5 too.
        constexpr float tile = 5.7f;
        eng::GameObject* root = Child(name, scenery);
        for (int i = 0; i < 3; ++i) {
            eng::GameObject* piece = Child("Tile", root, {0.f, -tile + float(i) * tile, 200.f});
            Sprite(piece, sprite, eng::Vec2{tile, tile}, order, tint);
            auto* move = piece->AddComponent<MovableEnvironment>();
            move->_speed = speed;
            move->_minY = -tile * 1.5f;
            move->_maxY = tile * 1.5f;
        }
    };
    layer("StarsFar", Art::StarsFar, 0.25f, kOrderScenery, eng::Color(1, 1, 1, 0.8f));
    layer("StarsNear", Art::StarsNear, 0.7f, kOrderScenery + 3, eng::Color::White());

    // The limits have to lie beyond the backdrop's half height of 5.1 plus half the piece, or it
    // would vanish in view. The nebula needs 7.6 and has 8; the planet needs 5.9 and has at least
    // 6.
    auto piece = [&](const char* name, const char* sprite, eng::Vec3 at, float size, float speed, float minY, float maxY,
                     Layer order, eng::Color tint) {
        eng::GameObject* obj = Child(name, scenery, at);
        Sprite(obj, sprite, eng::Vec2{size, size}, order, tint);
        auto* move = obj->AddComponent<MovableEnvironment>();
        move->_speed = speed;
        move->_minY = minY;
        move->_maxY = maxY;
        return move;
    };
    // Back to front the orders run far stars, nebula, planet, near stars, dust, from -80 to -76.
    piece("Nebula", Art::Nebula, {1.1f, 2.f, 200.f}, 5.f, 0.12f, -8.f, 8.f, kOrderScenery + 1, eng::Color(1, 1, 1, 0.6f));
    piece("Planet", Art::Planet, {-1.6f, 6.5f, 200.f}, 1.6f, 0.08f, -6.f, 7.f, kOrderScenery + 2, eng::Color::White());

    // Space dust: a drifting cloud of sparks that starts afresh at every wrap.
    eng::GameObject* dustObj = Child("Dust", scenery, {0.f, 4.f, 200.f});
    auto* dust = dustObj->AddComponent<MovableEnvironment>();
    dust->_speed = 1.4f;
    dust->_minY = -6.f;
    dust->_maxY = 6.f;
    auto* sparks = dust->gameObject()->AddComponent<eng::ParticleSystem>();
    sparks->main.duration = 3.f;
    sparks->main.loop = true;
    sparks->main.startLifetime = 2.5f;
    sparks->main.startSpeed = {0.05f, 0.2f};
    sparks->main.startSize = {0.04f, 0.1f};
    sparks->main.startColor = eng::Color(0.7f, 0.85f, 1.f, 0.8f);
    // A burst of 10 every 3 seconds plus 4 a second, each living 2.5 seconds, comes to about 20
    // sparks, half of this cap.
    sparks->main.maxParticles = 40;
    sparks->emission.rateOverTime = 4.f;
    sparks->emission.bursts = {{0.f, 10, 1, 0.1f}};
    sparks->shape.shape = eng::ParticleShape::Circle;
    sparks->shape.radius = 2.5f;
    sparks->look.sprite = Art::Spark;
    sparks->look.endSize = 0.5f;
    sparks->look.sortingLayer = kOrderScenery.layer;
    sparks->look.sortingOrder = kOrderScenery.order + 4;
    dust->_particleSystem = sparks;
}

// Both data files are parsed before the "Enemies" object is created. The file enemies.json is then
// read a second time for the template tuning, which the database does not hand over.
void BuildEnemies(GamePlaySceneBuild& build) {
    auto database = EnemyGroup::EnemyDatabase::FromData(DataLoader::Load("enemies.json"));
    auto timeline = Spawn::SpawnList::LoadFile("spawn.json");

    eng::GameObject* root = eng::GameObject::Create("Enemies", build.Gameplay);
    auto* assets = root->AddComponent<EnemyAssets>();
    assets->Templates = EnemyTemplateData::FromData(DataLoader::Load("enemies.json"));
    assets->List = build.EnemyList;
    // Uses the scene's enemy list if there is one; otherwise makes one, loads it and puts it in
    // the build record, so that steps run after this share the same list.
    if (!assets->List) {
        assets->OwnedList = std::make_unique<EnemyGroup::EnemyList>();
        assets->OwnedList->Load();
        assets->List = assets->OwnedList.get();
        build.EnemyList = assets->List;
    }
    assets->Database = std::move(database);
    assets->Timeline = std::move(timeline);
    // Must follow the lines that fill assets, since the templates keep references to the Templates
    // member and to the definitions in Database.
    AttachEnemyTemplates(*assets->Database, assets->Templates, assets->List);

    auto* spawner = root->AddComponent<Spawn::EnemyManager>();
    // The spawner borrows both pointers from the assets component on the same object, which owns
    // the data.
    spawner->_enemyDatabase = assets->Database.get();
    spawner->_spawnList = assets->Timeline.get();

    BuildScenery(build.Gameplay);
}

}  // namespace Korvane
