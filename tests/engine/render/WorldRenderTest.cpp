// Sprites and particles in the draw list: placement through the camera, ordering, the
// headless shortcut, and the particle lifecycle.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/UiBuilder.h"

namespace eng {
namespace {

// Members are built in declaration order, so the engine and the library exist before the camera
// object is created. They are destroyed in reverse order, after the destructor's body has run.
struct WorldFixture : ::testing::Test {
    Engine engine;
    SpriteLibrary library;
    GameObject* camera = GameObject::Create("Main Camera");
    WorldFixture() {
        camera->transform().SetPosition({0, 0, -10});
        camera->AddComponent<Camera>();
        // The paint function can stay empty because these tests read only the registered size and
        // the draw commands, not pixels.
        library.Register("ship", 200, 100, [](Image&) {});
        RenderSystem::SetSpriteLibrary(&library);
    }
    ~WorldFixture() override {
        // RenderSystem holds these settings statically, beyond one test. Without the reset it
        // would keep a pointer to a destroyed library, and headless building would stay on for
        // later tests.
        RenderSystem::SetSpriteLibrary(nullptr);
        RenderSystem::SetBuildWhenHeadless(false);
    }
    // The name is given to the game object only; the picture is always "ship", so tests tell
    // sprites apart by colour or sort key.
    SpriteRenderer* Sprite(const char* name, Vec3 at, int layer = 0, int order = 0) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(at);
        auto* r = o->AddComponent<SpriteRenderer>("ship");
        r->SetSortingLayer(layer);
        r->SetSortingOrder(order);
        return r;
    }
    // Builds the list directly from the current state without stepping the engine, so changes made
    // just before the call show and no time passes. The commands are returned by value because the
    // list is local.
    std::vector<DrawCmd> Build() {
        DrawList list;
        RenderSystem::Build(list);
        return list.Commands();
    }
};

TEST_F(WorldFixture, SpritesLandThroughTheCameraInNativeOrWorldSize) {
    SpriteRenderer* s = Sprite("a", {1, 2, 0});
    s->gameObject()->transform().SetRotation(30.f);
    s->SetColor(Color(1, 0, 0, 0.5f));
    auto cmds = Build();
    ASSERT_EQ(cmds.size(), 1u);
    // 192 pixels per unit; native 200 x 100 at 100 pixels per unit is 2 x 1 units.
    EXPECT_EQ(cmds[0].center, Vec2(540 + 192, 960 - 2 * 192));
    EXPECT_EQ(cmds[0].size, Vec2(2 * 192, 192));
    EXPECT_FLOAT_EQ(cmds[0].rotationDeg, -30.f);  // counter-clockwise in the world, clockwise on screen
    EXPECT_EQ(cmds[0].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(cmds[0].texture, "ship");
    // An explicit size and a mirrored scale.
    s->SetSize({0.5f, 0.5f});
    s->gameObject()->transform().SetLocalScale({-2, 1, 1});
    cmds = Build();
    // The explicit size replaces the native one and the scale still applies: 0.5 * 2 * 192 = 192
    // wide and 0.5 * 192 = 96 high. The minus sign only sets the flip, so sizes stay positive.
    EXPECT_EQ(cmds[0].size, Vec2(192, 96));
    EXPECT_EQ(cmds[0].flip, 1);
    // Hidden, disabled, or off screen: nothing.
    s->SetVisible(false);
    EXPECT_TRUE(Build().empty());
    s->SetVisible(true);
    // 40 units is 7680 pixels right of the middle, far beyond the sprite's own width, so it is
    // culled.
    s->gameObject()->transform().SetPosition({40, 0, 0});
    EXPECT_TRUE(Build().empty());
}

TEST_F(WorldFixture, SortedByLayerThenOrderAndTheUiAboveAll) {
    Sprite("front layer", {0, 0, 0}, 2, -5);
    Sprite("order 3", {0, 0, 0}, 0, 3);
    Sprite("plain", {0, 0, 0}, 0, 0);
    // The high order must not lift this sprite out of its layer: order only counts between sprites
    // of the same layer.
    Sprite("back layer", {0, 0, 0}, -1, 100);
    GameObject* canvas = MakeCanvas("UI");
    MakeImage(canvas, "Box", Color::White());
    std::vector<int> keys;
    for (auto& c : Build()) keys.push_back(c.sortKey);
    EXPECT_EQ(keys, (std::vector<int>{RenderSystem::WorldSortKey(-1, 100), RenderSystem::WorldSortKey(0, 0),
                                      RenderSystem::WorldSortKey(0, 3), RenderSystem::WorldSortKey(2, -5),
                                      RenderSystem::UiSortKey(0)}));
    // Even large layer and order values must stay below a strongly negative UI order, or world
    // sprites would cover the interface.
    EXPECT_LT(RenderSystem::WorldSortKey(2000, 49999), RenderSystem::UiSortKey(-100000));
}

TEST_F(WorldFixture, DepthAndEnableOrderBreakTies) {
    SpriteRenderer* a = Sprite("a", {0, 0, 0});
    SpriteRenderer* b = Sprite("b", {0, 0, 0});
    // The camera looks from z = -10, so z = 200 is farther away. This sprite is drawn first
    // although it was enabled last, which shows that depth counts before enable order.
    SpriteRenderer* far = Sprite("far", {0, 0, 200});
    a->SetColor(Color(1, 0, 0, 1));
    b->SetColor(Color(0, 1, 0, 1));
    far->SetColor(Color(0, 0, 1, 1));
    auto colours = [&] {
        std::vector<Color> out;
        for (auto& c : Build()) out.push_back(c.color);
        return out;
    };
    EXPECT_EQ(colours(), (std::vector<Color>{far->GetColor(), a->GetColor(), b->GetColor()}));
    // Re-enabled, a goes behind b (it was enabled later now).
    a->SetEnabled(false);
    a->SetEnabled(true);
    // Later commands are drawn over earlier ones with the same key, so a now ends up on top of b.
    EXPECT_EQ(colours(), (std::vector<Color>{far->GetColor(), b->GetColor(), a->GetColor()}));
}

TEST_F(WorldFixture, HeadlessFramesBuildNoDrawListUnlessAsked) {
    Sprite("a", {0, 0, 0});
    // The counter is static and may already hold frames from earlier tests, so only differences
    // from this value are checked.
    const uint64_t before = RenderSystem::BuiltFrames();
    engine.StepFrames(5);
    EXPECT_EQ(RenderSystem::BuiltFrames(), before);
    EXPECT_EQ(engine.Draw().Size(), 0u);
    RenderSystem::RequestBuild();
    engine.Step();
    EXPECT_EQ(engine.Draw().Size(), 1u);
    engine.Step();
    // A frame without a build leaves the list empty instead of keeping the previous frame's
    // commands.
    EXPECT_EQ(engine.Draw().Size(), 0u);  // once only
    RenderSystem::SetBuildWhenHeadless(true);
    engine.StepFrames(2);
    // One requested frame and two with the setting on make three; the plain headless steps add
    // nothing.
    EXPECT_EQ(RenderSystem::BuiltFrames(), before + 3);
}

struct ParticleFixture : WorldFixture {
    ParticleSystem* ps = nullptr;
    ParticleFixture() {
        // A fixed seed makes the random values repeatable from run to run.
        Random::InitState(7);
        GameObject* o = GameObject::Create("Sparks");
        ps = o->AddComponent<ParticleSystem>();
        // The component already plays once added, but its first particles come with the first
        // step, so settings made here still apply to them.
        ps->main.duration = 1.f;
        ps->main.loop = false;
        ps->main.startLifetime = 0.5f;
        // With no steady emission the counts below come from the bursts alone and can be exact.
        ps->emission.rateOverTime = 0.f;
        ps->emission.bursts = {{0.f, 10}, {0.5f, 5}};
    }
};

TEST_F(ParticleFixture, BurstsLiveTheirLifetimeAndANonLoopingSystemEnds) {
    ASSERT_TRUE(ps->IsPlaying());  // plays when enabled
    engine.Step();
    EXPECT_EQ(ps->ParticleCount(), 10);
    // That makes 16 frames at 60 per second, about 0.27 s: before the second burst and within the
    // first one's lifetime of 0.5 s.
    engine.StepFrames(15);
    EXPECT_EQ(ps->ParticleCount(), 10);
    engine.StepFrames(19);  // 0.58 s: the first burst has died, the second has fired
    EXPECT_EQ(ps->ParticleCount(), 5);
    engine.StepFrames(30);  // the cycle ends: no more emission
    EXPECT_FALSE(ps->IsEmitting());
    // 65 frames are about 1.08 s, but the clock of a system that does not loop stops at its
    // duration.
    EXPECT_FLOAT_EQ(ps->Time(), 1.f);
    engine.StepFrames(5);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
    // Played again, it starts over.
    ps->Play();
    engine.Step();
    EXPECT_EQ(ps->ParticleCount(), 10);
}

TEST_F(ParticleFixture, StopLetsParticlesFinishAndClearRemovesThem) {
    engine.StepFrames(3);
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    // Stopping ends emission at once, yet the system counts as alive while particles remain.
    EXPECT_TRUE(ps->IsAlive());
    engine.StepFrames(40);  // past the second burst's time: nothing new
    EXPECT_EQ(ps->ParticleCount(), 0);
    ps->Play();
    engine.Step();
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0);
    // Clear drops the particles without stopping playback, unlike Stop(true) below, which does
    // both.
    EXPECT_TRUE(ps->IsPlaying());
    ps->Stop(true);
    engine.Step();
    EXPECT_EQ(ps->ParticleCount(), 0);
    // Paused game time holds the particles still unless they run unscaled.
    ps->Play();
    engine.Step();
    // With a time scale of zero, frames still run but the system's clock and its particles stand
    // still.
    Time::SetTimeScale(0.f);
    const float t = ps->Time();
    engine.StepFrames(10);
    EXPECT_FLOAT_EQ(ps->Time(), t);
    EXPECT_EQ(ps->ParticleCount(), 10);
    // The scale is set through a static call, so it is put back to avoid slowing whatever runs
    // next.
    Time::SetTimeScale(1.f);
}

TEST_F(ParticleFixture, LoopingRateEmissionIsSteadyAndTheSameForTheSameSeed) {
    auto run = [&](uint64_t seed) {
        // Clearing first gives both runs the same start; particles left from the previous run
        // would spoil the count and the comparison.
        ps->Stop(true);
        ps->SetRandomSeed(seed);
        ps->main.loop = true;
        // Speeds are drawn from a range, so equal velocities show that the seed repeats the random
        // values and not just the count.
        ps->main.startSpeed = {1.f, 3.f};
        ps->emission.bursts.clear();
        ps->emission.rateOverTime = 60.f;
        ps->Play();
        // Two seconds cover two cycles of one second, so a gap in emission where the loop restarts
        // would show in the count.
        engine.StepFrames(120);
        return ps->Particles();
    };
    const auto first = run(3);
    EXPECT_NEAR(first.size(), 30u, 1u);  // 60 per second living half a second
    EXPECT_TRUE(ps->IsPlaying());
    const auto again = run(3);
    // The sizes must match before the loop indexes both lists with one index.
    ASSERT_EQ(first.size(), again.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].velocity, again[i].velocity);
    // They draw, fading towards the end colour.
    RenderSystem::SetBuildWhenHeadless(true);
    auto cmds = Build();
    ASSERT_EQ(cmds.size(), again.size());
    EXPECT_EQ(cmds[0].texture, "ui/soft");
    EXPECT_LT(cmds[0].color.a, 1.f);
}

TEST_F(ParticleFixture, WorldParticlesStayWhereTheyWereBornLocalOnesFollowAndGravityPulls) {
    // Without a starting speed, only gravity and the moved object can shift the particles.
    ps->main.startSpeed = 0.f;
    ps->main.gravityModifier = 1.f;
    for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
        // Removes the particles of the previous pass, so that cmds[0] belongs to the space now
        // being tested.
        ps->Stop(true);
        ps->main.simulationSpace = space;
        ps->gameObject()->transform().SetPosition({0, 0, 0});
        ps->Play();
        engine.Step();
        // The object moves one unit, or 192 pixels, after the burst was born; only local particles
        // should follow it.
        ps->gameObject()->transform().SetPosition({1, 0, 0});
        engine.StepFrames(6);  // 0.1 s of falling
        RenderSystem::SetBuildWhenHeadless(true);
        const std::vector<DrawCmd> cmds = Build();
        ASSERT_FALSE(cmds.empty());
        const float expectX = space == SimulationSpace::World ? 540.f : 540.f + 192.f;
        EXPECT_NEAR(cmds[0].center.x, expectX, 0.5f);
        // Down the screen by about g t^2 / 2 (plus a frame's step).
        EXPECT_GT(cmds[0].center.y, 960.f + 0.5f * 9.81f * 0.1f * 0.1f * 192.f * 0.8f);
    }
}

}  // namespace
}  // namespace eng
