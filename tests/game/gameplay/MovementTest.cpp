// Steering: the catch-up towards the finger, its stop, the first finger only, UI under the
// finger, pause, and the booster flame.
#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/movement/Booster.h"
#include "game/gameplay/movement/Movement.h"
#include "game/gameplay/player/Player.h"
#include "game/scenes/BuildGameplayShip.h"

namespace Korvane::Test {
namespace {

using Kind = eng::RawPointerEvent::Kind;

class MovementTest : public GameplayTest {
protected:
    Player* player = nullptr;
    MovementSystem::Movement* movement = nullptr;
    ShipLayout layout = ShipLayout::Default();
    void SetUp() override {
        GameplayTest::SetUp();
        layout.MoveSpeed = 6.f;  // a tenth of the way per frame at 60 frames per second
        layout.FingerOffset = {0.f, 1.f, 0.f};
        layout.MainMenuPosition = {0, -3, 0};
        layout.PlayPosition = {0, -3, 0};
        player = BuildShip(layout);
        movement = player->MovementSystem;
        engine->Step();
        Broadcast(GameState::StartMessage);
        Broadcast(GameState::Start);
        engine->StepFrames(61);
    }
    eng::Vec3 Pos() const { return player->transform().Position(); }
    float Flame() const {
        return movement->GetBooster()->_particleSystem->transform().LocalScale().y;
    }
    // Holds the finger still at a screen point for n frames.
    void Hold(eng::Vec2 screen, int frames) {
        Finger(Kind::Down, screen);
        for (int i = 0; i < frames; ++i) engine->Step();
    }
};

TEST_F(MovementTest, TheShipCatchesUpATenthOfTheWayEachFrameAndNeverOvershoots) {
    eng::Vec2 finger = ScreenOf({1, -3, 0});  // target (1, -2) with the offset
    Hold(finger, 2);  // down, then the first stationary frame moves
    const eng::Vec2 target{1, -2};
    float remaining = eng::Vec2::Distance(Pos().xy(), target);
    for (int i = 0; i < 20; ++i) {
        engine->Step();
        float now = eng::Vec2::Distance(Pos().xy(), target);
        EXPECT_NEAR(now, remaining * 0.9f, 1e-4f) << i;
        EXPECT_LE(Pos().x, 1.f);
        remaining = now;
    }

    // Lifting the finger stops the body; the flame keeps its last scale.
    float flame = Flame();
    Finger(Kind::Up, finger);
    engine->Step();
    eng::Vec3 stopped = Pos();
    engine->StepFrames(10);
    EXPECT_EQ(Pos(), stopped);
    EXPECT_EQ(Flame(), flame);
}

TEST_F(MovementTest, AFastCatchUpReachesTheTargetInOneFrame) {
    movement->_moveSpeed = 60.f;
    Hold(ScreenOf({-1, -4, 0}), 3);
    EXPECT_NEAR(Pos().x, -1.f, 1e-4f);
    EXPECT_NEAR(Pos().y, -3.f, 1e-4f);
}

TEST_F(MovementTest, OnlyTheFirstFingerSteersAndNotOverTheUI) {
    Finger(Kind::Down, ScreenOf({1, -3, 0}));
    eng::RawPointerEvent second;
    second.kind = Kind::Down;
    second.fingerId = 1;
    second.position = eng::Input::ToTopLeft(ScreenOf({-2, -3, 0}));
    platform.frames[0].pointers.push_back(second);
    engine->StepFrames(10);
    EXPECT_GT(Pos().x, 0.f);

    eng::Input::SetPointerOverUIQuery([](eng::Vec2) { return true; });
    engine->Step();  // the last steering frame's move request lands
    eng::Vec3 before = Pos();
    engine->StepFrames(5);
    EXPECT_EQ(Pos(), before) << "a finger over the UI does not steer";
    eng::Input::SetPointerOverUIQuery({});
}

TEST_F(MovementTest, OtherStatesAndPauseStopTheShip) {
    Finger(Kind::Down, ScreenOf({1, -3, 0}));
    engine->StepFrames(5);
    eng::Time::SetTimeScale(0.f);
    eng::Vec3 paused = Pos();
    engine->StepFrames(5);
    EXPECT_EQ(Pos(), paused) << "the step factor is 0 while paused";
    eng::Time::SetTimeScale(1.f);

    auto* body = player->GetComponent<eng::Rigidbody2D>();
    body->linearVelocity = {1, 1};
    Broadcast(GameState::Summary, SummaryType::GiveUp);
    EXPECT_FALSE(movement->IsGameStarted());
    EXPECT_EQ(body->linearVelocity, eng::Vec2(0, 0));
}

TEST_F(MovementTest, TheFlameStretchesWithTheClimbBetweenItsLimits) {
    Hold(ScreenOf({0, -3.95f, 0}), 3);  // climbing slowly: 0.09 x speed is below 0.15
    EXPECT_FLOAT_EQ(Flame(), 0.15f);
    Hold(ScreenOf({0, 3, 0}), 3);  // climbing fast: held at 0.7
    EXPECT_FLOAT_EQ(Flame(), 0.7f);
    EXPECT_GT(movement->BoostPower(), 0.7f);
    Hold(ScreenOf({2, 3.2f, 0}), 2);
    Hold(ScreenOf({2, -4, 0}), 3);  // diving
    EXPECT_FLOAT_EQ(Flame(), 0.15f);

    MovementSystem::Booster* booster = movement->GetBooster();
    const std::pair<float, float> cases[] = {{-3.f, 0.15f}, {0.f, 0.15f}, {0.4f, 0.4f}, {9.f, 0.7f}};
    for (auto [power, height] : cases) {
        booster->ControlBooster(power);
        EXPECT_EQ(booster->_particleSystem->transform().LocalScale(), eng::Vec3(0.15f, height, 0.15f)) << power;
    }
}

}  // namespace
}  // namespace Korvane::Test
