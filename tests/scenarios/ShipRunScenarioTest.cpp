// A run seen from the ship: it glides into play, its start weapon fires at the enemies
// registered in the run, the hits go through their defenses, the kills drop experience,
// the pickups fly to the ship and the ship levels up.
#include <gtest/gtest.h>

#include "game/gameplay/GameplayFixture.h"
#include "game/gameplay/StandIns.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/gameplay/exp/DroppedItem.h"
#include "game/gameplay/exp/EXPSystem.h"
#include "game/gameplay/exp/ItemManager.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/weapons/AbilitySODatabase.h"
#include "game/gameplay/weapons/WeaponSystem.h"
#include "game/scenes/BuildGameplayShip.h"

namespace Korvane::Test {
namespace {

class ShipRun : public GameplayTest {
protected:
    std::unique_ptr<EnemyGroup::EnemyList> list = std::make_unique<EnemyGroup::EnemyList>();
    std::unique_ptr<WeaponSystem::AbilitySODatabase> db = std::make_unique<WeaponSystem::AbilitySODatabase>();
    Player* player = nullptr;
    int levelUps = 0, kills = 0;
    static void LevelUp(ShipRun& self) { ++self.levelUps; }

    void SetUp() override {
        GameplayTest::SetUp();
        RegisterProjectileTemplates();
        list->Load();
        auto* plasma = db->Add(MakeWeapon(AbilityName::Plasma, "Projectile_Plasma", {RequirePart::FrontGunner_1}, 25.f, 2.f, 10.f));
        plasma->EnemyList = list.get();
        auto* shield = db->Add(MakePassive(AbilityName::Shield, {5, 5, 5, 5, 5}));
        db->Load();
        (void)shield;

        player = BuildShip(ShipLayout::Default());
        auto* weapons = eng::GameObject::Create("Weapons")->AddComponent<WeaponSystem::WeaponSystem>();
        weapons->_abilitySODatabase = db.get();
        weapons->_startAbility = AbilityName::Plasma;

        eng::GameObject* items = eng::GameObject::Create("Items");
        items->SetActive(false);
        auto* manager = items->AddComponent<EXP::ItemManager>();
        manager->_itemPrefab = {"Pickup", [](eng::GameObject* parent) {
                                    eng::GameObject* o = eng::GameObject::Create("Pickup", parent);
                                    o->AddComponent<EXP::DroppedItem>();
                                    return o;
                                }};
        items->SetActive(true);
        EventManager::OnPlayerLevelUp.Add(this, &LevelUp);
    }
    void TearDown() override {
        EventManager::OnPlayerLevelUp.Remove(this, &LevelUp);
        StopEngine();
        db.reset();
        list.reset();
        GameplayTest::TearDown();
    }

    // An enemy that drops 100 experience where it dies, as the item tables would.
    StandInEnemy* Spawn(eng::Vec3 at) {
        StandInEnemy* e = MakeEnemy(*list, at, 20.f, 20.f);
        eng::Ref<StandInEnemy> self(e);
        e->GetComponent<Defense::DefenseSystem>()->Initialize(
            [this, self] {
                if (!self) return;
                self->IsDestroyed = true;
                ++kills;
                ItemRequestData drop{ItemName::Experince, self->transform().Position(), 100.f};
                EventManager::OnItemRequestedEvent(drop);
                self->gameObject()->SetActive(false);
            },
            20.f, 20.f, false);
        return e;
    }
};

TEST_F(ShipRun, TheShipFiresHitsCollectsAndLevelsUp) {
    engine->Step();
    Broadcast(GameState::StartMessage);
    Broadcast(GameState::Start);
    engine->StepFrames(61);  // the glide into play position
    ASSERT_TRUE(player->IsGameStarted());
    const float x = player->transform().Position().x;
    Spawn({x, -1.2f, 0});
    Spawn({x, -0.4f, 0});
    Spawn({x + 1.6f, 3.f, 0});  // out of the line of fire

    ASSERT_TRUE(engine->StepUntil([&] { return levelUps > 0; }, 60 * 8));
    EXPECT_EQ(kills, 2);
    EXP::EXPSystem* exp = player->ExperinceSystem;
    EXPECT_EQ(exp->CurrentLevel(), 2.f);
    EXPECT_EQ(exp->CurrentSkillPoint, 1);
    EXPECT_FLOAT_EQ(exp->NextLevelRequirementEXP(), 270.f);
    WeaponSystem::AbilitySO* plasma = db->GetAbility(AbilityName::Plasma);
    EXPECT_FLOAT_EQ(plasma->TotalDamageSummary, 80.f) << "two hits on each enemy: 20 shield, then 20 health";

    // The level-up screen's pick: the shield grows, the skill point is spent.
    Defense::DefenseSystem* defense = player->DefenseSystem;
    float maxShield = defense->MaxShield();
    db->GetAbility(AbilityName::Shield)->UpgradeAbility();
    exp->CurrentSkillPoint -= 1;
    EXPECT_FLOAT_EQ(defense->MaxShield(), maxShield + 5.f);

    // The run ends: the ship glides back and its shots stop.
    Broadcast(GameState::Summary, SummaryType::Win);
    engine->StepFrames(120);
    EXPECT_FALSE(player->IsGameStarted());
    EXPECT_EQ(plasma->Pool()->CountActive(), 0u) << "every shot went back to its pool";
}

}  // namespace
}  // namespace Korvane::Test
