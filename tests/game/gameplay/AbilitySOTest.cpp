// Ability definitions: level-up payloads, owned upgrades, the row values, the offers of the
// level-up screen and the designer file.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "GameplayFixture.h"
#include "StandIns.h"
#include "game/core/data/UpgradeData.h"
#include "game/gameplay/weapons/AbilityManager.h"
#include "game/gameplay/weapons/AbilitySODatabase.h"

namespace Korvane::Test {
namespace {

using WeaponSystem::AbilitySO;
using WeaponSystem::AbilitySODatabase;

// Checks ability definitions by feeding them events and reading back payloads, totals and offers.
// The fixture listens to the upgrade event for the length of each test and collects what
// UpgradeAbility sends, in order. Owned upgrades come in either through the unlocked-upgrade
// event, once Load has run, or by a direct OnUnlockedUpgrade call. The last test puts abilities
// into a database and watches which ones the manager draws as their levels rise.
class AbilityTest : public GameplayTest {
protected:
    std::vector<UpgradedAbility> payloads;
    static void Record(AbilityTest& self, UpgradedAbility& u) { self.payloads.push_back(u); }
    void SetUp() override {
        GameplayTest::SetUp();
        EventManager::OnAbilityUpgraded.Add(this, &Record);
    }
    // Removes the same object and function pair that SetUp added. Left in place, the event would
    // keep a pointer to a destroyed fixture.
    void TearDown() override {
        EventManager::OnAbilityUpgraded.Remove(this, &Record);
        GameplayTest::TearDown();
    }
};

TEST_F(AbilityTest, PayloadsCarryTheRunningTotalPlusTheOwnedBonus) {
    auto a = MakePassive(AbilityName::Shield, {10, 15, 20});
    for (int i = 0; i < 3; ++i) a->UpgradeAbility();
    ASSERT_EQ(payloads.size(), 3u);
    EXPECT_EQ(payloads[0].AbilityBonus, 10.f);
    EXPECT_EQ(payloads[1].AbilityBonus, 25.f);
    EXPECT_EQ(payloads[2].AbilityBonus, 45.f);
    // The fourth call finds no fourth row, so it neither sends a payload nor raises the level.
    a->UpgradeAbility();
    EXPECT_EQ(payloads.size(), 3u) << "an ability with three rows stops at level 3";
    EXPECT_EQ(a->AbilityLevel, 3);

    // An owned upgrade named after the ability rides on every payload of the run.
    a->InitializeAbility();
    payloads.clear();
    // The owned upgrades below are sent as events, so the ability has to be loaded first and
    // unloaded at the end.
    a->Load();
    UpgradeData own, other;
    own.AbilityName = AbilityName::Shield;
    own.Stat = 4.f;
    other.AbilityName = AbilityName::Health;
    other.Stat = 100.f;
    EventManager::OnUnlockedUpgradeSentStatEvent(own);
    EventManager::OnUnlockedUpgradeSentStatEvent(other);
    a->UpgradeAbility();
    a->UpgradeAbility();
    // The owned 4 is added once to the running total, not once per level: 10 + 4 = 14, then 10 +
    // 15 + 4 = 29. The Health upgrade of 100 leaves a Shield ability alone.
    EXPECT_EQ(payloads[0].AbilityBonus, 14.f);
    EXPECT_EQ(payloads[1].AbilityBonus, 29.f);
    a->Unload();
}

TEST_F(AbilityTest, TotalsRowValuesAndOwnedUpgrades) {
    auto a = MakePassive(AbilityName::Health, {10, 15, 20});
    // A level outside the rows gives 0 and is not clamped to the nearest row, so level 4 does not
    // repeat the 45 of level 3.
    const std::pair<int, float> totals[] = {{0, 0.f}, {1, 10.f}, {2, 25.f}, {3, 45.f}, {4, 0.f}, {-1, 0.f}};
    for (auto [level, total] : totals) EXPECT_EQ(a->GetTotalStat(level), total) << level;

    eng::LogCapture log;
    auto w = MakeWeapon(AbilityName::Rocket, "", {}, 30.f, 2.f, 7.f);
    EXPECT_EQ(w->Damage(), 0.f) << "level 0 has no row";
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, "AbilityStat or AbilityLevel is null or out of range."), 1);
    w->AbilityLevel = 1;
    w->OnUnlockedUpgrade(AbilityName::Damage, 5.f);  // every ability's damage
    w->OnUnlockedUpgrade(AbilityName::Rocket, 3.f);  // a weapon's own: its critical values
    // The row's 30 plus the owned 5. The Rocket upgrade of 3 adds nothing here; it raises the
    // critical chance from 0 to 3 and the critical damage from its base of 25 to 28.
    EXPECT_EQ(w->Damage(), 35.f);
    EXPECT_EQ(w->FireRate(), 2.f);
    EXPECT_EQ(w->MoveSpeed(), 7.f);
    EXPECT_EQ(w->CriticalChance(), 3.f);
    EXPECT_EQ(w->CriticalDamage(), 28.f);

    w->Load();
    // The start of a run clears both the level and the owned bonuses, which brings the critical
    // damage back to 25.
    Broadcast(GameState::StartMessage);
    EXPECT_EQ(w->AbilityLevel, 0);
    EXPECT_EQ(w->UpgradedDamage(), 0.f);
    EXPECT_EQ(w->CriticalDamage(), 25.f);
    w->Unload();
}

TEST_F(AbilityTest, OffersUpToThreeAbilitiesBelowTheTopLevel) {
    AbilitySODatabase db;
    auto* a = db.Add(MakePassive(AbilityName::Health, {1, 1, 1, 1, 1}));
    auto* b = db.Add(MakePassive(AbilityName::Shield, {1, 1, 1, 1, 1}));
    auto* c = db.Add(MakePassive(AbilityName::Experince, {1, 1, 1, 1, 1}));
    auto* d = db.Add(MakePassive(AbilityName::CriticalChance, {1, 1}));
    auto* manager = eng::GameObject::Create("Abilities")->AddComponent<WeaponSystem::AbilityManager>();
    manager->AbilitySODatabase = &db;

    std::set<AbilitySO*> seen;
    // Offers are random, so one draw proves little. Each offer of three leaves out one of the four
    // abilities, and over 40 draws none should be left out every time.
    for (int i = 0; i < 40; ++i) {
        auto offer = manager->GetThreeAbility();
        ASSERT_EQ(offer.size(), 3u);
        EXPECT_EQ(std::set<AbilitySO*>(offer.begin(), offer.end()).size(), 3u);
        seen.insert(offer.begin(), offer.end());
    }
    EXPECT_EQ(seen.size(), 4u) << "every ability below level 5 is drawn";

    a->AbilityLevel = b->AbilityLevel = 5;
    d->AbilityLevel = 2;  // at its last row, yet offered: its level is below 5
    std::set<AbilitySO*> left;
    for (int i = 0; i < 20; ++i) {
        auto offer = manager->GetThreeAbility();
        // With two abilities at level 5 only two remain, and the offer shrinks instead of
        // repeating one to fill three places.
        ASSERT_EQ(offer.size(), 2u);
        left.insert(offer.begin(), offer.end());
    }
    EXPECT_EQ(left, (std::set<AbilitySO*>{c, d}));
    EXPECT_FALSE(manager->IsAllAbilityMaxLevel());
    c->AbilityLevel = d->AbilityLevel = 5;
    EXPECT_TRUE(manager->GetThreeAbility().empty());
    EXPECT_TRUE(manager->IsAllAbilityMaxLevel());
}

}  // namespace
}  // namespace Korvane::Test
