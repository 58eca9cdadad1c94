// Health and shield: damage through shield then health, critical hits, the ship's
// invincibility after a level-up, recharge, and the bar and label texts.
#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "StandIns.h"
#include "game/gameplay/defense/CriticalHitController.h"
#include "game/gameplay/player/Player.h"
#include "engine/tween/Tween.h"
#include "game/core/ui/NumberFormat.h"

namespace Korvane::Test {
namespace {

using Defense::DefenseSystem;

// Drives defenses with fixed and weapon damage, game events and stepped frames, then reads back
// health, shield, the weapon's damage total and the number of deaths. Most effects of time are
// checked by stepping a known number of frames, at 60 to the second. Upgrade and level-up events
// go out to all listeners, so ship and enemy are built side by side to show who reacts. The last
// part checks the number formats that the labels depend on.
void RecordMark(std::vector<eng::Vec3>& marks, eng::Vec3 position) { marks.push_back(position); }

class DefenseTest : public GameplayTest {
protected:
    int deaths = 0;
    // A ship differs from an enemy only in its object's name and its Player component, which is
    // added before Initialize runs. The die action of each defense made here counts into the same
    // field, so a test with several defenses reads their sum unless it resets the count.
    DefenseSystem* Make(float health, float shield, bool ship = false, bool recharge = false) {
        eng::GameObject* o = eng::GameObject::Create(ship ? "Ship" : "Enemy");
        auto* d = o->AddComponent<DefenseSystem>();
        if (ship) o->AddComponent<Player>();
        d->Initialize([this] { ++deaths; }, health, shield, recharge);
        return d;
    }
    // Level 1 selects the only row; at level 0 the weapon would have no row and do 0 damage. The
    // caller owns the weapon and must keep it alive while a defense is given its raw pointer.
    std::unique_ptr<WeaponSystem::AbilitySO> Weapon(float damage) {
        auto w = MakeWeapon(AbilityName::Plasma, "", {}, damage, 1.f, 1.f);
        w->AbilityLevel = 1;
        return w;
    }
};

TEST_F(DefenseTest, DamageGoesThroughShieldThenHealth) {
    struct Case {
        float health, shield, damage;
        bool weapon;
        float health2, shield2, total;
        int deaths;
    };
    const Case cases[] = {
        {100, 20, 30, true, 90, 0, 30, 0},   // weapon: the shield holds 20, the health 10
        {10, 0, 50, true, 0, 0, 10, 1},      // the total counts what the health held
        {100, 10, 15, false, 95, 0, 0, 0},   // fixed damage
        {100, 50, 20, false, 100, 30, 0, 0},
        {5, 0, 5, false, 0, 0, 0, 1},        // exactly to 0 destroys
    };
    for (const Case& c : cases) {
        deaths = 0;
        DefenseSystem* d = Make(c.health, c.shield);
        // Made for the fixed damage cases too, so that their total of 0 shows that such hits are
        // credited to no weapon.
        auto w = Weapon(c.damage);
        if (c.weapon)
            d->TakeDamage(w.get());
        else
            d->TakeDamage(c.damage);
        EXPECT_FLOAT_EQ(d->CurrentHealth(), c.health2) << c.damage;
        EXPECT_FLOAT_EQ(d->CurrentShield(), c.shield2) << c.damage;
        EXPECT_FLOAT_EQ(w->TotalDamageSummary, c.total) << c.damage;
        EXPECT_EQ(deaths, c.deaths) << c.damage;
        EXPECT_EQ(d->IsDestroyed(), c.deaths > 0);
    }
}

TEST_F(DefenseTest, FixedHitsInOneFrameAddUpAndTheDieActionRunsOnce) {
    DefenseSystem* d = Make(100, 10);
    d->TakeDamage(15.f);
    d->TakeDamage(15.f);
    // The first 15 takes the shield's 10 and 5 health, the second takes 15 health: 100 - 5 - 15 =
    // 80. A guard that let only one hit through per frame would leave 95.
    EXPECT_FLOAT_EQ(d->CurrentHealth(), 80.f);

    DefenseSystem* weak = Make(10, 0);
    auto w = Weapon(50);
    weak->TakeDamage(20.f);
    weak->TakeDamage(20.f);
    // A weapon hit on a destroyed defense must not add to the weapon's total either, or the damage
    // summary would count hits that took nothing.
    weak->TakeDamage(w.get());
    EXPECT_EQ(deaths, 1) << "a destroyed defense ignores every later hit";
    EXPECT_FLOAT_EQ(w->TotalDamageSummary, 0.f);
}

TEST_F(DefenseTest, DamageBeforeInitializeWarnsAndChangesNothing) {
    eng::LogCapture log;
    // Built without Make, so Initialize never runs. Each of the two kinds of damage warns once,
    // which gives the count of 2.
    auto* d = eng::GameObject::Create("e")->AddComponent<DefenseSystem>();
    auto w = Weapon(10);
    d->TakeDamage(5.f);
    d->TakeDamage(w.get());
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, "DefenseSystem is not initialized!"), 2);
    EXPECT_FLOAT_EQ(d->CurrentHealth(), 0.f);
}

TEST_F(DefenseTest, CriticalHitsAddTheCriticalDamageAndAreAnnounced) {
    auto w = Weapon(40);
    // The critical upgrades below reach the weapon as events, so it must be loaded before they are
    // sent.
    w->Load();
    DefenseSystem* d = Make(500, 0);
    d->transform().SetPosition({1, 2, 0});
    std::vector<eng::Vec3> marks;
    EventManager::OnCriticalHit.Add(&marks, &RecordMark);

    d->TakeDamage(w.get());  // chance 0: only a draw of exactly 100 would be critical
    EXPECT_FLOAT_EQ(d->CurrentHealth(), 460.f);
    EXPECT_TRUE(marks.empty());

    UpgradedAbility chance{AbilityName::CriticalChance, 100.f};
    EventManager::OnAbilityUpgradedEvent(chance);
    // At chance 100 the hit is certain to be critical: 40 plus 25 % is 50, and 460 - 50 = 410.
    d->TakeDamage(w.get());
    EXPECT_FLOAT_EQ(d->CurrentHealth(), 410.f) << "criticals do 125 % with the base critical damage of 25";
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0], eng::Vec3(1, 2, 0));

    UpgradedAbility more{AbilityName::CriticalDamage, 75.f};
    EventManager::OnAbilityUpgradedEvent(more);
    d->TakeDamage(w.get());
    // The 75 joins the base 25, so a critical now adds 100 %: 40 becomes 80, and 410 - 80 = 330.
    // The weapon's total is 40 + 50 + 80 = 170.
    EXPECT_FLOAT_EQ(d->CurrentHealth(), 330.f);
    EXPECT_FLOAT_EQ(w->TotalDamageSummary, 170.f);

    // The event holds a pointer to the local marks, so it has to be removed before the test
    // returns.
    EventManager::OnCriticalHit.Remove(&marks, &RecordMark);
    w->Unload();
}

TEST_F(DefenseTest, OnlyTheShipsDefenseFollowsTheShipsProgress) {
    DefenseSystem* ship = Make(100, 50, true);
    DefenseSystem* enemy = Make(100, 50);
    UpgradedAbility health{AbilityName::Health, 20.f};
    UpgradedAbility shieldRate{AbilityName::ShieldRechargeRate, 0.5f};
    // These events name no receiver. The enemy's unchanged values below show that it does not take
    // the ship's upgrades for its own.
    EventManager::OnAbilityUpgradedEvent(health);
    EventManager::OnAbilityUpgradedEvent(shieldRate);
    EXPECT_FLOAT_EQ(ship->MaxHealth(), 120.f);
    EXPECT_FLOAT_EQ(ship->CurrentHealth(), 100.f) << "a level-up raises the maximum only";
    EXPECT_FLOAT_EQ(ship->BonusShieldRechargeRate(), 0.5f);
    EXPECT_FLOAT_EQ(enemy->MaxHealth(), 100.f);
    EXPECT_FLOAT_EQ(enemy->BonusShieldRechargeRate(), 0.f);

    EventManager::OnPlayerLevelUpEvent();
    EXPECT_TRUE(ship->IsInvincible());
    EXPECT_FALSE(enemy->IsInvincible());
    enemy->TakeDamage(60.f);
    // The shield holds 50 of the 60 and health gives the other 10, so the enemy is hit as usual
    // while the ship is invincible.
    EXPECT_FLOAT_EQ(enemy->CurrentHealth(), 90.f);

    auto w = Weapon(30);
    ship->TakeDamage(60.f);
    ship->TakeDamage(w.get());
    // Only the weapon's 30 counts: 50 - 30 = 20. Had the fixed 60 landed, the shield would be
    // empty.
    EXPECT_FLOAT_EQ(ship->CurrentShield(), 20.f) << "fixed damage is ignored while invincible, weapon damage is not";

    engine->StepFrames(6);
    EventManager::OnPlayerLevelUpEvent();  // a level-up while invincible does not lengthen it
    // 6 + 7 = 13 frames are about 0.217 s, just past the 0.2 s. If the second level-up had
    // restarted the time, only 7 frames, about 0.117 s, would have passed and the ship would still
    // be invincible.
    engine->StepFrames(7);
    EXPECT_FALSE(ship->IsInvincible()) << "0.2 s after the first level-up";
    ship->TakeDamage(20.f);
    EXPECT_FLOAT_EQ(ship->CurrentShield(), 0.f);
}

TEST_F(DefenseTest, RechargeRunsOnlyDuringARunAndStopsAtTheMaximum) {
    DefenseSystem* d = Make(100, 50, false, true);
    Broadcast(GameState::MainMenu);
    d->TakeDamage(51.f);  // shield 0, health 99
    engine->StepFrames(60);
    EXPECT_FLOAT_EQ(d->CurrentHealth(), 99.f) << "no recharge before Start";

    Broadcast(GameState::Start);
    d->SetHealthRechargeRate(0.85f);  // 1 health per second in all
    engine->StepFrames(30);
    // The base rate of 0.15 plus 0.85 gives 1 per second, so half a second adds 0.5 to 99. The
    // shield has only its base rate: 0.15 * 0.5 = 0.075.
    EXPECT_NEAR(d->CurrentHealth(), 99.5f, 1e-3f);
    EXPECT_NEAR(d->CurrentShield(), 0.075f, 1e-4f);
    // Another full second would bring health to 100.5, so this shows the stop at the maximum.
    engine->StepFrames(60);
    EXPECT_FLOAT_EQ(d->CurrentHealth(), 100.f);

    Broadcast(GameState::Summary, SummaryType::GiveUp);
    // Read after the broadcast, so the comparison covers only the frames that run in the Summary
    // state.
    float shield = d->CurrentShield();
    engine->StepFrames(30);
    EXPECT_FLOAT_EQ(d->CurrentShield(), shield);
    EXPECT_FLOAT_EQ(d->BonusHealthRechargeRate(), 0.f) << "every state resets the rates";

    Broadcast(GameState::Start);
    // More than health and shield together, so the defense is destroyed while the run is still on.
    // What stops the recharge now is the destruction, not the game state.
    d->TakeDamage(500.f);
    engine->StepFrames(30);
    EXPECT_FLOAT_EQ(d->CurrentHealth(), 0.f) << "no recharge after destruction";
}

TEST_F(DefenseTest, BarsAndLabels) {
    DefenseSystem* d = Make(100, 50);
    // Starts at -1, a value no bar shows, so a callback that never runs is noticed.
    float healthBar = -1, shieldBar = -1;
    std::string healthText, shieldText;
    d->Display.healthSlider = [&](float v) { healthBar = v; };
    d->Display.shieldSlider = [&](float v) { shieldBar = v; };
    d->Display.healthText = [&](const std::string& s) { healthText = s; };
    d->Display.shieldText = [&](const std::string& s) { shieldText = s; };
    d->TakeDamage(44.8f);
    // 50 - 44.8 leaves 5.2. The label rounds it to a whole number of at least two digits, while
    // the bar gets the exact fraction.
    EXPECT_EQ(shieldText, "05 / 50");
    EXPECT_NEAR(shieldBar, 5.2f / 50.f, 1e-6f);
    d->SetMaxHealth(6.25f);
    d->SetMaxHealth(6.25f);
    // SetMaxHealth adds to the maximum instead of replacing it: 100 + 6.25 + 6.25 = 112.5. Current
    // health stays at 100.
    EXPECT_EQ(healthText, "100 / 112.5");
    d->RestoreHealthAndShield();
    // The two halves of the label use different formats: the current value is rounded to a whole
    // number, the maximum keeps its decimals. At full health the left side can therefore read
    // higher than the right.
    EXPECT_EQ(healthText, "113 / 112.5") << "halves round away from zero";
    EXPECT_FLOAT_EQ(healthBar, 1.f);

    DefenseSystem* empty = Make(10, 0);
    float emptyShield = -1;
    empty->Display.shieldSlider = [&](float v) { emptyShield = v; };
    // The slider was attached after Initialize, so the update is asked for directly. Dividing 0 by
    // 0 would give a NaN, which is not equal to 0 and would fail the check.
    empty->UpdateUI();
    EXPECT_EQ(emptyShield, 0.f) << "a bar whose maximum is 0 shows 0";
}

TEST_F(DefenseTest, CriticalMarkerSwellsShrinksAndReturnsOnce) {
    eng::GameObject* marker = eng::GameObject::Create("Marker");
    marker->transform().SetLocalScale({0, 0, 0});
    auto* c = marker->AddComponent<Defense::CriticalHitController>();
    int returns = 0;
    c->Initialize([&](eng::GameObject* o) {
        EXPECT_EQ(o, marker);
        ++returns;
    });
    // 15 frames are 0.25 s: the marker grows from 0 to 1.5 in the first 15 and shrinks back to 0
    // in the next 15.
    engine->StepFrames(15);
    EXPECT_FLOAT_EQ(marker->transform().LocalScale().x, 1.5f);
    engine->StepFrames(15);
    EXPECT_FLOAT_EQ(marker->transform().LocalScale().x, 0.f);
    EXPECT_EQ(returns, 1);
    // Steps well past the end, because a second return would hand the same marker back twice.
    engine->StepFrames(30);
    EXPECT_EQ(returns, 1);
}

}  // namespace
}  // namespace Korvane::Test

namespace Korvane::Test {
namespace {

// Covers both number formats. FloatText keeps at most seven significant digits and drops trailing
// zeros: 1234567 has exactly seven and stays plain, while 12345678 is rounded and written with an
// exponent.
TEST(NumberText, ShortestFloatsAndWholeNumbers) {
    const std::pair<float, const char*> floats[] = {{100.f, "100"}, {112.5f, "112.5"}, {0.15f, "0.15"}, {874.8f, "874.8"},
                                                    {1574.64f, "1574.64"}, {50.f, "50"}, {0.f, "0"}, {-2.5f, "-2.5"},
                                                    {1e7f, "1E+07"}, {101.f, "101"}, {5.2f, "5.2"},
                                                    // float sums read as players expect, seven digits at most
                                                    {90.899994f, "90.9"}, {252.49998f, "252.5"}, {0.1f + 0.2f, "0.3"},
                                                    {1234567.f, "1234567"}, {12345678.f, "1.234568E+07"},
                                                    {90.89f, "90.89"}, {0.0001234f, "0.0001234"}};
    for (auto [v, text] : floats) EXPECT_EQ(FloatText(v), text) << v;
    // The middle number is the least count of digits. Shorter numbers are padded with zeros and
    // longer ones are not cut: 5.2 with 2 gives "05", 1574.64 with 3 gives "1575".
    const std::tuple<float, int, const char*> wholes[] = {{5.2f, 2, "05"}, {874.8f, 3, "875"}, {150.f, 3, "150"},
                                                          {0.f, 3, "000"}, {2.5f, 2, "03"}, {1574.64f, 3, "1575"}};
    for (auto [v, d, text] : wholes) EXPECT_EQ(WholeText(v, d), text) << v;
}

}  // namespace
}  // namespace Korvane::Test
