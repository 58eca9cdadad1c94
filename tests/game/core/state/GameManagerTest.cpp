// The start-up sequence, frame by frame, and the run clock.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/time/Time.h"
#include "game/core/data/PanelName.h"
#include "game/core/events/EventManager.h"
#include "game/core/state/GameManager.h"
#include "game/core/state/PauseManager.h"
#include "game/core/camera/CameraManager.h"
#include "game/core/ui/Panel.h"
#include "game/core/ui/UIManager.h"
#include "game/services/analytics/FirebaseManager.h"
#include "game/services/online/OnlineManager.h"
#include "support/FakeServices.h"
#include "support/GameHarness.h"

namespace Korvane {
namespace {

using Testing::GameHarness;

// A stand-in for the daily-reward screen in the game's panel registry: the start-up's
// request opens it at the end of the frame it was made in.
class DailyRewardStandIn : public UI::Panel {};

// The scene's own calendar when it has one (the first panel of a name is the one that
// opens), else a stand-in.
UI::Panel* AddDailyRewardStandIn(GameHarness& game) {
    for (const eng::Ref<UI::Panel>& registered : game.Find<UI::UIManager>()->PanelList)
        if (registered && registered->PanelName == PanelName::DailyReward) return registered.Get();
    auto* screen = eng::GameObject::Create("DailyRewardStandIn");
    auto* root = eng::GameObject::Create("Root", screen);
    // The root starts inactive, so Opening() is false until the panel is really opened.
    root->SetActive(false);
    auto* panel = screen->AddComponent<DailyRewardStandIn>();
    panel->PanelName = PanelName::DailyReward;
    panel->SetRoot(root);
    game.Find<UI::UIManager>()->PanelList.push_back(panel);
    return panel;
}

// Looks at the root and not at IsOpen, because the root is switched on when the opening begins
// while IsOpen waits for the end of the fade.
bool Opening(const UI::Panel* panel) { return panel->Root()->ActiveSelf(); }

// The frames of the log entries whose message is exactly `text`.
std::vector<int64_t> FramesOf(const eng::LogCapture& log, const std::string& text) {
    // Repeats are kept, so comparing the result with a list of one frame also proves that the
    // message was logged just once.
    std::vector<int64_t> frames;
    for (const eng::LogEntry& e : log.Entries())
        if (e.message == text) frames.push_back(e.frame);
    return frames;
}

TEST(GameManagerStartupTest, BroadcastsAtTheEndsOfFourConsecutiveFramesThenRequestsTheDailyReward) {
    Testing::FakeOnlineBackend backend;
    Testing::FakeAnalyticsSdk analytics;
    // Both fakes are in place before the harness is built, so the start-up meets them from its
    // first frame. Being declared first, they are also destroyed after it.
    backend.Install();
    analytics.Install();
    // A value other than the expected 60, so that the check below shows the start-up setting the
    // rate.
    eng::Application::SetTargetFrameRate(30);
    GameHarness game;
    // The later frames are counted from this one, so the test fixes order and distance and not
    // absolute numbers: if it is 10, the four states fall on frames 11, 12, 13 and 14.
    const int64_t active = game.GamePlayActiveFrame();
    ASSERT_GT(active, 0);

    game.StepFrames(4);
    EXPECT_EQ(eng::Application::TargetFrameRate(), 60);
    const std::vector<GameState> expected = {GameState::SystemReset, GameState::SystemLoad, GameState::SystemReady,
                                             GameState::MainMenu};
    ASSERT_EQ(game.States().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Testing::StateRecord& r = game.States()[i];
        EXPECT_EQ(r.State, expected[i]) << i;
        EXPECT_EQ(r.SummaryType, SummaryType::None) << i;
        EXPECT_EQ(r.Frame, active + 1 + int64_t(i)) << i;
        // The phase matters as well as the frame: a broadcast made earlier in the same frame would
        // pass the frame check and still be too soon.
        EXPECT_EQ(r.Phase, eng::FramePhase::EndOfFrame) << i;
    }
    EXPECT_EQ(FramesOf(game.Log(), "System Reset"), std::vector<int64_t>{active + 1});
    EXPECT_EQ(FramesOf(game.Log(), "System Load"), std::vector<int64_t>{active + 2});
    EXPECT_EQ(FramesOf(game.Log(), "System Ready"), std::vector<int64_t>{active + 3});
    const int64_t mainMenu = active + 4;
    EXPECT_EQ(FramesOf(game.Log(), "System Main Menu"), std::vector<int64_t>{mainMenu});

    // One second of game time later: the daily-reward panel, then the services at the end
    // of that same frame.
    ASSERT_NE(game.Find<UI::UIManager>(), nullptr);
    // Added while the one-second wait is still running, so the panel is in the registry by the
    // time the request looks for it.
    UI::Panel* dailyReward = AddDailyRewardStandIn(game);
    // The wait is 60 frames long. After 59 neither the panel nor the services have moved, and the
    // next frame starts both.
    game.StepFrames(59);
    EXPECT_FALSE(Opening(dailyReward));
    EXPECT_EQ(backend.InitializeCalls(), 0);
    game.Step();
    EXPECT_TRUE(Opening(dailyReward));
    // The message is logged twice, with the broadcast and again when the wait ends 60 frames
    // later. The second one is not a second broadcast, as the count of states below shows.
    EXPECT_EQ(FramesOf(game.Log(), "System Main Menu"), (std::vector<int64_t>{mainMenu, mainMenu + 60}));
    EXPECT_EQ(backend.InitializeCalls(), 1);
    EXPECT_EQ(backend.InitializeFrame, mainMenu + 60);
    EXPECT_EQ(backend.InitializePhase, eng::FramePhase::EndOfFrame);
    EXPECT_EQ(analytics.DependencyChecks(), 1);
    EXPECT_EQ(game.States().size(), 4u) << "the start-up broadcasts nothing more";

    // StartSystem does not wait for the backend before starting analytics, and nothing
    // further happens until the services answer.
    game.StepFrames(10);
    EXPECT_EQ(backend.InitializeCalls(), 1);
    EXPECT_EQ(analytics.DependencyChecks(), 1);
    // The fake has not answered its dependency check, so the analytics were asked for but are not
    // ready.
    EXPECT_FALSE(FirebaseManager::IsInitialized());
}

TEST(GameManagerStartupTest, WaitsForGameTimeBeforeTheDailyReward) {
    GameHarness game;
    ASSERT_TRUE(game.RunUntilMainMenu());
    UI::Panel* dailyReward = AddDailyRewardStandIn(game);
    game.StepFrames(20);  // the screens' closes at start-up have ended (and resumed) by now
    // The pause falls about 20 frames into the 60-frame wait. The 120 frames that follow are two
    // real seconds, which would be more than enough if the wait ran in real time.
    PauseManager::Pause();
    game.StepFrames(120);
    EXPECT_FALSE(Opening(dailyReward));
    PauseManager::Resume();
    // Together with the 20 frames before the pause this goes past the 60 needed, so the test does
    // not depend on the exact frame in which the wait ends.
    game.StepFrames(60);
    EXPECT_TRUE(Opening(dailyReward));
}

TEST(GameManagerStartupTest, OnTheLocalServicesTheStartUpEndsQuietly) {
    GameHarness game;
    ASSERT_TRUE(game.RunUntilMainMenu());
    // Sixty frames are the wait for the daily reward, and the rest give the services room to
    // finish. No fake is installed in this test.
    game.StepFrames(62);
    EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Info, "Online services are not configured"));
    EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Info, "Firebase Analytics initialized"));
    EXPECT_TRUE(game.Log().Messages(eng::LogLevel::Error).empty());
    EXPECT_TRUE(FirebaseManager::IsInitialized());
}

TEST(GameManagerStartupTest, AMissingServiceEndsTheStartUpStepWithAnErrorAndTheGameGoesOn) {
    Testing::FakeAnalyticsSdk analytics;
    analytics.Install();
    GameHarness game;
    ASSERT_TRUE(game.RunUntilMainMenu());
    // Taken away after the main menu but before the wait ends, so the start-up finds it missing at
    // the moment it needs it.
    eng::Destroy(game.FindObject("Services/OnlineManager"));
    game.StepFrames(61);
    EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Error, "no OnlineManager"));
    EXPECT_EQ(analytics.DependencyChecks(), 0) << "the step ended before analytics";
    // The failed step must not take the run clock with it: a run started afterwards still counts.
    game.Broadcast(GameState::Start);
    game.Step();
    EXPECT_GT(GameManager::Instance()->CurrentTime(), 0.f);
}

// The run clock: a harness at the main menu with a recorder on OnCurrentTimeChanged.
class RunClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilMainMenu());
        manager = GameManager::Instance();
        ASSERT_NE(manager, nullptr);
        // Subscribes after the start-up has reached the main menu, so values raised on the way
        // there are not recorded.
        GameManager::OnCurrentTimeChanged.Add(this, &RunClockTest::Record);
    }
    // The event is static and outlives the fixture. A listener left on it would point to a
    // destroyed object in the next test.
    void TearDown() override { GameManager::OnCurrentTimeChanged.Remove(this, &RunClockTest::Record); }
    void Record(float value) { raised.push_back(value); }
    // The values raised during the next frame.
    std::vector<float> NextFrame() {
        // Values raised by an earlier broadcast or frame are dropped first, so the size of the
        // result is the number of raises in this one frame.
        raised.clear();
        game.Step();
        return raised;
    }
    void Special(SpecialEnemyAction action) { EventManager::OnSpecialEnemyActionRecordedEvent(action); }

    GameHarness game;
    GameManager* manager = nullptr;
    std::vector<float> raised;
};

TEST_F(RunClockTest, StartRaisesZeroThenEveryRunningFrameRaisesTwice) {
    EXPECT_TRUE(NextFrame().empty()) << "no run yet";
    // Puts the clock at a value other than 0 and forgets that raise, so the single 0 below has to
    // come from Start, and before a frame has run.
    manager->SetCurrentTime(42.f);
    raised.clear();
    game.Broadcast(GameState::Start);
    EXPECT_EQ(raised, std::vector<float>{0.f});

    const float dt = 1.f / 60.f;
    const std::vector<float> first = NextFrame();
    // A running frame writes the clock twice: first with the frame's time added, then with the
    // limit applied. Far below the limit both values are the same, here 1/60.
    ASSERT_EQ(first.size(), 2u);
    EXPECT_FLOAT_EQ(first[0], dt);
    EXPECT_FLOAT_EQ(first[1], dt);
    // With the frame above this makes 60 frames, or one second.
    game.StepFrames(59);
    EXPECT_NEAR(manager->CurrentTime(), 1.f, 1e-4f);
}

TEST_F(RunClockTest, HeldWhileASpecialEnemyLivesAndStoppedBySummary) {
    game.Broadcast(GameState::Start);
    game.StepFrames(30);
    const float before = manager->CurrentTime();

    Special(SpecialEnemyAction::Spawned);
    // A held clock raises nothing at all. That differs from a pause, where the unchanged value is
    // still raised twice.
    EXPECT_TRUE(NextFrame().empty());
    EXPECT_FLOAT_EQ(manager->CurrentTime(), before);
    Special(SpecialEnemyAction::Destroyed);
    // The hold is lifted by the next frame, and the clock goes on from where it stood.
    EXPECT_EQ(NextFrame().size(), 2u);

    // Summary stops the clock at its value, which the summary's ad rule reads.
    const float final = manager->CurrentTime();
    game.Broadcast(GameState::Summary, SummaryType::Win);
    EXPECT_TRUE(NextFrame().empty());
    EXPECT_FLOAT_EQ(manager->CurrentTime(), final);
    EXPECT_FALSE(manager->IsGameStarted());

    // A restart from the pause menu stops the old run's clock too; the new Start sets it to 0.
    game.Broadcast(GameState::Start);
    game.StepFrames(30);
    game.Broadcast(GameState::StartMessage);
    const float restarted = manager->CurrentTime();
    // The old value stays in place between StartMessage and the next Start: the clock is stopped
    // there, not cleared.
    EXPECT_TRUE(NextFrame().empty());
    EXPECT_FLOAT_EQ(manager->CurrentTime(), restarted);
    EXPECT_FALSE(manager->IsGameStarted());
}

TEST_F(RunClockTest, StartClearsAHoldLeftFromTheLastRun) {
    game.Broadcast(GameState::Start);
    Special(SpecialEnemyAction::Spawned);
    game.Broadcast(GameState::Summary, SummaryType::Lose);
    // The hold outlasts the run, because the special enemy was never reported as destroyed.
    // Without the reset at Start the next run's clock would stand still.
    EXPECT_TRUE(manager->IsTimerStop());
    game.Broadcast(GameState::Start);
    EXPECT_EQ(NextFrame().size(), 2u);
    EXPECT_GT(manager->CurrentTime(), 0.f);
}

TEST_F(RunClockTest, DestroyedWithoutSpawnedOnlyClearsTheHold) {
    // The report comes with no run going on. Lifting a hold must not start the clock by itself.
    Special(SpecialEnemyAction::Destroyed);
    EXPECT_FALSE(manager->IsTimerStop());
    EXPECT_FALSE(manager->IsGameStarted());
    EXPECT_TRUE(NextFrame().empty());
}

TEST_F(RunClockTest, StandsAtSixHundredButIsStillWrittenTwicePerFrame) {
    game.Broadcast(GameState::Start);
    // One frame later this is 599.99 + 0.0167, just over 600.006, so the first write passes the
    // limit and the second brings it back to 600. Each later frame goes from 600 to about 600.017
    // and back.
    manager->SetCurrentTime(599.99f);
    for (int frame = 0; frame < 3; ++frame) {
        const std::vector<float> values = NextFrame();
        ASSERT_EQ(values.size(), 2u);
        EXPECT_GT(values[0], 600.f) << frame;
        // Compared exactly, since the second write stores the limit itself and not a sum.
        EXPECT_EQ(values[1], 600.f) << frame;
        EXPECT_EQ(manager->CurrentTime(), 600.f);
    }
}

TEST_F(RunClockTest, PausedTimeDoesNotAdvanceAndPausesAreNotCounted) {
    game.Broadcast(GameState::Start);
    game.StepFrames(20);
    game.Log().Clear();  // past the level-up screen's first close at start-up, which resumes the time
    const float before = manager->CurrentTime();
    // Two pauses followed by a single Resume: if pauses were counted, the time would still be
    // standing after it.
    PauseManager::Pause();
    PauseManager::Pause();
    const std::vector<float> paused = NextFrame();
    // The clock is not held during a pause. It still runs its two writes, but adds a frame time of
    // 0.
    ASSERT_EQ(paused.size(), 2u);
    EXPECT_FLOAT_EQ(paused[1], before);
    EXPECT_TRUE(PauseManager::Instance()->IsPaused());

    PauseManager::Resume();
    EXPECT_EQ(eng::Time::TimeScale(), 1.f);
    EXPECT_FALSE(PauseManager::Instance()->IsPaused());
    NextFrame();
    EXPECT_GT(manager->CurrentTime(), before);
    // The second Pause changes nothing in the time scale, yet it is logged like the first.
    EXPECT_EQ(game.Log().Count(eng::LogLevel::Info, "Pause"), 2);
    EXPECT_EQ(game.Log().Count(eng::LogLevel::Info, "Resume"), 1);

    // Toggle flips the pause; Start always runs the time again.
    PauseManager::Toggle();
    EXPECT_EQ(eng::Time::TimeScale(), 0.f);
    PauseManager::Toggle();
    EXPECT_EQ(eng::Time::TimeScale(), 1.f);
    PauseManager::Pause();
    game.Broadcast(GameState::Start);
    EXPECT_EQ(eng::Time::TimeScale(), 1.f);
}

TEST_F(RunClockTest, DisablingRemovesBothListenersAndEnablingAddsEachOnce) {
    // Other objects listen to these events too, so the test compares against the counts found here
    // and not against fixed numbers.
    const size_t states = EventManager::OnGameStateChanged.ListenerCount();
    const size_t specials = EventManager::OnSpecialEnemyActionRecorded.ListenerCount();
    manager->SetEnabled(false);
    EXPECT_EQ(EventManager::OnGameStateChanged.ListenerCount(), states - 1);
    EXPECT_EQ(EventManager::OnSpecialEnemyActionRecorded.ListenerCount(), specials - 1);
    raised.clear();
    // With its listeners removed the manager does not hear the broadcast, so the clock is not even
    // set to 0.
    game.Broadcast(GameState::Start);
    EXPECT_TRUE(raised.empty());

    // Switching on, off and on again would leave a second listener behind if enabling added one
    // without disabling taking it away.
    manager->SetEnabled(true);
    manager->SetEnabled(false);
    manager->SetEnabled(true);
    EXPECT_EQ(EventManager::OnGameStateChanged.ListenerCount(), states);
    EXPECT_EQ(EventManager::OnSpecialEnemyActionRecorded.ListenerCount(), specials);
    raised.clear();
    game.Broadcast(GameState::Start);
    EXPECT_EQ(raised, std::vector<float>{0.f}) << "one handler call per broadcast";
}

// Every manager of the game scene: a second instance destroys its own object and the
// first stays registered.
template <class T>
void ExpectSecondInstanceGoes(Testing::GameHarness& game) {
    T* first = T::Instance();
    ASSERT_NE(first, nullptr);
    eng::GameObject* second = eng::GameObject::Create("Second");
    second->AddComponent<T>();
    // True before a frame has run, so the second manager gives up its object while it is being
    // added.
    EXPECT_FALSE(second->IsAlive());
    EXPECT_EQ(T::Instance(), first);
    // The frame lets the removal of the second object run its course, which must not clear the
    // instance that belongs to the first.
    game.Step();
    EXPECT_EQ(T::Instance(), first);
}

TEST(SingletonRuleTest, ASecondManagerDestroysItsOwnObject) {
    GameHarness game;
    // The checks share one harness and each runs a frame of it, so the real managers stay in use
    // while the second ones come and go.
    ExpectSecondInstanceGoes<GameManager>(game);
    ExpectSecondInstanceGoes<PauseManager>(game);
    ExpectSecondInstanceGoes<CameraManager>(game);
    ExpectSecondInstanceGoes<UI::UIManager>(game);
    ExpectSecondInstanceGoes<OnlineManager>(game);
    ExpectSecondInstanceGoes<FirebaseManager>(game);
    // The doomed GameManager never subscribed: the start-up still broadcasts once.
    ASSERT_TRUE(game.RunUntilMainMenu());
    EXPECT_EQ(game.StatesOf(GameState::MainMenu).size(), 1u);
}

}  // namespace
}  // namespace Korvane
