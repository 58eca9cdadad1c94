// The game camera's shared reference and its sideways follow of the ship.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/core/camera/CameraManager.h"
#include "game/core/camera/PlayerShipLocator.h"
#include "support/GameHarness.h"

namespace Korvane {
namespace {

// The locator takes a plain function that cannot capture anything, so the ship is kept in a
// global. A test must set it back to null, or a later one would be handed a ship from a world that
// is gone.
eng::GameObject* g_ship = nullptr;
eng::Transform* LocateShip() { return g_ship ? &g_ship->transform() : nullptr; }

// A camera object with its manager, set up as the scene does: the reference is set
// before the manager comes alive.
CameraManager* MakeCamera(bool setCamera, bool follow) {
    eng::GameObject* object = eng::GameObject::Create("Main Camera");
    // Switched off while it is put together, so the manager does not wake when it is added but at
    // SetActive(true), once its reference is in place.
    object->SetActive(false);
    object->transform().SetPosition({0.f, 3.f, -10.f});
    auto* camera = object->AddComponent<eng::Camera>();
    auto* manager = object->AddComponent<CameraManager>();
    if (setCamera) manager->Camera = camera;
    manager->SetFollowPlayer(follow);
    object->SetActive(true);
    return manager;
}

TEST(CameraManagerTest, TheGameSceneSharesItsCamera) {
    Testing::GameHarness game;
    ASSERT_NE(CameraManager::Instance(), nullptr);
    EXPECT_NE(CameraManager::Instance()->Camera, nullptr);
    // The reference must be the main camera itself, not just any camera. The shipped scene also
    // leaves following off, so the follow tests switch it on themselves.
    EXPECT_EQ(CameraManager::Instance()->Camera, eng::Camera::Main());
    EXPECT_FALSE(CameraManager::Instance()->FollowsPlayer());
}

TEST(CameraManagerTest, WithoutACameraSetItLogsAndStaysWithout) {
    Testing::GameHarness game({.loadGamePlay = false});
    CameraManager* manager = MakeCamera(false, true);
    EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Info, "Camera is null"));
    // The object does carry a camera component. The manager must not pick it up by itself: only
    // the reference set from outside counts.
    EXPECT_EQ(manager->Camera, nullptr);
    game.StepFrames(3);  // following without a camera does nothing
}

struct FollowCase {
    const char* name;
    double frameStep;
    float timeScale;
    bool follow;
    bool withShip;
    float expectedX;  // after one frame, ship at x 12, camera from x 0
};

class CameraFollowTest : public ::testing::TestWithParam<FollowCase> {};

// The expected values fit a share of five times the frame time. At 1/60 s that is 1/12, so the
// camera goes from 0 to 12 / 12 = 1; at 0.2 s the share is 1 and it lands on the ship at 12. The
// ship's y and z differ from the camera's, so the checks below show that only x follows.
TEST_P(CameraFollowTest, MovesItsXTowardsTheShip) {
    const FollowCase& c = GetParam();
    Testing::GameHarness game({.frameStep = c.frameStep, .loadGamePlay = false});
    g_ship = c.withShip ? eng::GameObject::Create("Ship") : nullptr;
    if (g_ship) g_ship->transform().SetPosition({12.f, -2.f, 0.f});
    PlayerShipLocator::Set(&LocateShip);
    CameraManager* manager = MakeCamera(true, c.follow);
    eng::Time::SetTimeScale(c.timeScale);

    game.Step();
    const eng::Vec3 p = manager->Camera->transform().Position();
    EXPECT_NEAR(p.x, c.expectedX, 1e-5f);
    EXPECT_EQ(p.y, 3.f);
    EXPECT_EQ(p.z, -10.f);

    // Each later frame closes the same share of what remains.
    if (c.follow && c.withShip && c.timeScale > 0.f && c.expectedX < 12.f) {
        // Run only for a case that is moving and has not arrived. From 1, a twelfth of the
        // remaining 11 gives about 1.917. The divisor 12 belongs to the 1/60 s step, so a new
        // moving case with another step needs its own share here.
        game.Step();
        EXPECT_NEAR(manager->Camera->transform().Position().x, c.expectedX + (12.f - c.expectedX) / 12.f, 1e-5f);
    }
    g_ship = nullptr;
}

// The name of each case becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CameraFollowTest,
                         ::testing::Values(FollowCase{"AtSixtyFpsATwelfth", 1.0 / 60.0, 1.f, true, true, 1.f},
                                           FollowCase{"ALongStepJumpsOntoIt", 0.2, 1.f, true, true, 12.f},
                                           FollowCase{"StoppedTimeDoesNotMove", 1.0 / 60.0, 0.f, true, true, 0.f},
                                           FollowCase{"FollowingOffDoesNotMove", 1.0 / 60.0, 1.f, false, true, 0.f},
                                           FollowCase{"NoShipDoesNotMove", 1.0 / 60.0, 1.f, true, false, 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Korvane
