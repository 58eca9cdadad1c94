#pragma once
// A headless engine with a scripted finger, a seeded generator, an in-memory preference
// store, a game camera, and helpers to build the ship and broadcast game states. A test
// must leave the bus as it found it.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "game/core/camera/CameraManager.h"
#include "game/core/events/EventManager.h"
#include "support/BroadcastState.h"

namespace Korvane::Test {

// A platform without window whose pointer events come from a script, frame by frame.
class ScriptedPlatform : public eng::Platform {
public:
    std::deque<eng::RawInput> frames;
    bool IsHeadless() const override { return true; }
    void PollInput(eng::RawInput& out) override {
        if (frames.empty()) return;
        out = frames.front();
        frames.pop_front();
    }
    void Render(const eng::DrawList&) override {}
    bool SaveScreenshot(const std::string&, std::string& error) override {
        error = "none";
        return false;
    }
    void PaceFrame(int) override {}
    eng::AudioDevice& Audio() override { return *_audio; }

private:
    std::unique_ptr<eng::AudioDevice> _audio = eng::CreateSilentAudioDevice();
};

class GameplayTest : public ::testing::Test {
protected:
    ScriptedPlatform platform;
    std::unique_ptr<eng::Runtime> runtime;
    eng::Engine* engine = nullptr;
    eng::Camera* camera = nullptr;

    void SetUp() override {
        ASSERT_EQ(EventManager::TotalListenerCount(), 0u);
        runtime = std::make_unique<eng::Runtime>(eng::RuntimeOptions{.seed = 1234});
        engine = &runtime->StartEngine(&platform);
        eng::GameObject* cam = eng::GameObject::Create("Main Camera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<eng::Camera>();
        cam->AddComponent<CameraManager>()->Camera = camera;
    }
    // Ends the engine before the test's own objects go.
    void StopEngine() {
        engine = nullptr;
        runtime->StopEngine();
    }
    void TearDown() override {
        StopEngine();
        runtime.reset();
        EXPECT_EQ(EventManager::TotalListenerCount(), 0u) << "a listener was left on the bus";
    }

    static void Broadcast(GameState state, SummaryType summary = SummaryType::None) {
        Testing::BroadcastState(state, summary);
    }

    // A finger event for the next frame, at a logical screen point (bottom-left origin).
    void Finger(eng::RawPointerEvent::Kind kind, eng::Vec2 screen, int frameOffset = 0) {
        while (platform.frames.size() <= size_t(frameOffset)) platform.frames.emplace_back();
        eng::RawPointerEvent e;
        e.kind = kind;
        e.fingerId = 0;
        e.position = {screen.x, float(eng::kLogicalHeight) - screen.y};
        platform.frames[size_t(frameOffset)].pointers.push_back(e);
    }

    eng::Vec2 ScreenOf(eng::Vec3 world) const {
        eng::Vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
};

}  // namespace Korvane::Test
