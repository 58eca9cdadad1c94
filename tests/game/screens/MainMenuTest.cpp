/*
 * Drives the main menu through its buttons and the game's events and reads back its labels,
 * pop-ups and visible objects. A press of the battle button either sends the start message, which
 * charges the entry energy, or brings up an offer to buy energy. Wallet labels and the mission
 * badge follow events, while the seasonal announcement and its button depend on the date the game
 * is started with.
 */
#include "game/screens/menu/PanelMainMenu.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/data/MissionDatabase.h"
#include "ScreensFixture.h"

namespace Korvane::Testing {
namespace {

// Inheriting the base constructors lets a derived fixture choose the start date of the game.
class MainMenuTest : public ScreensTest {
protected:
    using ScreensTest::ScreensTest;
    PanelMainMenu& Menu() { return *Find<PanelMainMenu>(); }
    // Counts all start messages recorded so far, so tests that press more than once compare
    // against an earlier count.
    size_t StartMessages() const { return game.StatesOf(GameState::StartMessage).size(); }
};

TEST_F(MainMenuTest, BattleButtonStartsARunOnlyWithEnoughEnergy) {
    struct Case {
        int energyAboveCost;
        bool starts;
    };
    // Covers both sides of the limit: energy equal to the cost starts a run, one less does not.
    for (const Case c : {Case{0, true}, Case{-1, false}}) {
        SCOPED_TRACE(c.energyAboveCost);
        Profile().Energy = Profile().EntryEnergyCost + c.energyAboveCost;
        const int energy = Profile().Energy;
        const size_t before = StartMessages();
        popUps.Clear();
        Menu()._buttonBattle->Click();
        game.StepFrames(40);  // past the button's lock

        EXPECT_EQ(StartMessages(), before + (c.starts ? 1 : 0));
        const auto shown = popUps.Shown();
        if (c.starts) {
            EXPECT_TRUE(shown.empty());
            EXPECT_EQ(Profile().Energy, energy - Profile().EntryEnergyCost);  // charged by the start message
            // Returns to the menu after the started run, so the next case again presses the button
            // from there.
            game.Broadcast(GameState::MainMenu);
            game.StepFrames(20);
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].Title, "Insufficient Energy");
            EXPECT_EQ(shown[0].Message, "You don't have enough energy to start new game.");
            EXPECT_EQ(shown[0].RedText, "Close");
            EXPECT_EQ(shown[0].GreenText, "Buy Energy");
            EXPECT_EQ(Profile().Energy, energy);
            EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Info, "Not Enough Energy"));
        }
    }
}

TEST_F(MainMenuTest, BattleButtonIsLockedForHalfASecondAfterEachPress) {
    Profile().Energy = 100;
    eng::Button& battle = *Menu()._buttonBattle;
    battle.Click();
    battle.Click();  // a second tap at once reaches a locked button
    EXPECT_EQ(StartMessages(), 1u);
    EXPECT_FALSE(battle.Interactable());
    // At 60 frames per second the 27 frames fall just short of the half second and the 6 after
    // them go just past it.
    game.StepFrames(27);  // 0.45 s
    EXPECT_FALSE(battle.Interactable());
    game.StepFrames(6);  // 0.55 s
    EXPECT_TRUE(battle.Interactable());
}

TEST_F(MainMenuTest, WalletsUseGroupedNumbersAndTheBadgeCountsUnclaimedRewards) {
    EventManager::OnGoldValueChangedEvent(12500);
    EventManager::OnEnergyValueChangedEvent(7);
    EXPECT_EQ(TextOf(Menu()._textGoldAmount), "12,500");
    EXPECT_EQ(TextOf(Menu()._textEnergyAmount), "7");

    auto& missions = GameData::Current()->MissionDatabase->Missions;
    ASSERT_GE(missions.size(), 3u);
    // The flags belong to the shared mission data, so all are cleared first to make the badge
    // count start from zero.
    for (auto& m : missions) m->Finish = m->Claim = false;
    Menu().CheckMissionNotify();
    EXPECT_FALSE(Menu()._missionNotifiy->ActiveSelf());

    missions[0]->Finish = true;
    missions[1]->Finish = true;
    // Finished but already claimed, so it must not be counted: three missions are finished, yet
    // the badge reads 2.
    missions[2]->Finish = missions[2]->Claim = true;
    EventManager::OnMissionCompletedEvent();
    EXPECT_TRUE(Menu()._missionNotifiy->ActiveSelf());
    EXPECT_EQ(TextOf(Menu()._missionNotifiyText), "2");
}

// The mystery-egg event runs from 2026-12-15 to 2027-01-15 in the designer data.
class MainMenuDuringEventTest : public MainMenuTest {
protected:
    // The date is handed to the constructor because it has to be known before the set-up brings up
    // the menu.
    MainMenuDuringEventTest() : MainMenuTest(AtDate(2026, 12, 20)) {}
};

TEST_F(MainMenuDuringEventTest, AnnouncesTheEventOnceAndShowsItsButtonWhileItRuns) {
    eng::GameObject* announcement = Menu()._rectEventMessage->gameObject();
    eng::GameObject* eventButton = Menu()._gameEventButtons.at(0).Button->gameObject();
    EXPECT_TRUE(announcement->ActiveSelf());
    EXPECT_TRUE(eventButton->ActiveSelf());

    announcement->SetActive(false);  // dismissed
    // Entering the menu again must not bring back the dismissed announcement, while the event
    // button stays for as long as the event runs.
    game.Broadcast(GameState::MainMenu);
    EXPECT_FALSE(announcement->ActiveSelf());
    EXPECT_TRUE(eventButton->ActiveSelf());
}

TEST_F(MainMenuTest, OutsideTheEventNeitherTheAnnouncementNorTheButtonShows) {
    // The flag is set even here, so it cannot by itself make the announcement appear; the date has
    // to fit as well.
    EXPECT_TRUE(Menu().IsShowEventMessage());
    EXPECT_FALSE(Menu()._rectEventMessage->gameObject()->ActiveSelf());
    EXPECT_FALSE(Menu()._gameEventButtons.at(0).Button->gameObject()->ActiveSelf());
}

}  // namespace
}  // namespace Korvane::Testing
