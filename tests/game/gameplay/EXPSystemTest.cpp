// Experience: gains with the multiplier, one level per gain, requirement growth, the
// labels, and skill points.
#include <gtest/gtest.h>

#include <cmath>

#include "GameplayFixture.h"
#include "game/gameplay/exp/EXPSystem.h"

namespace Korvane::Test {
namespace {

using EXP::EXPSystem;

// Drives an EXPSystem both through the event bus (collected items, upgraded abilities, game
// states) and through direct TakeEXP calls, then reads its getters, its two label callbacks and a
// count of level-up events. SetUp ends with a Start broadcast, so a test begins in a fresh run
// with the labels already written. No test here steps the engine: a gain takes effect inside the
// call, so results can be read on the next line.
class EXPTest : public GameplayTest {
protected:
    EXPSystem* exp = nullptr;
    int levelUps = 0;
    std::string expText, levelText;
    static void Count(EXPTest& self) { ++self.levelUps; }
    void SetUp() override {
        GameplayTest::SetUp();
        exp = eng::GameObject::Create("Ship")->AddComponent<EXPSystem>();
        // Set before the Start broadcast below, so the texts written at the start of the run are
        // caught too.
        exp->Display.textCurrentEXP = [this](const std::string& s) { expText = s; };
        exp->Display.textLevel = [this](const std::string& s) { levelText = s; };
        EventManager::OnPlayerLevelUp.Add(this, &Count);
        Broadcast(GameState::Start);
    }
    void TearDown() override {
        // Comes off before the base TearDown, which expects an empty bus.
        EventManager::OnPlayerLevelUp.Remove(this, &Count);
        GameplayTest::TearDown();
    }
    static void Collect(ItemName item, float amount) {
        ItemCollectRequest r;
        r.ItemName = item;
        r.Amount = amount;
        EventManager::OnItemCollectedEvent(r);
    }
};

TEST_F(EXPTest, ARunStartsAtLevelOneWithAnEmptyBar) {
    EXPECT_EQ(exp->CurrentLevel(), 1.f);
    EXPECT_EQ(expText, "0 / 150");
    EXPECT_EQ(levelText, "1");
    Collect(ItemName::Experince, 100.f);
    EXPECT_FLOAT_EQ(exp->CurrentEXP(), 101.f) << "the starting multiplier of 1 % adds 1";
    Collect(ItemName::Gold, 100.f);
    EXPECT_FLOAT_EQ(exp->CurrentEXP(), 101.f) << "other items are no experience";
}

TEST_F(EXPTest, EachGainGivesAtMostOneLevelAndTheRequirementGrows) {
    // Dividing by 1.01 cancels the multiplier, so the bar stands at about 140 of 150; the 500 that
    // follow count as 505.
    exp->TakeEXP(140.f / 1.01f);
    Collect(ItemName::Experince, 500.f);
    EXPECT_EQ(levelUps, 1) << "the excess of a big gain is lost";
    EXPECT_EQ(exp->CurrentEXP(), 0.f);
    EXPECT_FLOAT_EQ(exp->NextLevelRequirementEXP(), 270.f);
    EXPECT_EQ(exp->CurrentSkillPoint, 1);

    // Growth by 1.8 per level: 270 x 1.8 = 486, then 874.8, then 1574.64.
    const float requirements[] = {486.f, 874.8f, 1574.64f};
    for (float next : requirements) {
        float need = exp->NextLevelRequirementEXP();
        exp->TakeEXP(need / 1.01f);  // lands on the requirement
        // Rounding can leave the gain a hair short of the requirement; one more point then
        // completes the level. A bar at 0 means it was already reached.
        if (exp->CurrentEXP() != 0.f) exp->TakeEXP(1.f);
        EXPECT_NEAR(exp->NextLevelRequirementEXP(), next, 1e-2f);
    }
    EXPECT_EQ(exp->CurrentLevel(), 5.f);
    EXPECT_EQ(levelText, "5");
    EXPECT_EQ(expText, "0 / 1575");
}

TEST_F(EXPTest, AGainLandingExactlyOnTheRequirementGivesALevel) {
    const float factor = 1.f + 1.f / 100.f;  // the starting multiplier
    const float exact = 150.f / factor;
    // The boundary check needs a float whose product rounds to exactly 150, so that is confirmed
    // first.
    ASSERT_EQ(factor * exact, 150.f);
    exp->TakeEXP(std::nextafter(exact, 0.f));
    EXPECT_EQ(levelUps, 0) << "just short of the requirement";
    // Empties the bar; otherwise the second gain would start just below 150 and say nothing about
    // an exact landing.
    Broadcast(GameState::Start);
    exp->TakeEXP(exact);
    EXPECT_EQ(levelUps, 1);
    EXPECT_EQ(exp->CurrentEXP(), 0.f);
}

TEST_F(EXPTest, LabelsAfterFourLevelsAndTwoLevelsInOneFrame) {
    for (int i = 0; i < 3; ++i) exp->TakeEXP(10000.f);
    EXPECT_EQ(expText, "0 / 875") << "requirement 874.8 after three level-ups";
    exp->CurrentSkillPoint = 0;
    levelUps = 0;
    Collect(ItemName::Experince, 10000.f);
    Collect(ItemName::Experince, 10000.f);
    EXPECT_EQ(levelUps, 2);
    EXPECT_EQ(exp->CurrentSkillPoint, 2);
}

TEST_F(EXPTest, TheExperienceLevelUpRaisesTheMultiplierUntilTheNextStart) {
    // The 49 adds to the starting 1 %, which makes the factor 1.5.
    UpgradedAbility bonus{AbilityName::Experince, 49.f};
    EventManager::OnAbilityUpgradedEvent(bonus);
    exp->TakeEXP(100.f);
    EXPECT_FLOAT_EQ(exp->CurrentEXP(), 150.f - 150.f) << "100 x 1.5 reaches the first level";
    EXPECT_EQ(levelUps, 1);
    Broadcast(GameState::Summary, SummaryType::Win);
    EXPECT_EQ(exp->CurrentLevel(), 2.f) << "a finished run keeps its values";
    Broadcast(GameState::Start);
    EXPECT_FLOAT_EQ(exp->ExperinceMultiplier(), 1.f);
    EXPECT_EQ(exp->CurrentSkillPoint, 0);
}

}  // namespace
}  // namespace Korvane::Test
