// The ship in flight through the real renderer: every weapon firing at a few enemies, the
// booster flame and pickups, saved (KORVANE_SHOT_DIR, or a temporary folder) so a person
// can look at it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Engine.h"
#include "game/art/Art.h"
#include "game/core/camera/CameraManager.h"
#include "game/core/events/EventManager.h"
#include "game/gameplay/defense/DefenseSystem.h"
#include "game/gameplay/enemies/Enemy.h"
#include "game/gameplay/enemies/EnemyList.h"
#include "game/gameplay/exp/DroppedItem.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/weapons/AbilitySODatabase.h"
#include "game/gameplay/weapons/WeaponSystem.h"
#include "game/scenes/BuildGameplayShip.h"
#include "platform/sdl/SdlPlatform.h"
#include "support/WindowShots.h"

namespace Korvane {
namespace {

// A foe that adds no behaviour of its own: both overridden hooks are empty, so the defense,
// collider and sprite components attached to the same object in the test do the work.
class Target : public EnemyGroup::Enemy {
public:
    EnemyGroup::EnemyName EnemyName() const override { return EnemyGroup::EnemyName::ShipFighter3; }
    void BaseStart() override {}
    void BaseUpdate() override {}
};

// Builds the scene in dependency order: platform and sprites, projectile templates, ability
// database, ship, weapons, then foes and pickups. After 158 frames of play the picture is saved
// and read back. The automatic check is only a colour count, so whether each weapon really shows
// is left to the person viewing the shot.
TEST(ShipInFlight, EveryWeaponFiresAndShows) {
    testsupport::UseOffscreenSdlWithoutDisplay();
    eng::SdlOptions o;
    o.audio = false;
    std::string error;
    auto platform = eng::CreateSdlPlatform(o, error);
    ASSERT_TRUE(platform) << error;
    // A fixed seed gives code that draws from this generator the same sequence on each run, which
    // keeps successive pictures comparable.
    eng::Random::InitState(3);
    eng::Prefs::OpenInMemory();
    // Declared outside the inner block so that it outlives the engine, because the render system
    // is handed its raw address.
    eng::SpriteLibrary library;
    {
        eng::Engine engine(platform.get());
        eng::RenderSystem::SetSpriteLibrary(&library);
        Art::RegisterGameArt(library);
        platform->LoadSprites(library);
        eng::RenderSystem::Install(engine);

        eng::GameObject* cam = eng::GameObject::Create("Main Camera");
        cam->transform().SetPosition({0, 0, -10});
        auto* camera = cam->AddComponent<eng::Camera>();
        cam->AddComponent<CameraManager>()->Camera = camera;
        eng::GameObject* bg = eng::GameObject::Create("Space");
        auto* space = bg->AddComponent<eng::SpriteRenderer>(Art::BackgroundSpace);
        space->SetSize({5.625f, 10.f});
        space->SetSortingLayer(-100);

        // The templates must be registered before the ability loop, which looks each one up by
        // name and dereferences the result at once. Every template name in the table below
        // therefore has to exist by then.
        RegisterProjectileTemplates();
        auto list = std::make_unique<EnemyGroup::EnemyList>();
        auto db = std::make_unique<WeaponSystem::AbilitySODatabase>();
        // Each row holds ability, template name, mounts, the same-time flag, rate and speed, in
        // the order the loop below unpacks them. MultiPlasma is the one row that sets the flag.
        const std::tuple<AbilityName, const char*, std::vector<RequirePart>, bool, float, float> weapons[] = {
            {AbilityName::Plasma, "Projectile_Plasma", {RequirePart::FrontGunner_1}, false, 4.f, 9.f},
            {AbilityName::MultiPlasma, "Projectile_MultiPlasma", {RequirePart::LeftGunner_1, RequirePart::RightGunner_1}, true, 2.f, 8.f},
            {AbilityName::Rocket, "Projectile_Rocket", {RequirePart::LeftGunner_2, RequirePart::RightGunner_2}, false, 1.5f, 5.f},
            {AbilityName::AstroMissle, "Projectile_AstroMissle", {RequirePart::FrontGunner_Left_1, RequirePart::FrontGunner_Right_1}, false, 1.5f, 6.f},
            {AbilityName::BlackHole, "Projectile_BlackHole", {RequirePart::FrontGunner_2}, false, 0.5f, 1.4f},
            {AbilityName::Laser, "Projectile_Laser", {RequirePart::FrontGunner_3}, false, 3.f, 18.f},
        };
        for (auto& [name, prefab, mounts, same, rate, speed] : weapons) {
            auto a = std::make_unique<WeaponSystem::AbilitySO>();
            a->AbilityName = name;
            // All five levels share the same numbers, so upgrading changes nothing but the level.
            // Laser, for example, gets {1, 5, 3, 18, 0} up to {5, 5, 3, 18, 0}.
            for (int l = 1; l <= 5; ++l) a->AbilityStat.push_back({l, 5.f, rate, speed, 0.f});
            a->RequirePart = mounts;
            a->UseRequirePartSameTime = same;
            a->AbilityPrefab = *eng::Templates::Find(prefab);
            // The ability keeps a plain pointer while the test owns the list, so the list has to
            // outlive the database.
            a->EnemyList = list.get();
            db->Add(std::move(a));
        }
        db->Load();
        list->Load();
        Player* ship = BuildShip(ShipLayout::Default());
        auto* ws = eng::GameObject::Create("Weapons")->AddComponent<WeaponSystem::WeaponSystem>();
        // Assigned before the first Step, so the component already has its database when frames
        // begin to run.
        ws->_abilitySODatabase = db.get();
        engine.Step();
        GameStateData message{GameState::StartMessage}, start{GameState::Start};
        EventManager::OnGameStateChangedEvent(message);
        // Each ability is upgraded once between the two state events, so the upgrade is in place
        // when Start is announced.
        for (auto* a : db->AbilitiesSO) a->UpgradeAbility();
        EventManager::OnGameStateChangedEvent(start);
        const eng::Vec3 foes[] = {{-1.6f, 2.5f, 0}, {0.f, 3.2f, 0}, {1.5f, 2.2f, 0}, {-0.6f, 1.2f, 0}, {0.9f, 0.6f, 0}};
        for (eng::Vec3 p : foes) {
            eng::GameObject* e = eng::GameObject::Create("Enemy");
            e->transform().SetPosition(p);
            e->transform().SetRotation(180.f);
            e->AddComponent<eng::Rigidbody2D>();
            e->AddComponent<eng::BoxCollider2D>(eng::Vec2{0.7f, 0.7f});
            e->AddComponent<Defense::DefenseSystem>()->Initialize([] {}, 1e9f, 0.f, false);
            e->AddComponent<Target>();
            auto* look = e->AddComponent<eng::SpriteRenderer>(Art::Fighter);
            look->SetSize({0.8f, 0.8f});
            look->SetSortingLayer(18);
            // The foe joins the list last, once its body, collider, defense and sprite are all
            // attached.
            list->AddEnemy(&e->transform());
        }
        for (int i = 0; i < 6; ++i) {
            eng::GameObject* p = eng::GameObject::Create("Pickup");
            // Odd indices look like gold and even ones like experience, but every pickup carries
            // Gold as its item. The positions run from x = -2 to x = 2 in steps of 0.8.
            auto* look = p->AddComponent<eng::SpriteRenderer>(i % 2 ? Art::ItemGold : Art::ItemExperience);
            look->SetSize({0.35f, 0.35f});
            look->SetSortingLayer(12);
            p->AddComponent<EXP::DroppedItem>()->Initialize({ItemName::Gold, {-2.f + 0.8f * float(i), -0.5f, 0}, 1.f},
                                                             [](eng::GameObject*) {});
        }
        engine.StepFrames(150);
        // The ship is placed directly after the long run, and eight more frames let the scene
        // catch up with its new position before the shot.
        ship->transform().SetPosition({0.2f, -2.6f, 0});
        engine.StepFrames(8);

        const std::string path = (testsupport::ShotFolder() / "ship_in_flight.png").string();
        ASSERT_TRUE(platform->SaveScreenshot(path, error)) << error;
        eng::Image img;
        ASSERT_TRUE(eng::ReadPng(path, img, error)) << error;
        std::set<uint32_t> colours;
        // Sampling every third pixel both ways reads about a ninth of the picture, so a 90 by 90
        // image would give 900 samples.
        for (int y = 0; y < img.Height(); y += 3)
            for (int x = 0; x < img.Width(); x += 3) {
                const auto& px = img.At(x, y);
                // Packs the channels into one key and ignores alpha: red 0x12, green 0x34 and blue
                // 0x56 become 0x123456.
                colours.insert(uint32_t(px.r) << 16 | uint32_t(px.g) << 8 | uint32_t(px.b));
            }
        EXPECT_GT(colours.size(), 200u) << "the shot shows a busy battle, not a blank screen";
        list->Unload();
        db->Unload();
        // One more frame runs after both unloads while the two assets are still allocated.
        engine.StepFrames(1);
        // The assets go before the engine tears the scene down.
        db.reset();
        // The list goes after the database because the abilities point to it.
        list.reset();
    }
    // The library is a local of this test, so the render system's pointer is cleared before it
    // dies.
    eng::RenderSystem::SetSpriteLibrary(nullptr);
}

}  // namespace
}  // namespace Korvane
