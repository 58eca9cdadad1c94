// The review prompt: counting main-menu entries, the two steps, and the local card.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "game/core/ui/UIManager.h"
#include "game/services/review/InAppReviewManager.h"
#include "game/services/review/LocalReview.h"
#include "game/services/review/ReviewManager.h"
#include "support/FakeReview.h"
#include "support/GameHarness.h"

namespace Korvane::Testing {
namespace {

// Follows the review prompt from a main-menu entry to its end. A broadcast of the main menu raises
// a saved counter two frames later, and from the third entry on the manager requests a review,
// then launches it once the request has been answered. The first fixture answers both steps by
// hand through a fake service, while LocalReviewTest leaves the scene's own prompt in place and
// checks its card. Despite its name, the key holds a number of entries, not a yes or no.
constexpr const char* kCounter = "HasReviewed";

class ReviewManagerTest : public ::testing::Test {
protected:
    ReviewManagerTest() { prompt.Install(); }  // before the scene: its local prompt stays out
    void SetUp() override {
        // Reaching the menu is itself an entry, so tests of this fixture begin with the counter at
        // 1 unless they write it themselves.
        ASSERT_TRUE(game.RunUntilMainMenu());
        game.StepFrames(2);  // the launch's own entry is counted
    }
    // A return to the main menu, then the two ends of frame of the count.
    void EnterMainMenu() {
        game.Broadcast(GameState::MainMenu);
        game.StepFrames(2);
    }
    int Errors(std::string_view text) { return game.Log().Count(eng::LogLevel::Error, text); }

    FakeReviewService prompt;
    GameHarness game;
};

// The counter runs 1, 2, 3, 4 and the requests 0, 0, 1, 2. A completed review does not stop later
// entries from asking again.
TEST_F(ReviewManagerTest, EveryEntryCountsAndTheThirdAndLaterAsk) {
    EXPECT_EQ(eng::Prefs::GetInt(kCounter), 1);
    EnterMainMenu();
    EXPECT_EQ(eng::Prefs::GetInt(kCounter), 2);
    EXPECT_EQ(prompt.Requests(), 0);
    EnterMainMenu();
    EXPECT_EQ(eng::Prefs::GetInt(kCounter), 3);
    EXPECT_EQ(prompt.Requests(), 1);
    // The 7 stands for the review the request returned; finding it in Launched shows that the
    // launch used that very one.
    prompt.AnswerRequest(ReviewErrorCode::NoError, 7);
    game.StepFrames(2);
    EXPECT_EQ(prompt.Launched, std::vector<int>{7});
    prompt.AnswerLaunch(ReviewErrorCode::NoError);
    game.StepFrames(2);
    EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Info, "In-App Review başarıyla başlatıldı."));
    EnterMainMenu();
    EXPECT_EQ(eng::Prefs::GetInt(kCounter), 4);
    EXPECT_EQ(prompt.Requests(), 2);
}

TEST_F(ReviewManagerTest, TheCountComesAtTheEndOfTheSecondFrameAfterTheBroadcast) {
    // Starts at 2 so that the next entry is the third, and the request can be checked in the same
    // frame as the count.
    eng::Prefs::SetInt(kCounter, 2);
    game.Broadcast(GameState::MainMenu);
    EXPECT_EQ(eng::Prefs::GetInt(kCounter), 2) << "not during the broadcast";
    game.Step();
    EXPECT_EQ(eng::Prefs::GetInt(kCounter), 2);
    game.Step();
    EXPECT_EQ(eng::Prefs::GetInt(kCounter), 3);
    EXPECT_EQ(prompt.Requests(), 1);
}

TEST_F(ReviewManagerTest, AFailedStepIsLoggedWithItsCodeAndEndsTheFlow) {
    // Already past the threshold, so each entry in this test asks.
    eng::Prefs::SetInt(kCounter, 5);
    EnterMainMenu();
    ASSERT_EQ(prompt.Requests(), 1);
    prompt.AnswerRequest(ReviewErrorCode::StoreNotFound);
    game.StepFrames(2);
    EXPECT_EQ(Errors("In-App Review isteği başarısız: StoreNotFound"), 1);
    EXPECT_TRUE(prompt.Launched.empty());

    // A failed request does not block the next entry, which gets as far as the launch before
    // failing there.
    EnterMainMenu();
    prompt.AnswerRequest(ReviewErrorCode::NoError);
    game.StepFrames(2);
    prompt.AnswerLaunch(ReviewErrorCode::ErrorLaunchingFlow);
    game.StepFrames(2);
    EXPECT_EQ(Errors("In-App Review başlatılamadı: ErrorLaunchingFlow"), 1);
    EXPECT_FALSE(game.Log().Contains(eng::LogLevel::Info, "In-App Review başarıyla başlatıldı."));
}

// Entries are counted while a request waits, 5 to 7, but only the first of them asks. A failed
// answer ends the wait just as a success would.
TEST_F(ReviewManagerTest, ARequestStillWaitingIsNotStartedAgain) {
    eng::Prefs::SetInt(kCounter, 5);
    EnterMainMenu();
    EnterMainMenu();
    EXPECT_EQ(eng::Prefs::GetInt(kCounter), 7);
    EXPECT_EQ(prompt.Requests(), 1);
    prompt.AnswerRequest(ReviewErrorCode::ErrorRequestingFlow);
    game.StepFrames(2);
    EnterMainMenu();
    EXPECT_EQ(prompt.Requests(), 2) << "asked again once the first has ended";
}

// Without its partner the manager logs an error instead of asking, and the saved count still moves
// from 2 to 3. No fake is installed, since the request never gets that far.
TEST(ReviewManagerAloneTest, WithoutTheReviewComponentTheCountGoesOnAndTheRequestFailsAsAnError) {
    GameHarness game;
    eng::GameObject* object = game.FindObject("Services/ReviewManager");
    ASSERT_NE(object, nullptr);
    eng::Destroy(object->GetComponent<InAppReviewManager>());
    // The component has to be gone before the object is enabled again, or the new search would
    // still find it.
    game.Step();
    object->SetActive(false);
    object->SetActive(true);  // enabled again: it looks for its partner anew
    eng::Prefs::SetInt(kCounter, 2);
    ASSERT_TRUE(game.RunUntilMainMenu());
    game.StepFrames(2);
    EXPECT_EQ(eng::Prefs::GetInt(kCounter), 3);
    EXPECT_EQ(game.Log().Count(eng::LogLevel::Error, "there is no InAppReviewManager beside the ReviewManager"), 1);
}

// The local prompt of the scene: its card, its period and the back key.
class LocalReviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Prefs::SetInt(kCounter, 2);  // this launch's menu asks
        ASSERT_TRUE(game.RunUntilMainMenu());
        // Two of these frames go to the count; the rest let the request and the launch bring up
        // the card.
        game.StepFrames(4);
        local = game.Find<LocalReview>();
        ASSERT_NE(local, nullptr);
    }
    void PressBack() {
        eng::RawInput raw;
        // The press is injected for the coming step, so the key is handled within that one frame.
        raw.backPressed = true;
        eng::Input::Inject(raw);
        game.Step();
    }
    GameHarness game;
    LocalReview* local = nullptr;
};

TEST_F(LocalReviewTest, TheCardAsksOnceAPeriodAndTheBackKeyClosesIt) {
    ASSERT_TRUE(local->IsShowing());
    // The day is saved when the card appears, not when it is answered, so closing it with the back
    // key also starts the period.
    EXPECT_EQ(eng::Prefs::GetString(LocalReview::kLastShownKey), "2025-03-07");
    PressBack();
    EXPECT_FALSE(local->IsShowing());
    EXPECT_FALSE(UI::UIManager::Instance()->IsQuitQuestionUp()) << "the card had the back key";
    game.StepFrames(3);
    EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Info, "In-App Review başarıyla başlatıldı."));

    // Asked again within the period: nothing shows, and the game hears no error.
    game.Broadcast(GameState::MainMenu);
    game.StepFrames(5);
    EXPECT_FALSE(local->IsShowing());
    // The log was not cleared, so this is the first card plus the request that showed nothing:
    // both end as a success.
    EXPECT_EQ(game.Log().Count(eng::LogLevel::Info, "In-App Review başarıyla başlatıldı."), 2);

    // Thirty days on, it shows again; a star answers it.
    eng::Clock::SetFixed(eng::DateTime::Make(2025, 4, 6, 10, 0, 0), 0);
    game.Broadcast(GameState::MainMenu);
    game.StepFrames(5);
    // March 7 plus thirty days is April 6, so the thirtieth day already lies outside the period.
    ASSERT_TRUE(local->IsShowing());
    // The argument is the number of stars itself, not an index from zero: 4 is logged as 4 of 5.
    local->Answer(4);
    EXPECT_FALSE(local->IsShowing());
    EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Info, "Review prompt: 4 of 5 stars"));
}

}  // namespace
}  // namespace Korvane::Testing
