// The ad service's start, reload loop, shows and answers, through a scripted service.
#include <gtest/gtest.h>

#include <vector>

#include "engine/time/Time.h"
#include "game/core/events/EventManager.h"
#include "game/core/state/PauseManager.h"
#include "game/core/ui/Panel.h"
#include "game/services/ads/AdsManager.h"
#include "support/FakeAds.h"
#include "support/FakeServices.h"
#include "support/GameHarness.h"
#include "support/PopUpProbe.h"

namespace Korvane::Testing {
namespace {

// Runs the ad service inside the whole game while the tests decide when and how the SDK replies.
// Each action on the ad event is recorded with its frame and phase, so a test can tell what was
// sent and also when.
class AdsManagerTest : public ::testing::Test {
protected:
    // The fakes go in before the scene comes alive, so its local stand-ins stay out.
    AdsManagerTest() {
        analytics.Install();
        ads.Install();
    }
    void SetUp() override {
        manager = game.Find<AdsManager>();
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(game.RunUntilMainMenu());
        game.StepFrames(20);  // the screens' closes at start-up have ended (and resumed) by now
        // Added last, so actions sent during start-up are not recorded. Requests and answers share
        // this event, so a test's own requests land in the list too.
        EventManager::OnAdAction.Add(this, &AdsManagerTest::OnAdAction);
    }
    // The event outlives the fixture, so a handler left on it would be called on a destroyed
    // object in the next test.
    void TearDown() override { EventManager::OnAdAction.Remove(this, &AdsManagerTest::OnAdAction); }

    void OnAdAction(UI::AdAction& action) {
        // Stores a copy, because the action belongs to the sender and may be gone when the test
        // looks at it.
        answers.push_back({action, game.Frame(), game.Engine().CurrentPhase()});
    }
    // Analytics ready, the service started, and the loop's first pass asked for both ads.
    void Start() {
        EventManager::OnFirebaseActionEvent(FirebaseStatus::Initialize);
        ads.CompleteStart();
        // The loop asks for the rewarded ad first and the interstitial one frame later, so an
        // interstitial request means that both are out.
        ASSERT_TRUE(game.StepUntil([&] { return !ads.InterstitialLoads.empty(); }, 10));
    }
    int Logged(std::string_view text) { return game.Log().Count(eng::LogLevel::Info, text); }

    struct Answer {
        UI::AdAction Action;
        int64_t Frame;
        eng::FramePhase Phase;
    };

    // The fakes are declared before the game, so they are destroyed after it and stay usable while
    // the scene shuts down.
    FakeAnalyticsSdk analytics;
    FakeAdsSdk ads;
    GameHarness game;
    AdsManager* manager = nullptr;
    PopUpProbe popUps;
    std::vector<Answer> answers;
};

TEST_F(AdsManagerTest, StartsOnAnalyticsAndAsksForBothAdsOnTheLoopsFirstPass) {
    EXPECT_EQ(ads.Starts, 0);
    EventManager::OnFirebaseActionEvent(FirebaseStatus::Initialize);
    EXPECT_EQ(ads.Starts, 1);
    EXPECT_TRUE(ads.PauseOnBackground);
    // Fatal, because the next line reads through it.
    ASSERT_TRUE(ads.Configuration);
    EXPECT_EQ(ads.Configuration->ChildDirected, TagForChildDirectedTreatment::Unspecified);
    game.StepFrames(5);
    EXPECT_TRUE(ads.RewardedLoads.empty()) << "nothing before the service's start completes";

    ads.CompleteStart();
    game.Step();  // the executor runs the loop in the next frame; its first end of frame asks for a rewarded ad
    // Each end of frame brings one request, so after this step the rewarded ad has been asked for
    // and the interstitial has not.
    ASSERT_EQ(ads.RewardedLoads.size(), 1u);
    EXPECT_TRUE(ads.InterstitialLoads.empty());
    game.Step();  // the second end of frame: the interstitial
    ASSERT_EQ(ads.InterstitialLoads.size(), 1u);
    EXPECT_EQ(ads.RewardedLoads[0].UnitID, "local-rewarded");
    EXPECT_EQ(ads.InterstitialLoads[0].UnitID, "local-interstitial");
    EXPECT_EQ(ads.InterstitialLoads[0].Request.Keywords, std::vector<std::string>{"game"});
    EXPECT_EQ(Logged("Requesting Rewarded ad."), 1);
    EXPECT_EQ(Logged("Requesting Interstitial ad."), 1);
}

TEST_F(AdsManagerTest, ASlotStillLoadingIsNotAskedAgainAndAClosedAdIsReplacedOnTheNextPass) {
    Start();
    game.StepSeconds(10.0);  // four passes
    EXPECT_EQ(ads.InterstitialLoads.size(), 1u);
    EXPECT_EQ(ads.RewardedLoads.size(), 1u);

    auto ad = ads.DeliverInterstitial(0);
    // A delivered ad is not held at once: the service takes it over during the next step.
    game.Step();
    EXPECT_EQ(manager->HeldInterstitial(), ad.get());
    EXPECT_EQ(Logged("Interstitial ad loaded."), 1);
    game.StepSeconds(10.0);
    EXPECT_EQ(ads.InterstitialLoads.size(), 1u) << "no request while one is held";

    manager->ShowInterstitialAD();
    EXPECT_EQ(ad->Shows, 1);
    // Unlike a load result, the open and close notices act at once, so the log lines and the empty
    // slot are checked without a step.
    ad->Open();
    ad->Close();
    EXPECT_EQ(Logged("Interstitial ad opening."), 1);
    EXPECT_EQ(Logged("Interstitial ad closed."), 1);
    EXPECT_EQ(manager->HeldInterstitial(), nullptr);
    // Just over the length of one pass, so the loop comes round once and finds the empty slot.
    game.StepSeconds(2.6);
    EXPECT_EQ(ads.InterstitialLoads.size(), 2u);
}

TEST_F(AdsManagerTest, TheLoopStandsStillWhileTheGameIsPaused) {
    Start();
    ads.DeliverInterstitial(0)->Close();  // the notice comes before the ad: it forgets nothing
    auto ad = ads.DeliverInterstitial(0);
    game.Step();
    ASSERT_EQ(manager->HeldInterstitial(), ad.get());
    PauseManager::Pause();
    ad->Close();
    // 600 frames are about ten seconds at 60 a second, enough for four passes. The slot is empty
    // by now, so the pause alone holds the request back.
    game.StepFrames(600);
    EXPECT_EQ(ads.InterstitialLoads.size(), 1u);
    PauseManager::Resume();
    game.StepSeconds(2.6);
    EXPECT_EQ(ads.InterstitialLoads.size(), 2u);
}

TEST_F(AdsManagerTest, TheLaterAnswerIsHeldAndTheAdItReplacesIsDestroyed) {
    Start();
    auto first = ads.DeliverInterstitial(0);
    // Answers the same request a second time before the service has taken over the first ad, so
    // both arrive in one step and the later one wins.
    auto second = ads.DeliverInterstitial(0);
    game.Step();
    EXPECT_EQ(manager->HeldInterstitial(), second.get());
    EXPECT_TRUE(first->Destroyed);
    EXPECT_FALSE(second->Destroyed);
    // The notice has to be matched to the ad it came from. If any close emptied the slot, the
    // second ad would be lost here.
    first->Close();  // a replaced ad's notice leaves the slot alone
    EXPECT_EQ(manager->HeldInterstitial(), second.get());
    // A failed show uses the ad up just as a close does, so the slot becomes free for a new load.
    second->FailToShow();
    EXPECT_EQ(manager->HeldInterstitial(), nullptr);
}

TEST_F(AdsManagerTest, AFailedLoadWaitsLongerEachTimeUpToAMinute) {
    Start();
    // Start returns on the frame in which the first request appears, so this is its time to within
    // a frame. Each later entry is taken in the same way.
    std::vector<double> asked{eng::Time::TimeSinceStart()};
    for (int failure = 0; failure < 6; ++failure) {
        const size_t loads = ads.InterstitialLoads.size();
        // The second round answers with neither an ad nor an error. It lengthens the wait like the
        // other failures but logs its own line, hence five lines with the error text and one
        // without.
        if (failure == 1)
            ads.DeliverNoInterstitial(loads - 1);
        else
            ads.FailInterstitial(loads - 1, "No fill");
        // The limit is 70 s at 60 frames a second, above the longest wait of 60 s plus one pass of
        // the loop.
        ASSERT_TRUE(game.StepUntil([&] { return ads.InterstitialLoads.size() > loads; }, 60 * 70));
        asked.push_back(eng::Time::TimeSinceStart());
    }
    EXPECT_EQ(game.Log().Count(eng::LogLevel::Info, "Interstitial ad failed to load with error: No fill"), 5);
    EXPECT_EQ(Logged("Interstitial ad failed to load."), 1);
    // The wait doubles from 5 s to 40 s. The next doubling would be 80 s, so it is held at 60, and
    // the sixth failure stays there.
    const double waits[] = {5, 10, 20, 40, 60, 60};
    for (size_t i = 0; i < std::size(waits); ++i) {
        SCOPED_TRACE(i);
        const double gap = asked[i + 1] - asked[i];
        EXPECT_GE(gap, waits[i]);
        // The loop looks at the slot only once per pass, so a request may come up to
        // kReloadSeconds after the wait has ended, with 0.1 s allowed for frame steps.
        EXPECT_LE(gap, waits[i] + AdsManager::kReloadSeconds + 0.1);
    }
    // A load that succeeds ends the waiting.
    auto ad = ads.DeliverInterstitial(ads.InterstitialLoads.size() - 1);
    game.Step();
    // Closing empties the slot. The next request must come within a single pass, where a wait kept
    // from the six failures would have held it back for a minute.
    ad->Close();
    const size_t loads = ads.InterstitialLoads.size();
    game.StepSeconds(2.6);
    EXPECT_EQ(ads.InterstitialLoads.size(), loads + 1);
}

TEST_F(AdsManagerTest, AnInterstitialThatIsNotThereOrNotShowableIsSkippedWithItsLine) {
    // The service has not been started yet, so no ad is held. The line is logged and nothing else
    // is needed from the caller.
    manager->ShowInterstitialAD();
    EXPECT_EQ(Logged("Interstitial ad is not ready yet."), 1);
    Start();
    auto ad = ads.DeliverInterstitial(0);
    game.Step();
    // The ad is still held but reports that it cannot be shown, which must be treated like having
    // none: the count of log lines rises to 2 and Shows stays 0.
    ad->Showable = false;
    manager->ShowInterstitialAD();
    EXPECT_EQ(Logged("Interstitial ad is not ready yet."), 2);
    EXPECT_EQ(ad->Shows, 0);
    // An interstitial request on the bus shows it like the direct call.
    ad->Showable = true;
    // AdActionType keeps its default here, and the service takes that default as a request.
    UI::AdAction request;
    request.AdType = AdType::Interstitial;
    EventManager::OnAdActionEvent(request);
    EXPECT_EQ(ad->Shows, 1);
}

TEST_F(AdsManagerTest, ARewardedRequestWithoutAnAdShowsTheWarning) {
    UI::AdAction request;
    request.AdType = AdType::Rewarded;
    // With no ad held, a rewarded request gets a pop-up as well as the log line, while an
    // interstitial one gets the log line alone.
    EventManager::OnAdActionEvent(request);
    EXPECT_EQ(Logged("Rewarded ad is not ready yet."), 1);
    const auto shown = popUps.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Title, "Warning");
    EXPECT_EQ(shown[0].Message, "Ads not ready yet. Try again 2 seconds later");
    EXPECT_EQ(shown[0].RedText, "Close");
    EXPECT_EQ(shown[0].GreenText, "Ok");
    EXPECT_EQ(answers.size(), 1u) << "only the request itself: no answer";
}

// A screen that asks for a rewarded ad and closes before the reward.
class Requester : public UI::Panel {};

TEST_F(AdsManagerTest, TheRewardIsAnsweredOneEndOfFrameLaterWithTheRequestsOwnRecord) {
    Start();
    auto ad = ads.DeliverRewarded(0);
    game.Step();
    ASSERT_EQ(manager->HeldRewarded(), ad.get());

    eng::GameObject* screen = eng::GameObject::Create("Requester");
    {
        UI::AdAction request;  // gone before the answer comes
        request.RequestPanel = screen->AddComponent<Requester>();
        request.AdType = AdType::Rewarded;
        request.Rewards = {{ItemName::Gold, 300}};
        // The service must keep its own copy of the request: this record ends with the block, long
        // before the reward is granted.
        EventManager::OnAdActionEvent(request);
    }
    EXPECT_EQ(ad->Shows, 1);
    // Removes the request's own entry, so the answer will be the only one in the list.
    answers.clear();
    ad->Reward(10.0);
    EXPECT_EQ(Logged("Rewarded ad granted a reward: 10"), 1);
    EXPECT_TRUE(answers.empty()) << "not inside the reward callback";
    eng::Destroy(screen);  // the requester closed meanwhile
    const int64_t rewardFrame = game.Frame();
    // The answer waits for the end of the next frame, so the listeners run in the game's own loop
    // and not inside the SDK's callback.
    game.Step();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].Frame, rewardFrame + 1);
    EXPECT_EQ(answers[0].Phase, eng::FramePhase::EndOfFrame);
    EXPECT_EQ(answers[0].Action.AdActionType, AdActionType::Successful);
    EXPECT_EQ(answers[0].Action.AdType, AdType::Rewarded);
    ASSERT_EQ(answers[0].Action.Rewards.size(), 1u);
    EXPECT_EQ(answers[0].Action.Rewards[0].ItemName, ItemName::Gold);
    EXPECT_EQ(answers[0].Action.Rewards[0].Amount, 300);
    // The panel reference reads as null once its object is destroyed, so listeners must check it
    // before use. The rewards still arrive whole.
    EXPECT_EQ(answers[0].Action.RequestPanel.Get(), nullptr);
    // The answer travels over the event that the service itself listens to. Taking it for a
    // request would show the ad again and start a circle.
    EXPECT_EQ(ad->Shows, 1) << "the service's own answer is not a request";

    ad->Close();
    EXPECT_EQ(Logged("Rewarded ad closed."), 1);
    EXPECT_EQ(manager->HeldRewarded(), nullptr);
}

TEST_F(AdsManagerTest, AnswersFailuresAndBannersAreIgnored) {
    Start();
    auto rewarded = ads.DeliverRewarded(0);
    auto interstitial = ads.DeliverInterstitial(0);
    // Both ads are held before the actions go out, so zero shows mean that the actions were
    // ignored, not that there was nothing to show.
    game.Step();
    struct Case {
        AdType Type;
        AdActionType Kind;
    };
    // The first three are answers and the last is a true request, but for a banner, so both the
    // kind and the ad type have to be checked.
    for (const Case c : {Case{AdType::Rewarded, AdActionType::Successful}, Case{AdType::Rewarded, AdActionType::Failed},
                         Case{AdType::Interstitial, AdActionType::Successful}, Case{AdType::Banner, AdActionType::RequestAd}}) {
        UI::AdAction action;
        action.AdType = c.Type;
        action.AdActionType = c.Kind;
        EventManager::OnAdActionEvent(action);
    }
    EXPECT_EQ(rewarded->Shows, 0);
    EXPECT_EQ(interstitial->Shows, 0);
    // An ignored action must not raise the "not ready" warning either.
    EXPECT_TRUE(popUps.Shown().empty());
}

}  // namespace
}  // namespace Korvane::Testing
