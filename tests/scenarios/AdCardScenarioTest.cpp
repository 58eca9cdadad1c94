// The local ad after a run: the summary's main-menu button shows the ad card when the run
// lasted more than 10 s; the card counts down, then closes with its button or the back key.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/core/ui/UIManager.h"
#include "game/screens/summary/PanelSummary.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/ads/LocalAds.h"
#include "game/screens/ScreensFixture.h"

namespace Korvane::Testing {
namespace {

class AdCardScenarioTest : public ScreensTest {
protected:
    // A lost run of `seconds`, up to the summary's main-menu button.
    void PlayRunOf(double seconds) {
        BeginRun();
        game.StepSeconds(seconds);
        game.Broadcast(GameState::Summary, SummaryType::Lose);
        auto& summary = *Find<UI::PanelSummary>();
        ASSERT_TRUE(game.StepUntil([&] { return Shown(summary._buttonContinue); }, 400));
        summary._buttonContinue->Click();
        ASSERT_TRUE(game.StepUntil([&] { return Shown(summary._buttonMainMenu); }, 200));
        summary._buttonMainMenu->Click();
    }
    void PressBack() {
        eng::RawInput raw;
        raw.backPressed = true;
        eng::Input::Inject(raw);
        game.Step();
    }
    int Logged(std::string_view text) { return game.Log().Count(eng::LogLevel::Info, text); }
};

TEST_F(AdCardScenarioTest, ARunOfMoreThanTenSecondsEndsWithTheAdCard) {
    auto* ads = Find<LocalAds>();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(game.StepUntil([] { return AdsManager::Instance()->HeldInterstitial() != nullptr; }, 60 * 10))
        << "the local ad loads a moment after analytics is ready";

    PlayRunOf(11.0);
    ASSERT_TRUE(ads->IsShowing());
    EXPECT_EQ(Logged("Interstitial ad opening."), 1);

    // The countdown keeps the back key: the exit question does not come, the card stays.
    PressBack();
    EXPECT_TRUE(ads->IsShowing());
    EXPECT_FALSE(UI::UIManager::Instance()->IsQuitQuestionUp());
    StepRealSeconds(3.1);
    ASSERT_TRUE(ads->CanClose());
    PressBack();
    EXPECT_FALSE(ads->IsShowing());
    EXPECT_EQ(Logged("Interstitial ad closed."), 1);
    EXPECT_FALSE(UI::UIManager::Instance()->IsQuitQuestionUp());
    // A new ad is loaded for the next time.
    EXPECT_TRUE(game.StepUntil([] { return AdsManager::Instance()->HeldInterstitial() != nullptr; }, 60 * 10));
}

TEST_F(AdCardScenarioTest, AShortRunShowsNoAd) {
    ASSERT_TRUE(game.StepUntil([] { return AdsManager::Instance()->HeldInterstitial() != nullptr; }, 60 * 10));
    PlayRunOf(5.0);
    EXPECT_FALSE(Find<LocalAds>()->IsShowing());
    EXPECT_EQ(Logged("Interstitial ad opening."), 0);
}

}  // namespace
}  // namespace Korvane::Testing
