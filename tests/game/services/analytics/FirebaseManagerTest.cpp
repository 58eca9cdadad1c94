// Analytics start-up through a scripted service, and events before it is ready.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "game/core/events/EventManager.h"
#include "game/services/analytics/FirebaseManager.h"
#include "support/FakeServices.h"
#include "support/GameHarness.h"

namespace Korvane {
namespace {

using Event = Testing::FakeAnalyticsSdk::LoggedEvent;

// The fixture drives the analytics manager in a booted test game while sdk plays the outside
// service. The test decides when the dependency check is answered, and actions collects the
// statuses the manager raises.
class FirebaseManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        sdk.Install();
        // The event is static and outlives each fixture, so TearDown has to unsubscribe; a later
        // raise would otherwise call into a destroyed object.
        EventManager::OnFirebaseAction.Add(this, &FirebaseManagerTest::OnFirebaseAction);
        manager = game.Find<FirebaseManager>();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override { EventManager::OnFirebaseAction.Remove(this, &FirebaseManagerTest::OnFirebaseAction); }
    void OnFirebaseAction(FirebaseStatus status) { actions.push_back(status); }

    // Declared before game and therefore destroyed after it, so the fake still exists while the
    // game shuts down.
    Testing::FakeAnalyticsSdk sdk;
    Testing::GameHarness game;
    FirebaseManager* manager = nullptr;
    std::vector<FirebaseStatus> actions;
};

TEST_F(FirebaseManagerTest, EventsBeforeReadinessAreDroppedWithAWarningAndSentAfter) {
    // Logging is a static call and works without a started manager. The early event is not queued
    // either: the list compared at the end of this test starts with the event sent after start-up.
    FirebaseManager::LogEvent(FirebaseEvent::panel_open, "panel_name", "MainMenu");
    EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Warning, "Firebase is not initialized."));
    EXPECT_TRUE(sdk.Events.empty());

    Task<bool> start = manager->InitializeFirebaseSystem();
    sdk.AnswerDependencies(true);
    // The answer alone is not relied on to finish the start; a frame is stepped first so that the
    // waiting task can go on.
    game.Step();
    ASSERT_TRUE(start.IsCompleted());
    EXPECT_TRUE(start.Result());
    EXPECT_TRUE(sdk.CollectionEnabled);
    EXPECT_TRUE(sdk.UncaughtExceptionsFatal);
    EXPECT_EQ(actions, std::vector<FirebaseStatus>{FirebaseStatus::Initialize});
    EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Info, "Firebase Analytics initialized"));

    FirebaseManager::LogEvent(FirebaseEvent::panel_open, "panel_name", "MainMenu");
    FirebaseManager::LogEvent(FirebaseEvent::game_start);
    // An event logged without a parameter arrives with an empty name and value.
    EXPECT_EQ(sdk.Events, (std::vector<Event>{{"panel_open", "panel_name", "MainMenu"}, {"game_start", "", ""}}));

    // A second start after success answers true at once and raises nothing.
    Task<bool> again = manager->InitializeFirebaseSystem();
    // No frame is stepped here, so the second start must be complete when the call returns.
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_TRUE(again.Result());
    EXPECT_EQ(sdk.DependencyChecks(), 1);
    EXPECT_EQ(actions.size(), 1u);
}

TEST_F(FirebaseManagerTest, UnavailableDependenciesLeaveAnalyticsOff) {
    Task<bool> start = manager->InitializeFirebaseSystem();
    // The second argument is the status text, which has to turn up at the end of the logged error.
    sdk.AnswerDependencies(false, "UnavailableMissing");
    game.Step();
    ASSERT_TRUE(start.IsCompleted());
    EXPECT_FALSE(start.Result());
    EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Error, "Could not resolve all Firebase dependencies: UnavailableMissing"));
    EXPECT_TRUE(actions.empty());
    EXPECT_FALSE(FirebaseManager::IsInitialized());
    // A failed start leaves the manager in the dropping state, the same as before any start.
    FirebaseManager::LogEvent(FirebaseEvent::game_win);
    EXPECT_TRUE(sdk.Events.empty());
}

TEST_F(FirebaseManagerTest, AFailedCheckFailsTheTask) {
    Task<bool> start = manager->InitializeFirebaseSystem();
    // Here the check itself throws instead of answering no. The task must end faulted and hand the
    // exception on through Result, not turn it into false.
    sdk.FailDependencies(std::make_exception_ptr(std::runtime_error("check crashed")));
    game.Step();
    EXPECT_TRUE(start.IsFaulted());
    EXPECT_THROW(start.Result(), std::runtime_error);
    EXPECT_FALSE(FirebaseManager::IsInitialized());
}

TEST_F(FirebaseManagerTest, RunsRecordTheirStartAndAWinOrALossButNotAGiveUp) {
    Task<bool> start = manager->InitializeFirebaseSystem();
    sdk.AnswerDependencies(true);
    game.Step();
    ASSERT_TRUE(FirebaseManager::IsInitialized());
    // Whatever start-up logged is removed, so only the broadcasts below are counted.
    sdk.Events.clear();
    // Six broadcasts must give three run events. The give-up summary shares its state with win and
    // lose, so the summary type decides whether something is logged.
    const std::pair<GameState, SummaryType> states[] = {
        {GameState::StartMessage, SummaryType::None}, {GameState::Start, SummaryType::None},
        {GameState::Summary, SummaryType::Win},       {GameState::Summary, SummaryType::Lose},
        {GameState::Summary, SummaryType::GiveUp},    {GameState::MainMenu, SummaryType::None},
    };
    for (const auto& [state, summary] : states) game.Broadcast(state, summary);
    std::vector<Event> runEvents;  // the screens these states open log theirs too
    // With a start position of 0, rfind can only match at the front, which makes it a prefix test:
    // "game_win" is kept and "panel_open" is left out.
    for (const Event& e : sdk.Events)
        if (e.Name.rfind("game_", 0) == 0) runEvents.push_back(e);
    EXPECT_EQ(runEvents, (std::vector<Event>{{"game_start", "", ""}, {"game_win", "", ""}, {"game_lose", "", ""}}));
}

}  // namespace
}  // namespace Korvane
