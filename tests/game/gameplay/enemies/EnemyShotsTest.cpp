// Enemy shots: the plasma shot's flight, hit and screen bounds; the missile's marker,
// flight and square blast.
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "engine/core/Template.h"
#include "game/gameplay/enemies/EnemyMissile.h"
#include "game/gameplay/enemies/EnemyPlasma.h"

namespace Korvane::Test {
namespace {

// Flies the two enemy shots in a running engine and checks where they go, what they hurt and when
// they vanish. SetUp registers the shot templates, and the helpers instantiate one, place it and
// hand back its component; a missile is also given its target, which starts its flight. The tests
// then advance the engine in frames of 1/60 s. A shot destroys itself, so its end is read through
// an eng::Ref and not through the raw pointer.
class ShotTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // Set before the templates are registered. The probe positions in the missile test rest on
        // this 5: a square of side 5 reaches 2.5 from its centre.
        templates.MissileExplosionRadius = 5.f;  // the component's own blast
        RegisterEnemyShotTemplates(templates);
    }
    EnemyPlasma* Plasma(eng::Vec3 at, float rotation) {
        eng::GameObject* shot = eng::Templates::Instantiate(kEnemyPlasmaTemplate);
        shot->transform().SetPosition(at);
        shot->transform().SetRotation(rotation);
        return shot->GetComponent<EnemyPlasma>();
    }
    EnemyMissile* Missile(eng::Vec3 at, eng::Transform* target) {
        eng::GameObject* obj = eng::Templates::Instantiate(kEnemyMissileTemplate);
        obj->transform().SetPosition(at);
        auto* missile = obj->GetComponent<EnemyMissile>();
        missile->Initialize(target);
        return missile;
    }
};

TEST_F(ShotTest, APlasmaShotFliesAlongItsUpAxisAndLeavesBelowThirtyPixels) {
    EnemyPlasma* shot = Plasma({0.f, 0.f, 0.f}, 180.f);  // straight down
    eng::Ref<EnemyPlasma> ref(shot);
    Step(6);
    EXPECT_NEAR(shot->transform().Position().y, -1.f, 1e-3f) << "10 units per second";
    struct Case {
        float y;
        bool flies;
    } cases[] = {{30.f, true}, {29.9f, false}};
    for (const Case& c : cases) {
        // A frame moves the shot 10 / 60 units, which is 32 px at 192 px per unit. Started at 62
        // px it lands on the bound at 30 and stays; started at 61.9 it lands on 29.9 and goes.
        EnemyPlasma* s = Plasma(WorldAt(540.f, c.y + 10.f * 192.f / 60.f), 180.f);  // one frame above
        eng::Ref<EnemyPlasma> r(s);
        Step();
        EXPECT_EQ(bool(r), c.flies) << c.y;
    }
}

TEST_F(ShotTest, APlasmaShotHurtsTheShipOnceAndPassesThroughEverythingElse) {
    DamageProbe* ship = MakeProbe({0.f, -2.f, 0.f});
    eng::GameObject* rock = eng::GameObject::Create("Rock");  // a body that takes no damage
    rock->transform().SetPosition({0.f, -1.f, 0.f});
    rock->AddComponent<eng::Rigidbody2D>();
    rock->AddComponent<eng::BoxCollider2D>(eng::Vec2{0.5f, 0.5f});
    EnemyPlasma* shot = Plasma({0.f, 0.f, 0.f}, 180.f);
    eng::Ref<EnemyPlasma> ref(shot);
    // Nine frames bring the shot to y = -1.5, beyond the rock's centre at -1 and still short of
    // the ship at -2. Six more would carry it to -2.5, so the hit falls within them.
    Step(9);
    EXPECT_TRUE(ref) << "it flew on through the rock";
    EXPECT_TRUE(ship->Hits.empty());
    Step(6);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ship->Hits, std::vector<float>{10.f});
}

TEST_F(ShotTest, AMissileFliesToTheMarkerLaidAtLaunchAndItsBlastIsASquareOfSideFive) {
    player->transform().SetPosition({0.f, -2.f, 0.f});
    // Around the marker: inside the square, overlapping its corner, and 2.6 to the side.
    DamageProbe* inside = MakeProbe({1.f, -3.f, 0.f}, {0.2f, 0.2f});
    // The near corner of this 0.2 box lies 2.45 from the marker on both axes, just inside the
    // square's 2.5. Its distance is about 3.46, so a circle of radius 2.5 would miss it.
    DamageProbe* corner = MakeProbe({2.55f, 0.55f, 0.f}, {0.2f, 0.2f});
    DamageProbe* beside = MakeProbe({2.7f, -2.f, 0.f}, {0.2f, 0.2f});  // ends 2.6 to the side
    EnemyMissile* missile = Missile({0.f, 3.f, 0.f}, &player->transform());
    // Fetched while the missile lives, because both objects outlast it and are checked after it is
    // gone.
    eng::GameObject* marker = missile->_redArea->gameObject();
    eng::GameObject* blast = missile->_bombVFX->gameObject();
    EXPECT_TRUE(marker->ActiveSelf());
    EXPECT_EQ(marker->Parent(), nullptr) << "the marker stays put";
    player->transform().SetPosition({2.f, -2.f, 0.f});  // the ship moving away changes nothing

    // The run ends before it lands: it flies on all the same.
    Broadcast(GameState::Summary, SummaryType::Lose);
    eng::Ref<EnemyMissile> ref(missile);
    ASSERT_TRUE(engine->StepUntil([&] { return !ref; }, 60));
    EXPECT_EQ(inside->Hits, std::vector<float>{10.f});
    EXPECT_EQ(corner->Hits, std::vector<float>{10.f});
    EXPECT_TRUE(beside->Hits.empty());
    EXPECT_TRUE(blast->ActiveSelf());

    eng::Ref<eng::GameObject> markerRef(marker), blastRef(blast);
    // Counted from the blast, the checks fall at 0.7 s, 0.8 s and 1.05 s, on either side of the
    // two removal times.
    StepSeconds(0.7);
    EXPECT_TRUE(markerRef);
    StepSeconds(0.1);
    EXPECT_FALSE(markerRef) << "the marker goes 0.75 s after the blast";
    EXPECT_TRUE(blastRef);
    StepSeconds(0.25);
    EXPECT_FALSE(blastRef) << "the effect 1 s after it";
}

}  // namespace
}  // namespace Korvane::Test
