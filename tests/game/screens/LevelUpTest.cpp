/*
 * Checks the text on the ability cards, then plays the level-up screen inside a run. Gaining a
 * level adds a skill point, stops game time and opens the screen with a draw of abilities;
 * clicking a card spends a point and raises that ability. Extra points and new draws are bought
 * with gold through confirmation pop-ups whose prices climb. The screen closes and time resumes
 * when the points are spent or no ability is left to offer. The tests share the profile,
 * experience and ability data of the running game, so each sets the gold, points or levels it
 * depends on.
 */
#include "game/screens/levelup/PanelLevelUP.h"

#include <fmt/format.h>

#include "engine/platform/Prefs.h"
#include "game/screens/levelup/AbilitySlotController.h"
#include "ScreensFixture.h"

namespace Korvane::Testing {
namespace {

using UI::AbilitySlotController;
using UI::PanelLevelUP;
using WeaponSystem::AbilitySO;

TEST(AbilityCardText, ShowsTheNextLevelsBonusAgainstTheCurrentOne) {
    // The weapon has a prefab and uses the damage and fire rate columns, while the passive has
    // only a bonus name and the last column. The third column of the weapon rows appears in none
    // of the expected texts.
    AbilitySO weapon;
    weapon.AbilityPrefab = {"Shot", [](eng::GameObject*) -> eng::GameObject* { return nullptr; }};
    weapon.AbilityStat = {{1, 10.f, 2.f, 9.f, 0.f}, {2, 14.f, 2.5f, 9.5f, 0.f}, {3, 18.f, 3.f, 10.f, 0.f}};
    AbilitySO passive;
    passive.VisibleBonusName = "Max Health +";
    passive.AbilityStat = {{1, 0.f, 0.f, 0.f, 10.f}, {2, 0.f, 0.f, 0.f, 15.f}, {3, 0.f, 0.f, 0.f, 20.f}};
    struct Case {
        AbilitySO* ability;
        int level;
        const char* text;
    };
    // Weapon rows replace each other: level 1 shows 10 against 14. Passive rows add up: at level 2
    // the player holds 10 + 15 = 25, and the next row makes it 45. At level 0 there is nothing to
    // compare with, so only the new value is shown.
    const Case cases[] = {
        {&weapon, 0, "Damage +<#93f205>10</color>\n\nFire Rate +<#93f205>2</color>"},
        {&weapon, 1,
         "Damage +<#f26457>10</color>  >  +<#93f205>14</color>\n\nFire Rate +<#f26457>2</color>  >  +<#93f205>2.5</color>"},
        {&passive, 0, "Max Health +<#93f205>10</color>\n"},
        {&passive, 2, "Max Health +<#f26457>25</color>  >  Max Health +<#93f205>45</color>\n"},
        // A level past the designer's rows reads 0 rather than running off them.
        {&weapon, 3, "Damage +<#f26457>18</color>  >  +<#93f205>0</color>\n\nFire Rate +<#f26457>3</color>  >  +<#93f205>0</color>"},
    };
    for (const Case& c : cases) {
        c.ability->AbilityLevel = c.level;
        EXPECT_EQ(AbilitySlotController::CreateDescriptionText(*c.ability), c.text) << c.level;
    }
}

class LevelUpTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        BeginRun();
    }
    PanelLevelUP& Screen() { return *Find<PanelLevelUP>(); }
    // Returned by reference so that a test can set the points as well as read them.
    int& Points() { return Experience().CurrentSkillPoint; }
    void LevelUp() { Experience().TakeEXP(Experience().NextLevelRequirementEXP()); }
    AbilitySlotController& Card(size_t i) { return *Screen()._abilitySlots.at(i); }
    // Confirms the purchase of the newest pop-up and lets it fade away.
    void Confirm() {
        // At least one pop-up must be on record, since the index of the newest is the count minus
        // one and would wrap around at zero.
        popUps.PressGreen(popUps.Shown().size() - 1);
        StepRealSeconds(0.5);
    }
};

TEST_F(LevelUpTest, EachChoiceSpendsAPointAndTheLastOneResumesTheGameAfterTheFade) {
    Points() = 1;  // one point already waiting, and the level brings a second
    LevelUp();
    EXPECT_EQ(Points(), 2);
    EXPECT_EQ(eng::Time::TimeScale(), 0.f);
    StepRealSeconds(0.3);
    EXPECT_TRUE(Screen().IsOpen);
    EXPECT_EQ(TextOf(Screen()._textPlayerSkillPointAmount), "2");
    ASSERT_EQ(Screen().Abilities().size(), 3u);

    // The ability is kept by pointer before the click, because the click deals a new draw and this
    // card may then hold another one.
    AbilitySO* first = Card(0).Ability();
    const int level = first->AbilityLevel;
    Card(0)._abilityButton->Click();
    EXPECT_EQ(first->AbilityLevel, level + 1);
    EXPECT_EQ(Points(), 1);
    EXPECT_EQ(TextOf(Screen()._textPlayerSkillPointAmount), "1");
    EXPECT_TRUE(Screen().IsOpen);  // still up, with a new draw

    Card(1)._abilityButton->Click();
    EXPECT_EQ(Points(), 0);
    // Fourteen frames at 60 per second are about 0.23 s and sixteen about 0.27 s, so the two
    // checks place the return of game time between those moments.
    game.StepFrames(14);
    EXPECT_EQ(eng::Time::TimeScale(), 0.f);
    game.StepFrames(2);
    EXPECT_EQ(eng::Time::TimeScale(), 1.f);
    EXPECT_FALSE(Screen().Root()->ActiveSelf());
}

TEST_F(LevelUpTest, PricesGrowByTheirStartUpToFiveTimesItAndResetAtTheNextRun) {
    LevelUp();
    StepRealSeconds(0.3);
    // The six points cost 500 in all and the six changes 100, so 1000 gold never runs short here.
    Profile().Gold = 1000;
    int gold = 1000;
    for (const int price : {25, 50, 75, 100, 125, 125}) {
        Screen().OnSkillPointButton();
        // A wrong pop-up stops the test here, before Confirm could pay for something else.
        ASSERT_EQ(popUps.Shown().back().Title, "Skill Point");
        EXPECT_EQ(popUps.Shown().back().GreenText, fmt::format("{} Gold", price));
        const int points = Points();
        Confirm();
        gold -= price;
        EXPECT_EQ(Profile().Gold, gold);
        EXPECT_EQ(eng::Prefs::GetInt("Gold"), gold);  // paid and stored at once
        EXPECT_EQ(Points(), points + 1);
    }
    // The button label already carries the price of the next purchase, which stays at the cap of
    // 125.
    EXPECT_EQ(TextOf(Screen()._textSkillPointGoldAmount), "125");
    for (const int price : {5, 10, 15, 20, 25, 25}) {
        Screen().OnChangeSkillsButton();
        ASSERT_EQ(popUps.Shown().back().Title, "Change Skills");
        EXPECT_EQ(popUps.Shown().back().GreenText, fmt::format("{} Gold", price));
        Confirm();
        gold -= price;
        EXPECT_EQ(Profile().Gold, gold);
    }
    EXPECT_EQ(TextOf(Screen()._textChangeSkillGoldAmount), "25");

    game.Broadcast(GameState::Start);
    EXPECT_EQ(Screen().SkillPointAmount(), 25);
    EXPECT_EQ(Screen().ChangeSkillAmount(), 5);
}

TEST_F(LevelUpTest, GoldExactlyEqualToThePriceBuysAndOneLessIsRefused) {
    LevelUp();
    StepRealSeconds(0.3);
    for (const int short_ : {0, 1}) {
        SCOPED_TRACE(short_);
        // Read again in each round, because the successful purchase raises it: the first round
        // pays 25 with 25, the second tries 50 with 49.
        const int price = Screen().SkillPointAmount();
        Profile().Gold = price - short_;
        const int points = Points();
        popUps.Clear();
        Screen().OnSkillPointButton();
        // The offer appears even when the gold falls short. The refusal comes only after the
        // confirmation, as a further pop-up, so the newest one is inspected below.
        Confirm();
        if (short_ == 0) {
            EXPECT_EQ(Profile().Gold, 0);
            EXPECT_EQ(Points(), points + 1);
        } else {
            const auto shown = popUps.Shown();
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(shown.back().Title, "Skill Cannot Be Changed");
            EXPECT_EQ(shown.back().Message, "Gold is not enough. Would you like to buy?");
            EXPECT_EQ(shown.back().GreenText, "Buy Gold");
            EXPECT_EQ(Profile().Gold, price - 1);
            EXPECT_EQ(Points(), points);
            // A refused purchase must not push the price up.
            EXPECT_EQ(Screen().SkillPointAmount(), price);
        }
    }
}

TEST_F(LevelUpTest, WithTwoAbilitiesLeftTwoCardsAreRefilledAndTheThirdKeepsItsLast) {
    LevelUp();
    StepRealSeconds(0.3);
    // Taken from the third card so that a refill of only two cards can be told from one that
    // touches all three.
    AbilitySO* kept = Card(2).Ability();
    std::vector<AbilitySO*> left;
    // Leaves exactly two abilities below the top level and maxes the rest, the one on the third
    // card included.
    for (AbilitySO* a : Abilities()) {
        if (a != kept && left.size() < 2)
            left.push_back(a);
        else
            a->AbilityLevel = AbilitySO::kMaxLevel;
    }
    left[0]->AbilityLevel = 0;
    left[1]->AbilityLevel = 4;

    Profile().Gold = 100;
    Screen().OnChangeSkillsButton();
    Confirm();
    ASSERT_EQ(Screen().Abilities().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        AbilitySO* shown = Card(i).Ability();
        ASSERT_TRUE(shown == left[0] || shown == left[1]);
        // A card names the level the purchase would lead to, so an ability at 0 reads "Lv. 1" and
        // one at 4 reads "Max". The draw may place the two in either order.
        EXPECT_EQ(TextOf(Card(i)._textAbilityLevel), shown == left[0] ? "Lv. 1" : "Max");
        EXPECT_EQ(TextOf(Card(i)._textAbilityName), shown->VisibleName);
    }
    EXPECT_EQ(Card(2).Ability(), kept);

    const int points = Points();
    Card(2)._abilityButton->Click();  // at the top level already: nothing to spend
    EXPECT_EQ(kept->AbilityLevel, AbilitySO::kMaxLevel);
    EXPECT_EQ(Points(), points);
    EXPECT_TRUE(Screen().IsOpen);
}

TEST_F(LevelUpTest, WhenNothingIsLeftToOfferTheScreenClosesKeepingThePointsAndSellsNoMore) {
    for (AbilitySO* a : Abilities()) a->AbilityLevel = AbilitySO::kMaxLevel;
    AbilitySO* last = Abilities().front();
    // One step below the top, so a single click uses up the last thing on offer while a point is
    // still unspent.
    last->AbilityLevel = 4;
    Points() = 1;
    LevelUp();  // two points, one level left to give
    StepRealSeconds(0.3);
    ASSERT_EQ(Screen().Abilities().size(), 1u);
    Card(0)._abilityButton->Click();
    EXPECT_EQ(last->AbilityLevel, AbilitySO::kMaxLevel);
    EXPECT_EQ(Points(), 1);
    StepRealSeconds(0.3);
    EXPECT_FALSE(Screen().Root()->ActiveSelf());
    EXPECT_EQ(eng::Time::TimeScale(), 1.f);

    Profile().Gold = 1000;
    popUps.Clear();
    Screen().OnSkillPointButton();
    // No offer appears at all, so gold cannot go into points that have no use.
    EXPECT_TRUE(popUps.Shown().empty());
    EXPECT_EQ(Profile().Gold, 1000);

    LevelUp();  // a level now only adds a point
    EXPECT_EQ(Points(), 2);
    EXPECT_EQ(eng::Time::TimeScale(), 1.f);
    StepRealSeconds(0.3);
    EXPECT_FALSE(Screen().Root()->ActiveSelf());
}

TEST_F(LevelUpTest, ALevelAfterTheRunHasEndedIsIgnored) {
    game.Broadcast(GameState::Summary, SummaryType::Lose);
    // Raised directly, since the subject is how the screen treats the event once the run is over,
    // not how experience is gained.
    EventManager::OnPlayerLevelUpEvent();
    StepRealSeconds(0.3);
    EXPECT_FALSE(Screen().Root()->ActiveSelf());
    EXPECT_EQ(eng::Time::TimeScale(), 1.f);
}

}  // namespace
}  // namespace Korvane::Testing
