// The scene fader: the loading percentage, the cover's fades in real time, the load with
// its progress, and the uncovering half a second of game time after every MainMenu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/core/events/EventManager.h"
#include "game/core/scene/SceneFadeManager.h"
#include "game/scenes/BootScene.h"
#include "support/BroadcastState.h"

using namespace Korvane;

namespace {

TEST(LoadingPercentage, ScalesProgressToNinetyPercentAndRoundsHalvesToEven) {
    struct Case {
        float progress;
        int percentage;
    };
    // The expected values follow progress / 0.9 * 100, held between 0 and 100: 0.3 gives 33.3 and
    // shows 33, 0.6 gives 66.7 and shows 67, 0.95 would give 105.6 and shows 100. An exact half
    // goes to its even neighbour, so 0.0045 (0.5) shows 0 while 0.0135 (1.5) shows 2.
    const Case cases[] = {
        {0.f, 0},      {0.3f, 33},     {0.45f, 50},     {0.6f, 67},  {0.9f, 100}, {0.95f, 100},
        {1.f, 100},    {-0.2f, 0},     {0.0045f, 0},    {0.0135f, 2}, {0.009f, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(SceneFadeManager::LoadingPercentage(c.progress), c.percentage) << c.progress;
    EXPECT_EQ(SceneFadeManager::LoadingText(42), "Loading... %42");
    EXPECT_EQ(SceneFadeManager::LoadingText(0), "Loading... %0");
}

struct SceneFadeManagerTest : ::testing::Test {
    void SetUp() override {
        eng::SceneManager::Register("FadeTarget", [](eng::SceneDefinition& scene) {
            // Three stages decide the labels the tests expect: the progress climbs in thirds of
            // 0.9, so 0.3 and 0.6 show as 33 and 67 percent. Each stage holds its own copy of i,
            // so it can run after this loop has ended.
            for (int i = 0; i < 3; ++i) scene.Stage([i] { eng::GameObject::Create("Stage" + std::to_string(i)); });
        });
        fader = BootScene::BuildFader();
    }
    // The time scale is global and outlives the fixture. A test that ends with it at 0 would stop
    // game time for the next one.
    void TearDown() override { eng::Time::SetTimeScale(1.f); }

    bool Covered() const { return fader->Content()->ActiveSelf(); }
    float Alpha() const { return fader->ContentGroup()->Alpha(); }
    bool BarShown() const { return fader->SliderLoading()->gameObject()->ActiveSelf(); }
    std::string Label() const { return fader->TextLoading()->Text(); }

    static void MainMenuBroadcast() { Testing::BroadcastState(GameState::MainMenu); }

    // Covers and loads "FadeTarget"; returns the labels shown while loading, in order.
    std::vector<std::string> CoverAndLoad() {
        fader->LoadTo("FadeTarget");
        std::vector<std::string> labels;
        // The cover needs about 60 frames before the load even starts. The limit of 120 keeps a
        // load that never finishes from hanging the test.
        for (int i = 0; i < 120 && eng::SceneManager::ActiveScene()->Name() != "FadeTarget"; ++i) {
            engine.Step();
            // A label is stored when it differs from the last one, so a percentage that stands for
            // many frames counts once.
            if (labels.empty() || labels.back() != Label()) labels.push_back(Label());
        }
        engine.StepFrames(2);
        return labels;
    }

    // Members are initialized in the order they are declared, and engine comes out of runtime, so
    // runtime has to stay above it.
    eng::Runtime runtime;
    eng::Engine& engine = runtime.StartEngine();
    SceneFadeManager* fader = nullptr;
};

TEST_F(SceneFadeManagerTest, StartsIdleAndASecondFaderDestroysItself) {
    EXPECT_FALSE(Covered());
    EXPECT_EQ(Alpha(), 0.f);
    EXPECT_EQ(SceneFadeManager::Instance(), fader);
    SceneFadeManager* second = BootScene::BuildFader();
    // The second fader is already gone here, before a frame has run, and the first keeps its place
    // as the instance.
    EXPECT_FALSE(second->IsAlive());
    EXPECT_EQ(SceneFadeManager::Instance(), fader);
}

TEST_F(SceneFadeManagerTest, CoversInOneRealSecondThenShowsTheLoadAndSurvivesIt) {
    eng::Time::SetTimeScale(0.f);  // the cover's fade does not care
    fader->LoadTo("FadeTarget");
    EXPECT_TRUE(Covered());
    // At 60 frames a second, 59 frames leave the one-second fade a single frame short. The step
    // below completes it.
    engine.StepFrames(59);
    EXPECT_LT(Alpha(), 1.f);
    EXPECT_EQ(eng::SceneManager::ActiveScene()->Name(), "Untitled") << "the load waits for the cover";
    engine.Step();
    EXPECT_FLOAT_EQ(Alpha(), 1.f);
    EXPECT_TRUE(BarShown());
    EXPECT_EQ(fader->SliderLoading()->Value(), 0.f);

    // The list starts with the label already on show, so back() is valid on the first pass and the
    // start display is part of the comparison.
    std::vector<std::string> labels = {Label()};
    for (int i = 0; i < 30 && eng::SceneManager::ActiveScene()->Name() != "FadeTarget"; ++i) {
        engine.Step();
        if (labels.back() != Label()) labels.push_back(Label());
    }
    engine.StepFrames(2);
    EXPECT_EQ(eng::SceneManager::ActiveScene()->Name(), "FadeTarget");
    EXPECT_EQ(labels, (std::vector<std::string>{"Loading... %0", "Loading... %33", "Loading... %67"}))
        << "the last display is the last frame before the load was done";
    // The bar takes the rounded percentage, 67 / 100, and not the raw two thirds. A value of
    // 0.6667 would fail this comparison.
    EXPECT_FLOAT_EQ(fader->SliderLoading()->Value(), 0.67f);
    EXPECT_TRUE(fader->IsAlive()) << "the fader survives the change of scene";
    EXPECT_EQ(fader->gameObject()->GetScene(), eng::SceneManager::PersistentScene());
    EXPECT_TRUE(Covered());
}

TEST_F(SceneFadeManagerTest, MainMenuUncoversHalfAGameSecondLaterInOneRealSecond) {
    CoverAndLoad();
    eng::Time::SetTimeScale(0.f);
    MainMenuBroadcast();
    // Two real seconds pass here, far more than the half-second wait. A wait in real time would
    // have hidden the bar by now.
    engine.StepFrames(120);
    EXPECT_TRUE(BarShown()) << "the half-second wait follows game time";
    EXPECT_FLOAT_EQ(Alpha(), 1.f);

    eng::Time::SetTimeScale(1.f);
    // Half a second of game time is 30 frames: after 29 the bar still shows, and the next one
    // hides it and starts the fade.
    engine.StepFrames(29);
    EXPECT_TRUE(BarShown());
    engine.Step();
    EXPECT_FALSE(BarShown());
    eng::Time::SetTimeScale(0.f);  // the fade itself runs in real time
    engine.StepFrames(59);
    EXPECT_TRUE(Covered());
    EXPECT_GT(Alpha(), 0.f);
    // The sixtieth frame of the fade brings the alpha to 0 and switches the content off together.
    engine.Step();
    EXPECT_FALSE(Covered());
    EXPECT_EQ(Alpha(), 0.f);
}

// The menu under the cover is ready once the cover starts fading: from that frame on a tap
// goes through to it.
TEST_F(SceneFadeManagerTest, TheCoverTakesTapsOnlyUntilItStartsFading) {
    const eng::Vec2 centre{float(eng::kLogicalWidth) / 2.f, float(eng::kLogicalHeight) / 2.f};
    CoverAndLoad();
    EXPECT_TRUE(eng::EventSystem::IsPointerOverUI(centre)) << "the loading cover holds the taps";
    MainMenuBroadcast();
    // One frame short of the 30-frame wait, so the cover is still whole and still in the way.
    engine.StepFrames(29);
    EXPECT_TRUE(eng::EventSystem::IsPointerOverUI(centre));
    engine.Step();  // the fade starts
    EXPECT_TRUE(Covered());
    EXPECT_FALSE(eng::EventSystem::IsPointerOverUI(centre));

    // Lets the 60-frame fade end first, so the check after LoadTo is about a fresh cover. No frame
    // runs in between: the taps are held from the call itself.
    engine.StepFrames(60);
    fader->LoadTo("FadeTarget");
    EXPECT_TRUE(eng::EventSystem::IsPointerOverUI(centre)) << "a new cover holds the taps again";
}

TEST_F(SceneFadeManagerTest, EveryMainMenuRunsAFadeOutAndAHiddenCoverStaysHidden) {
    CoverAndLoad();
    MainMenuBroadcast();
    // Enough for the 30 frames of waiting and the 60 of fading.
    engine.StepFrames(100);
    ASSERT_FALSE(Covered());
    for (GameState other : {GameState::StartMessage, GameState::Start, GameState::Summary}) Testing::BroadcastState(other);
    MainMenuBroadcast();  // a return from a run
    // The whole length of a wait and a fade is checked frame by frame, because a cover that
    // flashed up for a moment would be hidden again by the end.
    for (int i = 0; i < 100; ++i) {
        engine.Step();
        EXPECT_FALSE(Covered()) << i;
        EXPECT_EQ(Alpha(), 0.f) << i;
    }
}

TEST_F(SceneFadeManagerTest, ALoadDoneAtItsFirstCheckLeavesTheStartDisplay) {
    eng::LogCapture log;
    fader->LoadTo("NoSuchScene");
    // The cover takes 60 frames and the other ten leave time for the load. The name is not
    // registered, no progress is ever displayed, and with no MainMenu broadcast the cover stays
    // up.
    engine.StepFrames(70);
    EXPECT_EQ(Label(), "Loading... %0");
    EXPECT_EQ(fader->SliderLoading()->Value(), 0.f);
    EXPECT_TRUE(Covered());
}

}  // namespace
