// The weapons: fire timers, mount rotation, volleys, the homing lock, the black hole's
// pull, and the projectiles' one return to their pool.
#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "StandIns.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "game/gameplay/player/ShipParts.h"
#include "game/gameplay/weapons/AbilityKinds.h"
#include "game/gameplay/weapons/AbilitySODatabase.h"
#include "game/gameplay/weapons/WeaponSystem.h"
#include "game/scenes/BuildGameplayShip.h"

namespace Korvane::Test {
namespace {

using namespace WeaponSystem;

class WeaponTest : public GameplayTest {
protected:
    // Held by pointer so that TearDown can release the list and the database at a chosen moment.
    std::unique_ptr<EnemyGroup::EnemyList> list = std::make_unique<EnemyGroup::EnemyList>();
    std::unique_ptr<AbilitySODatabase> db = std::make_unique<AbilitySODatabase>();
    Korvane::WeaponSystem::WeaponSystem* weapons = nullptr;
    ShipParts* parts = nullptr;
    int shots = 0;
    static void Used(WeaponTest& self, AbilityName) { ++self.shots; }

    void SetUp() override {
        GameplayTest::SetUp();
        // Comes before any weapon is made, because MakeWeapon looks its projectile up by name.
        RegisterProjectileTemplates();
        list->Load();
        EventManager::OnAbilityUsed.Add(this, &Used);
        eng::GameObject* ship = eng::GameObject::Create("Ship");
        ship->transform().SetPosition({0, -3, 0});
        parts = ship->AddComponent<ShipParts>();
        // Just these three mounts exist, at y -2.5 in the world. The tests use UnderGunner and
        // Booster as mounts the ship lacks.
        const std::pair<RequirePart, float> mounts[] = {
            {RequirePart::FrontGunner_1, 0.f}, {RequirePart::LeftGunner_1, -0.5f}, {RequirePart::RightGunner_1, 0.5f}};
        for (auto [part, x] : mounts) {
            eng::GameObject* m = eng::GameObject::Create(std::string(ToString(part)), ship);
            m->transform().SetLocalPosition({x, 0.5f, 0});
            // A tilt on one mount makes it visible whether a shot takes over its mount's rotation.
            if (part == RequirePart::LeftGunner_1) m->transform().SetLocalRotation(20.f);
            parts->Parts.push_back({part, &m->transform()});
        }
        weapons = eng::GameObject::Create("Weapons")->AddComponent<Korvane::WeaponSystem::WeaponSystem>();
        // Assigned before the first step, which is when the weapon system starts.
        weapons->_abilitySODatabase = db.get();
    }
    void TearDown() override {
        EventManager::OnAbilityUsed.Remove(this, &Used);
        // The engine stops first because its objects hold plain pointers to the database and the
        // list. Those go next, and the base TearDown checks the bus last; its own StopEngine call
        // is then the second one.
        StopEngine();
        db.reset();
        list.reset();
        GameplayTest::TearDown();
    }
    AbilitySO* AddWeapon(AbilityName name, const std::string& prefab, std::vector<RequirePart> mounts, float rate,
                         float speed = 10.f, float damage = 10.f) {
        // The database owns the ability, so the returned pointer is valid until TearDown resets
        // it.
        AbilitySO* a = db->Add(MakeWeapon(name, prefab, std::move(mounts), damage, rate, speed));
        // The ability gets its enemy list before it is loaded.
        a->EnemyList = list.get();
        a->Load();
        return a;
    }
    void StartRun() {
        Broadcast(GameState::StartMessage);
        Broadcast(GameState::Start);
    }
    // Lists the active root objects that carry the given component, in root order. Released
    // projectiles stay active until their delayed return, so Destroyed() is what keeps them out.
    template <class Kind>
    std::vector<Kind*> Flying() {
        std::vector<Kind*> out;
        for (eng::GameObject* root : eng::SceneManager::ActiveScene()->Roots())
            if (root->ActiveInHierarchy())
                if (auto* k = root->GetComponent<Kind>(); k && !k->Destroyed()) out.push_back(k);
        return out;
    }
};

TEST_F(WeaponTest, NothingFiresBeforeTheFirstEnemyAndTheLostTickIsNotMadeUp) {
    AbilitySO* plasma = AddWeapon(AbilityName::Plasma, "Projectile_Plasma", {RequirePart::FrontGunner_1}, 2.f);
    engine->Step();  // the weapon system starts
    StartRun();
    EXPECT_EQ(plasma->AbilityLevel, 1) << "the start ability reaches level 1 at Start";
    // At rate 2 a tick comes every 30 frames. The one at frame 30 finds no enemy and resets the
    // timer, which then stands at 15 frames, or 0.25 s.
    engine->StepFrames(45);
    EXPECT_EQ(shots, 0) << "no enemy registered yet";
    EXPECT_LT(plasma->TimeSinceLastFire(), 0.5f) << "the tick at 0.5 s was spent";
    MakeEnemy(*list, {0, 4, 0});
    // Reaches frame 59, one short of the second tick; the enemy's arrival neither fires at once
    // nor restarts the timer.
    engine->StepFrames(14);
    EXPECT_EQ(shots, 0);
    engine->StepFrames(1);
    EXPECT_EQ(shots, 1) << "the first shot comes at the first tick after the registration";
    engine->StepFrames(30);
    EXPECT_EQ(shots, 2);
    Broadcast(GameState::Summary, SummaryType::Lose);
    engine->StepFrames(60);
    EXPECT_EQ(shots, 2) << "Summary stops firing";
}

TEST_F(WeaponTest, SingleShotsCycleThroughTheMountsAndVolleysFireFromEach) {
    const std::vector<RequirePart> three = {RequirePart::FrontGunner_1, RequirePart::LeftGunner_1, RequirePart::RightGunner_1};
    // Same rate and mounts for both weapons, so the volley flag is what sets them apart.
    AbilitySO* single = AddWeapon(AbilityName::Plasma, "Projectile_Plasma", three, 6.f, 0.f);
    AbilitySO* volley = AddWeapon(AbilityName::Laser, "Projectile_Laser", three, 6.f, 0.f);
    volley->UseRequirePartSameTime = true;
    MakeEnemy(*list, {0, 4, 0});
    engine->Step();
    Broadcast(GameState::StartMessage);
    single->UpgradeAbility();
    // Laser is not the start ability, so Start would not raise it.
    volley->UpgradeAbility();
    Broadcast(GameState::Start);  // the start ability (Plasma) goes to level 2
    list->AddEnemy(&MakeEnemy(*list, {0, 4, 0})->transform());

    std::vector<float> singleX;
    for (int i = 0; i < 4; ++i) {
        // One interval at rate 6, so each pass adds one single shot and one volley.
        engine->StepFrames(10);
        auto plasma = Flying<AbilityPlasma>();
        ASSERT_EQ(plasma.size(), size_t(i + 1));
        singleX.push_back(plasma.back()->transform().Position().x);
    }
    // The fourth shot is back at the front mount, which shows the rotation wrapping around.
    EXPECT_EQ(singleX, (std::vector<float>{0.f, -0.5f, 0.5f, 0.f}));
    auto lasers = Flying<AbilityLaser>();
    EXPECT_EQ(lasers.size(), 12u) << "three per interval, one per mount";
    // The second laser of the first volley comes from the second mount in the list, the tilted
    // one.
    EXPECT_FLOAT_EQ(lasers[1]->transform().Rotation(), 20.f) << "a projectile takes its mount's rotation";
    // Four single shots and four volleys: a volley counts once although it launches three
    // projectiles.
    EXPECT_EQ(shots, 8) << "one OnAbilityUsed per firing";
}

TEST_F(WeaponTest, MissingMountsAreSkippedAndAWeaponWithoutMountsNeverFires) {
    // The one existing mount stands between two missing ones, so the rotation has to skip both
    // before and after it.
    AbilitySO* gapped = AddWeapon(AbilityName::Rocket, "Projectile_Rocket",
                                  {RequirePart::UnderGunner, RequirePart::FrontGunner_1, RequirePart::Booster}, 6.f, 0.f);
    AbilitySO* none = AddWeapon(AbilityName::Laser, "Projectile_Laser", {RequirePart::UnderGunner}, 6.f, 0.f);
    AbilitySO* volley = AddWeapon(AbilityName::MultiPlasma, "Projectile_MultiPlasma",
                                  {RequirePart::FrontGunner_1, RequirePart::UnderGunner, RequirePart::RightGunner_1}, 6.f, 0.f);
    volley->UseRequirePartSameTime = true;
    engine->Step();
    Broadcast(GameState::StartMessage);
    gapped->UpgradeAbility();
    none->UpgradeAbility();
    volley->UpgradeAbility();
    Broadcast(GameState::Start);
    MakeEnemy(*list, {0, 4, 0});
    // With no mount at all the weapon does not even get a pool.
    EXPECT_FALSE(none->HasPool());
    EXPECT_TRUE(gapped->HasPool());
    // Three intervals: three rockets, and three volleys of two shots each.
    engine->StepFrames(30);
    EXPECT_EQ(Flying<AbilityRocket>().size(), 3u) << "every shot leaves from the one mount there is";
    // MultiPlasma's projectiles carry AbilityPlasma too, and no plain Plasma weapon is present to
    // mix with them.
    auto volleyShots = Flying<AbilityPlasma>();
    ASSERT_EQ(volleyShots.size(), 6u) << "a volley fires from the mounts there are, nothing from the missing one";
    int fromFront = 0;
    // Comparing floats exactly works here because the shots do not move from their mount.
    for (AbilityPlasma* shot : volleyShots) fromFront += shot->transform().Position().x == 0.f;
    EXPECT_EQ(fromFront, 3) << "one of each volley from the front mount, one from the right";
    EXPECT_TRUE(Flying<AbilityLaser>().empty());
    EXPECT_LT(none->TimeSinceLastFire(), 1.f / 6.f) << "its timer runs and resets";
}

TEST_F(WeaponTest, AProjectileReturnsToItsPoolOnceASecondAfterItLeavesPlay) {
    AbilitySO* plasma = AddWeapon(AbilityName::Plasma, "Projectile_Plasma", {RequirePart::FrontGunner_1}, 1.f, 30.f);
    engine->Step();
    StartRun();
    // Stands to the side of the shot's path along x 0, so the shot leaves over the top without
    // hitting anything.
    MakeEnemy(*list, {2.5f, 4.5f, 0});
    engine->StepFrames(61);
    ASSERT_EQ(Flying<AbilityPlasma>().size(), 1u);
    AbilityPlasma* p = Flying<AbilityPlasma>()[0];
    // Half a unit per frame, so 10 units in all, from y -2.5 to far above the enemy.
    engine->StepFrames(20);  // 30 units per second: off the top after about 0.3 s
    EXPECT_TRUE(p->Destroyed());
    EXPECT_TRUE(p->gameObject()->ActiveSelf()) << "hidden, waiting for its delayed return";
    Broadcast(GameState::Summary, SummaryType::GiveUp);  // stops firing; p is already released
    EXPECT_EQ(plasma->Pool()->CountInactive(), 0u);
    // Outlasts the return delay of one second, which had already begun when the shot left play.
    engine->StepFrames(61);
    EXPECT_FALSE(p->gameObject()->ActiveSelf());
    // The return clears the released mark, leaving the projectile ready for another launch.
    EXPECT_FALSE(p->Destroyed());
    EXPECT_EQ(plasma->Pool()->CountInactive(), 1u);
    EXPECT_EQ(plasma->Pool()->CountActive(), 0u) << "returned exactly once";

    // Summary while it waits in its pool leaves it ready for its next launch.
    Broadcast(GameState::Summary, SummaryType::GiveUp);
    EXPECT_FALSE(p->Destroyed());
    engine->StepFrames(61);
    EXPECT_EQ(plasma->Pool()->CountInactive(), 1u);
    StartRun();
    MakeEnemy(*list, {2.5f, 4.5f, 0});
    engine->StepFrames(61);
    ASSERT_EQ(Flying<AbilityPlasma>().size(), 1u);
    EXPECT_EQ(Flying<AbilityPlasma>()[0], p) << "the pool hands back the projectile it kept";

    // Released (it left play) and then Summary during its return delay: one return.
    p->ReleaseAbility();
    // Both the release and Summary want the shot back; a double return would leave two entries in
    // the pool.
    Broadcast(GameState::Summary, SummaryType::GiveUp);
    engine->StepFrames(61);
    EXPECT_EQ(plasma->Pool()->CountInactive(), 1u);
    EXPECT_EQ(plasma->Pool()->CountActive(), 0u);
}

TEST_F(WeaponTest, AHitHurtsTheEnemyOnceAndReleasesTheProjectile) {
    AbilitySO* plasma = AddWeapon(AbilityName::Plasma, "Projectile_Plasma", {RequirePart::FrontGunner_1}, 1.f, 6.f, 30.f);
    engine->Step();
    StartRun();
    StandInEnemy* enemy = MakeEnemy(*list, {0, 0, 0}, 100.f, 10.f);
    engine->StepFrames(61);  // fired at 1 s from y -2.5
    // At 0.1 per frame the shot meets the 0.6 wide box after about 22 frames. The total of 101
    // frames stays below 120, when the next shot would be fired.
    engine->StepFrames(40);
    auto* defense = enemy->GetComponent<Defense::DefenseSystem>();
    // The shield takes 10 of the 30 and health the other 20.
    EXPECT_FLOAT_EQ(defense->CurrentHealth(), 80.f);
    // The damage total counts the full 30, including what the shield absorbed.
    EXPECT_FLOAT_EQ(plasma->TotalDamageSummary, 30.f);
    EXPECT_TRUE(Flying<AbilityPlasma>().empty());
}

TEST_F(WeaponTest, AShotWhoseAbilityIsGoneIsReleasedAndNotReturnedToTheLostPool) {
    // Held by the test and not by the database, so it can be destroyed while its shot is in
    // flight.
    auto rocket = MakeWeapon(AbilityName::Rocket, "Projectile_Rocket", {RequirePart::FrontGunner_1}, 10.f, 10.f, 1.f);
    rocket->EnemyList = list.get();
    rocket->InitializeAbility();
    rocket->UpgradeAbility();
    MakeEnemy(*list, {0, 4, 0});
    for (int i = 0; i < 10 && Flying<AbilityRocket>().empty(); ++i) {
        engine->Step();
        // The weapon system does not know this ability, so the test does its per-frame call. At
        // rate 10 a shot is due after about 6 frames, within the limit of 10.
        rocket->UseAbility();
    }
    ASSERT_EQ(Flying<AbilityRocket>().size(), 1u);
    // Watches the shot without keeping it alive, so its destruction can be seen below.
    eng::Ref<eng::GameObject> shot(Flying<AbilityRocket>()[0]->gameObject());
    rocket.reset();  // the asset goes, and its pool with it
    // The shot finds its ability gone in this frame.
    engine->Step();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shot->GetComponent<AbilityRocket>()->Destroyed()) << "released: its ability is gone";
    engine->StepFrames(61);
    EXPECT_FALSE(shot) << "with no pool to go back to, the shot is destroyed at its return";
}

TEST_F(WeaponTest, PoolKeepsAtMostFiftyAndDestroysTheRest) {
    AbilitySO* plasma = AddWeapon(AbilityName::Plasma, "Projectile_Plasma", {RequirePart::FrontGunner_1}, 10.f, 0.f);
    engine->Step();
    StartRun();
    MakeEnemy(*list, {0, 4, 0});
    // Rate 10 gives a shot every 6 frames; speed 0 keeps all of them in play, so none returns
    // early and gets reused.
    engine->StepFrames(6 * 55 + 1);  // 55 hovering shots
    ASSERT_EQ(Flying<AbilityPlasma>().size(), 55u);
    // Taken before the return, as pooled objects still count and only destroyed ones lower the
    // number.
    size_t objects = engine->ObjectCount();
    Broadcast(GameState::Summary, SummaryType::Lose);
    engine->StepFrames(61);
    EXPECT_EQ(plasma->Pool()->CountInactive(), 50u);
    EXPECT_EQ(engine->ObjectCount(), objects - 10u) << "the five beyond fifty (two objects each) are destroyed, not left behind";
}

TEST_F(WeaponTest, HomingMissilesLockTheClosestUntargetedEnemyAbove) {
    AbilitySO* missile = AddWeapon(AbilityName::AstroMissle, "Projectile_AstroMissle", {RequirePart::FrontGunner_1}, 10.f, 6.f);
    engine->Step();
    Broadcast(GameState::StartMessage);
    missile->UpgradeAbility();
    Broadcast(GameState::Start);
    MakeEnemy(*list, {-2.5f, -1.0f, 0});  // 1.5 above the mount: too low
    // Registered before the nearer enemy, so the lock below cannot come from list order. Distances
    // from the mount are about 5.7 here and 3.6 for the nearer one; the enemy that is too low
    // would be closest of all at 2.9.
    StandInEnemy* far = MakeEnemy(*list, {1.5f, 3, 0});
    StandInEnemy* near = MakeEnemy(*list, {-1, 1, 0});
    // The first missile leaves at frame 6, and the six frames further down bring the second.
    engine->StepFrames(7);
    auto m = Flying<AbilityAstroMissile>();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0]->TargetEnemy(), near);
    EXPECT_TRUE(near->IsTargeted);
    engine->StepFrames(6);
    m = Flying<AbilityAstroMissile>();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[1]->TargetEnemy(), far) << "a locked enemy is not picked again";

    // Homing: moves towards the target and turns its nose to it.
    eng::Vec3 before = m[1]->transform().Position();
    engine->Step();
    eng::Vec3 after = m[1]->transform().Position();
    // 6 units per second is 0.1 per frame.
    EXPECT_NEAR(eng::Vec3::Distance(before, after), 0.1f, 1e-4f);
    eng::Vec3 d = far->transform().Position() - after;
    // A rotation of 0 points the nose up, while atan2 measures from the x axis, hence the 90
    // degrees: a target straight above gives 90 - 90 = 0.
    EXPECT_NEAR(m[1]->transform().Rotation(), std::atan2(d.y, d.x) * eng::kRad2Deg - 90.f, 0.5f);

    // Nobody left to lock: the missile is released at once, the firing still counted.
    int used = shots;
    // Covers at least one more firing, while both reachable enemies are locked and the third is
    // too low.
    engine->StepFrames(10);
    EXPECT_GT(shots, used);
    EXPECT_EQ(Flying<AbilityAstroMissile>().size(), 2u);

    // A target that goes back to its pool is dropped.
    far->gameObject()->SetActive(false);
    // The missile notices in its next frame that the target is inactive and releases itself.
    engine->Step();
    EXPECT_TRUE(m[1]->Destroyed());
}

TEST_F(WeaponTest, TheBlackHolePullsNearEnemiesUpToTheFirstBossOrCruiser) {
    AbilitySO* hole = AddWeapon(AbilityName::BlackHole, "Projectile_BlackHole", {RequirePart::FrontGunner_1}, 1.f, 0.f);
    // Set before Start, so that Start raises the black hole and not the default start ability.
    weapons->_startAbility = AbilityName::BlackHole;
    engine->Step();
    StartRun();
    // The hole opens at the mount (0, -2.5); three enemies within its reach of 1.
    StandInEnemy* a = MakeEnemy(*list, {0.8f, -2.5f, 0});
    // Its place in the list matters, not its position: the pull walks the enemies in order of
    // registration and stops at a boss, even one out of reach.
    StandInEnemy* boss = MakeEnemy(*list, {3.f, 3.f, 0}, 1000.f, 0.f, EnemyGroup::EnemyName::ShipBoss);
    // As far from the hole as the first enemy, on the other side, so distance cannot explain why
    // it stays put.
    StandInEnemy* b = MakeEnemy(*list, {-0.8f, -2.5f, 0});
    StandInEnemy* far = MakeEnemy(*list, {2.0f, -2.5f, 0});
    (void)boss;
    engine->StepFrames(61);
    ASSERT_EQ(Flying<AbilityBlackHole>().size(), 1u);
    engine->Step();
    // A pull of 5 units per second moves an enemy 0.083 per frame, from 0.8 to about 0.717.
    float step = 5.f / 60.f;
    EXPECT_NEAR(a->transform().Position().x, 0.8f - step, 1e-4f);
    EXPECT_FLOAT_EQ(b->transform().Position().x, -0.8f) << "registered after the boss: not pulled";
    EXPECT_FLOAT_EQ(far->transform().Position().x, 2.0f);
    // Enough for 1.67 units of pull, more than twice what is left, so an overshoot would show.
    engine->StepFrames(20);
    EXPECT_NEAR(a->transform().Position().x, 0.f, 1e-4f) << "pulled onto the centre, never past it";
    // One hit of 10 out of 100, although the enemy has stayed in contact for many frames.
    EXPECT_FLOAT_EQ(a->GetComponent<Defense::DefenseSystem>()->CurrentHealth(), 90.f)
        << "a contact it begins hurts once; the hole is not spent";
    EXPECT_EQ(Flying<AbilityBlackHole>().size(), 1u);
    (void)hole;
}

}  // namespace
}  // namespace Korvane::Test
