/*
 * Drives the pause panel over a run that has really begun and checks the ways out of it: closing,
 * restarting and giving up. SetUp starts the run and opens the panel through the pause button, so
 * each test begins with game time stopped. From there the tests step frames, which go on while
 * game time stands still, and compare the time scale, the run clock, the profile's energy and the
 * recorded state changes.
 */
#include "game/screens/inrun/PanelPause.h"

#include "game/core/state/PauseManager.h"
#include "game/screens/inrun/PanelGamePlay.h"
#include "game/screens/inrun/PauseButton.h"
#include "game/screens/summary/PanelSummary.h"
#include "ScreensFixture.h"

namespace Korvane::Testing {
namespace {

using UI::PanelPause;

class PauseMenuTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        BeginRun();
        Find<PauseButton>()->OpenPausePanel();
    }
    PanelPause& Pause() { return *PanelPause::Instance(); }
};

TEST_F(PauseMenuTest, TheGameStaysStoppedUntilTheCloseFadeHasFinished) {
    EXPECT_EQ(eng::Time::TimeScale(), 0.f);
    game.StepFrames(20);
    EXPECT_TRUE(Pause().IsOpen);
    const float clock = GameManager::Instance()->CurrentTime();

    Pause().ButtonClosePausePanel();
    // At 60 frames a second the 0.25 s fade lasts 15 frames: after 14 the game is still stopped,
    // after 14 + 2 = 16 it runs again.
    game.StepFrames(14);
    EXPECT_EQ(eng::Time::TimeScale(), 0.f);
    EXPECT_EQ(GameManager::Instance()->CurrentTime(), clock);
    game.StepFrames(2);  // the 0.25 s fade is over
    EXPECT_EQ(eng::Time::TimeScale(), 1.f);
    EXPECT_FALSE(Pause().Root()->ActiveSelf());
}

TEST_F(PauseMenuTest, RestartPlaysTheStartMessageAgainAndChargesAgain) {
    game.StepFrames(20);
    const int energy = Profile().Energy;
    // Stays -1 if the listener never hears StartMessage, so a missed broadcast cannot pass for a
    // scale of 0.
    float scaleAtBroadcast = -1.f;
    struct Listener {
        float* scale;
        void On(GameStateData& data) {
            if (data.GameState == GameState::StartMessage) *scale = eng::Time::TimeScale();
        }
    } listener{&scaleAtBroadcast};
    EventManager::OnGameStateChanged.Add(&listener, &Listener::On);
    // Drops the StartMessage and Start recorded by BeginRun in SetUp, so that front() below finds
    // the restart's own.
    game.ClearStates();
    Pause().ButtonRestartGame();
    // The listener lives on this stack frame, so it is removed before the ASSERT below can leave
    // the test early.
    EventManager::OnGameStateChanged.Remove(&listener, &Listener::On);

    EXPECT_EQ(scaleAtBroadcast, 0.f);  // listeners run while the game is still stopped
    EXPECT_EQ(Profile().Energy, energy - Profile().EntryEnergyCost);
    ASSERT_TRUE(game.StepUntil([&] { return !game.StatesOf(GameState::Start).empty(); }, 400));
    EXPECT_GE(game.StatesOf(GameState::Start).front().Frame - game.StatesOf(GameState::StartMessage).front().Frame,
              15 + 210);
}

TEST_F(PauseMenuTest, GiveUpEndsTheRunWithItsSummaryAndRefundsTheEntryCost) {
    game.StepFrames(20);
    const int energy = Profile().Energy;
    Pause().ButtonGiveUp();
    const auto summaries = game.StatesOf(GameState::Summary);
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_EQ(summaries[0].SummaryType, SummaryType::GiveUp);
    EXPECT_EQ(Profile().Energy, energy + Profile().EntryEnergyCost);
    EXPECT_EQ(eng::Time::TimeScale(), 1.f);  // the summary's reveal runs in game time
    StepRealSeconds(0.5);
    auto* title = Find<UI::PanelSummary>()->_textDestroy->GetComponent<eng::Label>();
    EXPECT_EQ(TextOf(title), "GIVE UP");
    EXPECT_FALSE(Find<UI::PanelGamePlay>()->Root()->ActiveSelf());
}

}  // namespace
}  // namespace Korvane::Testing
