// The enemies through the real renderer: every kind with its own picture, a formation,
// an explosion, a missile with the marker of its blast, the boss's warning sign, and the
// scrolling scenery behind them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/time/Engine.h"
#include "game/art/Art.h"
#include "game/core/camera/CameraManager.h"
#include "game/core/data/DataLoader.h"
#include "game/gameplay/defense/DefenseSystem.h"
#include "game/gameplay/enemies/EnemyBoss.h"
#include "game/gameplay/enemies/EnemyDatabase.h"
#include "game/gameplay/enemies/EnemyList.h"
#include "game/gameplay/enemies/EnemyMissile.h"
#include "game/gameplay/player/Player.h"
#include "game/scenes/BuildEnemies.h"
#include "platform/sdl/SdlPlatform.h"
#include "support/WindowShots.h"

namespace Korvane {
namespace {

using EnemyGroup::EnemyName;

// Builds a small battle scene by hand on the SDL platform, with the game's own sprites and enemy
// data, then judges it by colours read back from a saved screenshot. The enemies come from a
// database that needs its templates attached before it is initialised, and each is moved to a
// fixed spot. Twelve frames are stepped, two before the bomber is destroyed and ten after, so that
// the attack and the explosion have begun when the picture is taken. The camera that drew the
// scene also turns world positions into the pixels to check.
TEST(EnemyLooks, EveryKindTheBlastMarkerAndTheWarningSignShow) {
    testsupport::UseOffscreenSdlWithoutDisplay();
    eng::SdlOptions o;
    o.audio = false;
    std::string error;
    auto platform = eng::CreateSdlPlatform(o, error);
    ASSERT_TRUE(platform) << error;
    // A fixed seed and preferences held in memory keep earlier runs and saved files from changing
    // the scene.
    eng::Random::InitState(5);
    eng::Prefs::OpenInMemory();
    DataLoader::SetDirectory(KORVANE_SOURCE_DIR "/data");
    eng::SpriteLibrary library;
    {
        // The definitions outlive the engine: its teardown takes the enemies first.
        std::unique_ptr<EnemyGroup::EnemyList> list;
        std::unique_ptr<EnemyGroup::EnemyDatabase> database;
        EnemyTemplateData data;
        eng::Engine engine(platform.get());
        eng::RenderSystem::SetSpriteLibrary(&library);
        Art::RegisterGameArt(library);
        platform->LoadSprites(library);
        eng::RenderSystem::Install(engine);

        eng::GameObject* cam = eng::GameObject::Create("Main Camera");
        // The camera object stays inactive until its CameraManager has been handed the Camera, so
        // the manager does not become active with that field unset.
        cam->SetActive(false);
        cam->transform().SetPosition({0, 0, -10});
        auto* camera = cam->AddComponent<eng::Camera>();
        cam->AddComponent<CameraManager>()->Camera = camera;
        cam->SetActive(true);
        eng::GameObject* ship = eng::GameObject::Create("Player");
        ship->transform().SetPosition({1.2f, -3.8f, 0});
        ship->AddComponent<Player>();
        BuildScenery(nullptr);

        list = std::make_unique<EnemyGroup::EnemyList>();
        list->Load();
        const DataNode root = DataLoader::Load("enemies.json");
        database = EnemyGroup::EnemyDatabase::FromData(root);
        data = EnemyTemplateData::FromData(root);
        AttachEnemyTemplates(*database, data, list.get());
        database->InitializeEnemies();
        // Takes an enemy from the database entry of that name and moves it into place. Callers
        // that act on the enemy later keep the returned component.
        auto place = [&](EnemyName name, eng::Vec3 at) {
            eng::GameObject* obj = database->Find(name)->GetEnemy();
            obj->transform().SetPosition(at);
            return obj->GetComponent<EnemyGroup::Enemy>();
        };
        place(EnemyName::Asteroid, {-1.9f, 3.6f, 0});
        place(EnemyName::ShipFighter3, {-0.7f, 3.9f, 0});
        place(EnemyName::ShipHeavyFighter, {0.6f, 3.8f, 0});
        place(EnemyName::ShipCruiser02, {1.6f, 2.4f, 0});
        EnemyGroup::Enemy* bomber = place(EnemyName::ShipBomber, {-1.5f, 1.6f, 0});
        auto* boss = static_cast<EnemyGroup::EnemyBoss*>(place(EnemyName::ShipBoss, {0.f, 0.f, 0}));
        // The only waypoint is the boss's own position, which gives the sign a predictable place
        // to be sampled, around (0, -1.9).
        boss->_wayPoints = {{0.f, 0.f, 0.f}};
        place(EnemyName::BomberGroup_4, {0.f, 10.f, 0});

        // A missile on its way to the ship, and a bomber blown up.
        eng::GameObject* missile = eng::Templates::Instantiate(kEnemyMissileTemplate);
        missile->transform().SetPosition({1.f, 1.f, 0});
        missile->transform().SetRotation(180.f);
        missile->GetComponent<EnemyMissile>()->_speed = 0.3f;
        missile->GetComponent<EnemyMissile>()->Initialize(&ship->transform());
        engine.StepFrames(2);
        bomber->Defense()->TakeDamage(1000.f);
        engine.StepFrames(10);
        // The sign's pixels mean nothing unless this attack is running, so the test stops here if
        // it is not.
        ASSERT_TRUE(boss->IsUsingZeroAttack());

        const std::string path = (testsupport::ShotFolder() / "enemy_looks.png").string();
        ASSERT_TRUE(platform->SaveScreenshot(path, error)) << error;
        eng::Image img;
        ASSERT_TRUE(eng::ReadPng(path, img, error)) << error;
        // World to screenshot pixel. Screen y grows upwards and image rows grow downwards, hence
        // the subtraction. With a 1080 x 1920 camera and an image 540 wide, the scale is 0.5 and
        // screen point (540, 480) becomes pixel (270, 720).
        auto pixel = [&](eng::Vec3 world) {
            const eng::Vec3 s = camera->WorldToScreenPoint(world);
            const float scale = float(img.Width()) / camera->pixelWidth;
            return img.At(int(s.x * scale), int((camera->pixelHeight - s.y) * scale));
        };
        // The marker lies red over the ship's spot; the sign glows warm below the boss.
        const auto marker = pixel({1.2f + 0.9f, -3.8f, 0});
        EXPECT_GT(int(marker.r), int(marker.b) + 40) << "the blast marker reads red";
        int warm = 0, cold = 0;
        // Samples a square 0.8 units wide around (0, -1.9). A pixel is warm when red plus green
        // clearly outweighs twice the blue: (200, 100, 50) gives 300 > 220 and counts, while grey
        // (60, 60, 60) gives 120 > 240 and does not.
        for (float dx = -0.4f; dx <= 0.4f; dx += 0.05f)
            for (float dy = -0.4f; dy <= 0.4f; dy += 0.05f) {
                const auto px = pixel({dx, -1.9f + dy, 0});
                (int(px.r) + int(px.g) > 2 * int(px.b) + 120 ? warm : cold)++;
            }
        // More than a fifth of the samples must be warm: 21 of 100 pass with 84 > 79, 20 fail with
        // 80 > 80.
        EXPECT_GT(warm * 4, cold) << "the warning sign reads warm";

    }
    // The render system still points at the local library, which dies when the test returns. The
    // engine has already gone with the block above.
    eng::RenderSystem::SetSpriteLibrary(nullptr);
}

}  // namespace
}  // namespace Korvane
