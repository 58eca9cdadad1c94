#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/state/PauseManager.h"
#include "game/screens/inrun/PanelGamePlay.h"
#include "game/screens/inrun/PanelMessage.h"
#include "ScreensFixture.h"

namespace Korvane::Testing {
namespace {

using UI::PanelGamePlay;

TEST(RunTimerText, CountsDownFromTenMinutes) {
    struct Case {
        float clock;
        const char* shown;
    };
    for (const Case c : {Case{0.f, "10:00"}, Case{0.5f, "09:59"}, Case{59.5f, "09:00"}, Case{61.f, "08:59"},
                         Case{599.5f, "00:00"}, Case{600.f, "00:00"}})
        EXPECT_EQ(PanelGamePlay::TimerText(c.clock), c.shown) << c.clock;
}

class StartMessageTest : public ScreensTest {};

TEST_F(StartMessageTest, StartFollowsTheFadeAndThreeAndAHalfSecondsOfGameTime) {
    // 15 frames of fade in real time, then 210 frames of game time; a pause holds only the latter.
    for (const int pausedFrames : {0, 90}) {
        SCOPED_TRACE(pausedFrames);
        game.ClearStates();
        game.Broadcast(GameState::StartMessage);
        const int64_t asked = game.Frame();
        game.StepFrames(30);
        if (pausedFrames > 0) {
            PauseManager::Pause();
            game.StepFrames(pausedFrames);
            EXPECT_TRUE(game.StatesOf(GameState::Start).empty());
            PauseManager::Resume();
        }
        ASSERT_TRUE(game.StepUntil([&] { return !game.StatesOf(GameState::Start).empty(); }, 400));
        EXPECT_EQ(TextOf(Find<PanelGamePlay>()->_textTimer), "10:00");  // the clock at 0
        const int64_t took = game.StatesOf(GameState::Start).front().Frame - asked - pausedFrames;
        EXPECT_GE(took, 15 + 210);
        EXPECT_LE(took, 15 + 210 + 4);
        game.StepFrames(20);  // the message closes and resets
        auto* message = Find<PanelMessage>();
        EXPECT_FALSE(message->_textSurvive->gameObject()->ActiveSelf());
        EXPECT_FALSE(message->_textTime->gameObject()->ActiveSelf());
    }
}

class RunDisplayTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        BeginRun();
    }
    PanelGamePlay& Display() { return *Find<PanelGamePlay>(); }
    static void Collect(ItemName item, float amount) {
        ItemCollectRequest request;
        request.ItemName = item;
        request.Amount = amount;
        EventManager::OnItemCollectedEvent(request);
    }
};

TEST_F(RunDisplayTest, OpensAtStartWithTheFullTimeLeft) {
    EXPECT_TRUE(Display().Root()->ActiveSelf());
    EXPECT_EQ(TextOf(Display()._textTimer), PanelGamePlay::TimerText(GameManager::Instance()->CurrentTime()));
    EXPECT_LT(GameManager::Instance()->CurrentTime(), 0.1f);
}

TEST_F(RunDisplayTest, ANewPickupCutsShortTheIconsOfThePreviousOneButItsUnitsCount) {
    Collect(ItemName::Gold, 3.f);
    game.StepFrames(9);  // 0.15 s: two of the three coins have set off
    EXPECT_EQ(Display().TempGoldAmount(), 2);
    EXPECT_EQ(TextOf(Display()._textGold), "0");  // labels follow the icons' landing
    Collect(ItemName::Pearl, 1.f);
    EXPECT_EQ(Display().TempGoldAmount(), 3) << "the coin cut short counts at once";
    EXPECT_EQ(TextOf(Display()._textGold), "3");
    EXPECT_EQ(Display().TempPearlAmount(), 1);
    EXPECT_EQ(Display()._targetGoldImage->gameObject()->Children().size(), 2u) << "only two coins fly";
    StepRealSeconds(1.5);
    EXPECT_EQ(TextOf(Display()._textGold), "3");
    EXPECT_EQ(TextOf(Display()._textPearl), "1");
    EXPECT_TRUE(Display()._targetGoldImage->gameObject()->Children().empty());  // every icon landed and went

    // A run that ends while icons are still to set off shows its whole takings.
    Collect(ItemName::Gold, 40.f);
    game.StepFrames(3);
    game.Broadcast(GameState::Summary, SummaryType::GiveUp);
    EXPECT_EQ(Display().TempGoldAmount(), 43);
    EXPECT_EQ(TextOf(Display()._textGold), "43");
    StepRealSeconds(6);
    EXPECT_EQ(Display().TempGoldAmount(), 43) << "the counts stay after the run until the next Start";
    game.Broadcast(GameState::Start);
    EXPECT_EQ(Display().TempGoldAmount(), 0);
    EXPECT_EQ(TextOf(Display()._textGold), "0");

    // A restart drops the icons of the old run: they count for no one.
    Collect(ItemName::Gold, 10.f);
    game.StepFrames(3);
    game.Broadcast(GameState::StartMessage);
    game.Broadcast(GameState::Start);
    StepRealSeconds(2);
    EXPECT_EQ(Display().TempGoldAmount(), 0);
}

TEST_F(RunDisplayTest, MysteryEggsCountWhileTheirCounterIsHidden) {
    EXPECT_FALSE(Display()._rectTargetMystery->gameObject()->ActiveSelf());  // no event on this date
    Collect(ItemName::MysteryEgg, 1.f);
    Collect(ItemName::Experince, 5.f);  // not counted, and it cuts the egg routine short after its first unit
    EXPECT_EQ(Display().TempMysteryEggAmount(), 1);
    StepRealSeconds(1.5);
    EXPECT_EQ(TextOf(Display()._textMysteryEgg), "1");
}

TEST_F(RunDisplayTest, EveryCriticalHitGetsItsOwnMarkerAndMarkersAreReused) {
    EventManager::OnCriticalHitEvent({1.f, 2.f, 0.f});
    EventManager::OnCriticalHitEvent({-1.f, 0.5f, 0.f});
    const auto* pool = Display().CriticalHitPool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->CountActive(), 2u);
    StepRealSeconds(0.6);  // each marker swells and shrinks in half a second, then goes back
    EXPECT_EQ(pool->CountActive(), 0u);
    EXPECT_EQ(pool->CountInactive(), 2u);

    EventManager::OnCriticalHitEvent({0.f, 1.f, 0.f});
    EXPECT_EQ(pool->CountActive() + pool->CountInactive(), 2u) << "a waiting marker is reused";
    EXPECT_EQ(pool->CountActive(), 1u);
}

TEST_F(RunDisplayTest, AHitFlashesTheOverlayForHalfASecond) {
    eng::CanvasGroup& flash = *Display()._cgPlayerTakeHit;
    EventManager::OnPlayerTakeHitEvent();
    game.StepFrames(15);
    EXPECT_FLOAT_EQ(flash.Alpha(), 0.5f);
    game.StepFrames(15);
    EXPECT_FLOAT_EQ(flash.Alpha(), 0.f);
}

TEST_F(RunDisplayTest, OnlyThePauseButtonTakesTouchesOnTheDisplay) {
    // Over the timer, the counters and the bars steering goes on; over the pause button it does not.
    EXPECT_FALSE(eng::Input::IsPointerOverUI(eng::Vec2{540.f, 1920.f - 86.f}));
    EXPECT_FALSE(eng::Input::IsPointerOverUI(eng::Vec2{115.f, 1920.f - 196.f}));
    EXPECT_FALSE(eng::Input::IsPointerOverUI(eng::Vec2{540.f, 900.f}));
    EXPECT_TRUE(eng::Input::IsPointerOverUI(eng::Vec2{990.f, 1920.f - 86.f}));
}

}  // namespace
}  // namespace Korvane::Testing
