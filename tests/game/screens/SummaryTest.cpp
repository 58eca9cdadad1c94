/*
 * Drives the end-of-run summary through the built scene and checks what it shows, pays, posts and
 * leads to. A test first sets up the run, by collecting items through the event bus or by giving
 * abilities damage, then broadcasts GameState::Summary with a type and steps time until the wanted
 * part has appeared. Results are read from the panel's labels and buttons, the profile and its
 * saved gold, the pop-up probe, and the requests that the fake backend recorded. Run data has to
 * be in place before the broadcast, except for the run clock, which is set after it.
 */
#include "game/screens/summary/PanelSummary.h"

#include "engine/platform/Prefs.h"
#include "game/screens/summary/FrameAbilityStatController.h"
#include "ScreensFixture.h"
#include "support/FakeOnlineBackend.h"

namespace Korvane::Testing {
namespace {

using UI::PanelSummary;
using WeaponSystem::AbilitySO;

class SummaryTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        backend.Install();
        // The backend is initialized and signed in before the run begins, so score posts have a
        // player to go out for.
        backend.SetState(ServicesInitializationState::Initialized);
        backend.SetSignedIn("player-1", "Player#1234");
        BeginRun();
    }
    PanelSummary& Summary() { return *Find<PanelSummary>(); }
    static void Collect(ItemName item, float amount) {
        ItemCollectRequest request;
        request.ItemName = item;
        request.Amount = amount;
        EventManager::OnItemCollectedEvent(request);
    }
    std::string Title() { return TextOf(Summary()._textDestroy->GetComponent<eng::Label>()); }
    // Counts just the requests for one board, so a post to another board does not disturb the
    // number.
    int ScorePosts(std::string_view board) {
        int n = 0;
        for (const BackendRequest& r : backend.AddScore.Requests()) n += r.LeaderboardId == board;
        return n;
    }
    FakeOnlineBackend backend;
    // Up to the Continue button (2.5 s of reveal after the 0.25 s fade).
    void Reveal() {
        // The reveal takes 2.75 s, about 165 frames at 60 a second, so 240 leaves room. A failed
        // assertion here leaves this helper but not the test that called it.
        ASSERT_TRUE(game.StepUntil([&] { return Shown(Summary()._buttonContinue); }, 240));
    }
};

TEST_F(SummaryTest, GivingUpShowsTheTakingsButZeroGoldAndOffersTheGoldAgainOnce) {
    Collect(ItemName::Gold, 118.f);
    Collect(ItemName::Gold, 2.9f);  // whole units only
    Collect(ItemName::Pearl, 3.f);
    // Read after the pick-ups, so the later difference of 120 is the bonus alone.
    const int gold = Profile().Gold;
    game.Broadcast(GameState::Summary, SummaryType::GiveUp);
    // 118 and 2.9 make 120.9, and the fraction is dropped: rounding would give 121.
    EXPECT_EQ(Summary().TempGoldAmount(), 120);
    EXPECT_EQ(Title(), "GIVE UP");
    // The label shows zero while TempGoldAmount still holds the 120 that the bonus button pays
    // out.
    EXPECT_EQ(TextOf(Summary()._textGoldAmount), "0");
    EXPECT_EQ(TextOf(Summary()._textPearlAmount), "3");
    StepRealSeconds(0.3);
    ASSERT_TRUE(Shown(Summary()._button2XGold));

    Summary()._button2XGold->Click();
    Summary()._button2XGold->Click();  // once per summary
    EXPECT_EQ(Profile().Gold, gold + 120);
    EXPECT_EQ(eng::Prefs::GetInt("Gold"), gold + 120);
    const auto shown = popUps.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Title, "2X Gold Bonus");
    ASSERT_EQ(shown[0].Items.size(), 1u);
    EXPECT_EQ(shown[0].Items[0].ItemName, ItemName::Gold);
    EXPECT_EQ(shown[0].Items[0].Amount, 120);

    // Well past the one-second delay after which a win posts its scores, so a late post would have
    // been seen.
    StepRealSeconds(2.0);
    EXPECT_EQ(ScorePosts("Leaderboard_Pearl"), 0);  // a give-up posts nothing
}

TEST_F(SummaryTest, ARunWithoutGoldOffersNoDoubleGold) {
    game.Broadcast(GameState::Summary, SummaryType::Lose);
    EXPECT_EQ(Title(), "YOU ARE DESTROYED");
    // Waits for the whole reveal first, so the missing button cannot be one that is still to come.
    Reveal();
    EXPECT_FALSE(Shown(Summary()._button2XGold));
}

TEST_F(SummaryTest, AWinPostsTheBoardsOfTheItemsPickedUpASecondLater) {
    Collect(ItemName::Pearl, 2.f);
    game.Broadcast(GameState::Summary, SummaryType::Win);
    EXPECT_EQ(Title(), "VICTORY");
    // The post falls between frame 55 and frame 65, which brackets one second at 60 frames a
    // second.
    game.StepFrames(55);
    EXPECT_EQ(ScorePosts("Leaderboard_Pearl"), 0);
    game.StepFrames(10);
    EXPECT_EQ(ScorePosts("Leaderboard_Pearl"), 1);
    EXPECT_EQ(ScorePosts("Leaderboard_Energy_Paradise"), 0);  // no mystery egg in this run
}

TEST_F(SummaryTest, ContinueShowsTheAbilitiesThatDealtDamageHighestFirst) {
    auto& all = Abilities();
    ASSERT_GE(all.size(), 4u);
    // Clears every ability first, because damage left in the table would add rows. An ability with
    // zero damage gets no row, which is why all[1] is missing from the first list.
    for (AbilitySO* a : all) a->TotalDamageSummary = 0.f;
    all[0]->TotalDamageSummary = 50.f;
    all[2]->TotalDamageSummary = 50.f;  // a tie keeps the table's order
    all[3]->TotalDamageSummary = 80.5f;
    game.Broadcast(GameState::Summary, SummaryType::Lose);

    // Reads the rows afresh at each call, so the same helper serves the second summary.
    auto names = [&] {
        std::vector<std::string> out;
        for (eng::GameObject* row : Summary().AbilityRows())
            out.push_back(TextOf(row->GetComponent<UI::FrameAbilityStatController>()->_textAbilityName));
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{all[3]->VisibleName, all[0]->VisibleName, all[2]->VisibleName}));
    EXPECT_EQ(TextOf(Summary().AbilityRows()[0]->GetComponent<UI::FrameAbilityStatController>()->_textAbilityDamage),
              "80.5");

    Reveal();
    Summary()._buttonContinue->Click();
    EXPECT_FALSE(Shown(Summary()._buttonContinue));
    ASSERT_TRUE(game.StepUntil([&] { return Shown(Summary()._buttonMainMenu); }, 90));

    // The next summary replaces the rows.
    for (AbilitySO* a : all) a->TotalDamageSummary = 0.f;
    all[1]->TotalDamageSummary = 7.f;
    game.Broadcast(GameState::Summary, SummaryType::Lose);
    game.StepFrames(1);
    // One ability dealt damage this time, so one row is left and the three earlier ones are gone.
    EXPECT_EQ(names(), (std::vector<std::string>{all[1]->VisibleName}));
}

TEST_F(SummaryTest, LeavingShowsAnInterstitialOnlyAfterARunOfMoreThanTenSeconds) {
    // The two values stand on either side of a strict limit: exactly 10 s shows no ad and 10.1 s
    // does.
    for (const float clock : {10.f, 10.1f}) {
        SCOPED_TRACE(clock);
        game.Broadcast(GameState::Summary, SummaryType::Lose);
        // Set after the broadcast. The 10 s case works only if the clock stands still during the
        // reveal, since any further time would carry it over the limit.
        GameManager::Instance()->SetCurrentTime(clock);
        Reveal();
        // Asked for: either shown (the local ad had loaded) or not ready yet.
        const auto asks = [&] {
            return game.Log().Count(eng::LogLevel::Info, "Interstitial ad is not ready yet.") +
                   game.Log().Count(eng::LogLevel::Info, "Interstitial ad opening.");
        };
        // The log and the list of states grow over both rounds of the loop, so the checks compare
        // with the counts taken just before leaving.
        const int before = asks();
        const size_t menus = game.StatesOf(GameState::MainMenu).size();
        Summary().OnMainMenuButtonClicked();
        EXPECT_EQ(game.StatesOf(GameState::MainMenu).size(), menus + 1);
        EXPECT_EQ(asks(), before + (clock > 10.f ? 1 : 0));
        // The button is locked as soon as the panel starts to leave, so it cannot be pressed
        // twice. It is usable again once the panel has gone inactive, ready for the next summary.
        EXPECT_FALSE(Summary()._buttonMainMenu->Interactable());
        game.StepFrames(65);
        EXPECT_TRUE(Summary()._buttonMainMenu->Interactable());
        EXPECT_FALSE(Summary().Root()->ActiveSelf());
    }
}

}  // namespace
}  // namespace Korvane::Testing
