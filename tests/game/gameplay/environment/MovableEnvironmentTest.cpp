// The scrolling scenery: down at its speed, back to the top (and depth 200) at its lower
// bound, the particle effect restarted at the wrap.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Engine.h"
#include "game/gameplay/environment/MovableEnvironment.h"

namespace Korvane::Test {
namespace {

// Checks a scenery piece that sinks by its speed times the frame time and, once at or below its
// lower bound, jumps to its upper bound at depth 200. The move comes first and the bound is tested
// on the new position, so a wrap shows in the same frame. A second test sees that the jump also
// starts the attached particle effect.
TEST(MovableEnvironment, ScrollsDownAndWrapsToTheTopAtItsLowerBound) {
    eng::Engine engine;
    struct Case {
        const char* what;
        float startY, startZ, minY, maxY;
        float expectY, expectZ;
    } cases[] = {
        {"above the bound: it only moves", 3.f, 5.f, 1.f, 8.f, 3.f - 1.f / 60.f, 5.f},
        {"reaching the bound exactly wraps", 1.f + 1.f / 60.f, 5.f, 1.f, 8.f, 8.f, 200.f},
        {"bounds the wrong way round: it wraps every frame", 8.f, 0.f, 10.f, 4.f, 4.f, 200.f},
    };
    for (const Case& c : cases) {
        eng::GameObject* obj = eng::GameObject::Create("Piece");
        obj->transform().SetPosition({0.5f, c.startY, c.startZ});
        auto* piece = obj->AddComponent<Korvane::MovableEnvironment>();
        // With a speed of 1 one frame moves the piece by 1/60. In the last case 8 sinks to about
        // 7.98, which is below the lower bound of 10, so the piece goes to the upper bound of 4
        // and would wrap again next frame.
        piece->_speed = 1.f;
        piece->_minY = c.minY;
        piece->_maxY = c.maxY;
        engine.Step();
        const eng::Vec3 p = obj->transform().Position();
        EXPECT_FLOAT_EQ(p.x, 0.5f) << c.what;
        EXPECT_NEAR(p.y, c.expectY, 1e-4f) << c.what;
        EXPECT_FLOAT_EQ(p.z, c.expectZ) << c.what;
        // Removed so that one piece at a time lives in the engine the cases share.
        eng::Destroy(obj);
    }
}

TEST(MovableEnvironment, RestartsItsParticlesAtTheWrap) {
    eng::Engine engine;
    eng::GameObject* obj = eng::GameObject::Create("Dust");
    // Kept inactive while it is put together, so that the particle system wakes with playOnAwake
    // already off.
    obj->SetActive(false);
    // Speed and bounds keep the component's defaults here, and from 1.01 a single frame has to
    // reach the lower bound; the depth check at the end confirms the wrap.
    obj->transform().SetPosition({0.f, 1.01f, 0.f});
    auto* particles = obj->AddComponent<eng::ParticleSystem>();
    particles->main.playOnAwake = false;
    particles->main.loop = false;
    particles->emission.rateOverTime = 0.f;
    particles->emission.bursts = {{0.f, 5, 1, 0.1f}};
    auto* piece = obj->AddComponent<Korvane::MovableEnvironment>();
    piece->_particleSystem = particles;
    obj->SetActive(true);
    // Silent before the step, so the wrap is what starts the effect.
    EXPECT_FALSE(particles->IsPlaying());
    engine.Step();
    EXPECT_TRUE(particles->IsPlaying());
    EXPECT_EQ(obj->transform().Position().z, 200.f);
}

}  // namespace
}  // namespace Korvane::Test
