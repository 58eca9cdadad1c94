// The start of the online services through a scripted backend, and the date text.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "game/core/events/EventManager.h"
#include "game/services/online/OnlineManager.h"
#include "support/FakeServices.h"
#include "support/GameHarness.h"

namespace Korvane {
namespace {

class OnlineManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend.Install();
        EventManager::OnAuthenticationAction.Add(this, &OnlineManagerTest::OnAuthenticationAction);
        manager = game.Find<OnlineManager>();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override {
        EventManager::OnAuthenticationAction.Remove(this, &OnlineManagerTest::OnAuthenticationAction);
    }
    void OnAuthenticationAction(AuthenticationStatus status) { actions.push_back(status); }

    Testing::FakeOnlineBackend backend;
    Testing::GameHarness game;
    OnlineManager* manager = nullptr;
    std::vector<AuthenticationStatus> actions;
};

TEST_F(OnlineManagerTest, AStartedBackendIsAnnounced) {
    manager->InitializeOnlineServices();
    EXPECT_EQ(backend.InitializeCalls(), 1);
    game.Step();
    EXPECT_TRUE(actions.empty()) << "not before the backend answers";
    backend.CompleteInitialize();
    game.Step();
    EXPECT_EQ(actions, std::vector<AuthenticationStatus>{AuthenticationStatus::Initialized});
    EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Info, "Initialized"));
}

TEST_F(OnlineManagerTest, AFailedStartIsLoggedWithItsCodeAndAnnouncesNothing) {
    manager->InitializeOnlineServices();
    backend.FailInitialize(std::make_exception_ptr(std::runtime_error("no route to host")));
    game.Step();
    EXPECT_TRUE(actions.empty());
    const std::vector<std::string> info = game.Log().Messages(eng::LogLevel::Info);
    EXPECT_NE(std::find(info.begin(), info.end(), "1003"), info.end());
    EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Error, "no route to host"));
}

TEST(OnlineManagerDateTest, DateTextFollowsTheLocalClock) {
    Testing::GameHarness game({.clock = eng::DateTime::Make(2025, 3, 7, 23, 59, 59), .loadGamePlay = false});
    EXPECT_EQ(OnlineManager::GetDateTimeNowOnlyDate(), "2025-03-07");
    game.StepFrames(60);
    EXPECT_EQ(OnlineManager::GetDateTimeNowOnlyDate(), "2025-03-08");
    EXPECT_EQ(OnlineManager::GetDateTimeMinOnlyDate(), "0001-01-01");
}

}  // namespace
}  // namespace Korvane
