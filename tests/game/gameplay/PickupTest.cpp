// Pickups: the fall, the pull to the ship, collection at 0.5, the crowd rule, magnets,
// the collect range, the screen bounds and one return per appearance.
#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/data/ItemData.h"
#include "game/core/data/ItemDatabase.h"
#include "game/gameplay/exp/DroppedItem.h"
#include "game/gameplay/exp/ItemManager.h"
#include "game/gameplay/player/Player.h"
#include "game/scenes/BuildGameplayShip.h"

namespace Korvane::Test {
namespace {

using EXP::DroppedItem;
using EXP::ItemManager;

// Runs a real ship and an ItemManager with a hand-built pickup prefab, and requests drops over the
// event bus as the game would. A request makes the manager bring out a pooled pickup; engine steps
// let it fall, get triggered and fly, and a collection comes back as an event that the fixture
// records. Tests compare that record with the pool's active and inactive counts, which shows
// whether a pickup left by collection or silently, and whether it went back once.
class PickupTest : public GameplayTest {
protected:
    Player* player = nullptr;
    ItemManager* manager = nullptr;
    ItemDatabase table;
    std::vector<ItemCollectRequest> collected;
    static void Collected(PickupTest& self, ItemCollectRequest& r) { self.collected.push_back(r); }

    void SetUp() override {
        GameplayTest::SetUp();
        ShipLayout layout = ShipLayout::Default();
        // Equal start and end positions keep the ship at (0, -3) through its glide, so the
        // distances in the tests can be worked out by hand.
        layout.MainMenuPosition = layout.PlayPosition = {0, -3, 0};
        player = BuildShip(layout);
        eng::GameObject* holder = eng::GameObject::Create("Items");
        // The holder stays inactive until the prefab is set, so the manager does not become active
        // without one.
        holder->SetActive(false);
        manager = holder->AddComponent<ItemManager>();
        auto gold = std::make_unique<ItemData>();
        gold->ItemName = ItemName::Gold;
        gold->ItemSprite = "item_gold";
        // Gold is the only row; the picture test relies on Pearl having none.
        table.ItemDatas.push_back(std::move(gold));
        manager->_itemPrefab = {"Pickup", [this](eng::GameObject* parent) {
                                    eng::GameObject* o = eng::GameObject::Create("Pickup", parent);
                                    auto* picture = o->AddComponent<eng::SpriteRenderer>();
                                    auto* item = o->AddComponent<DroppedItem>();
                                    item->_itemImage = picture;
                                    item->_itemDatabase = &table;
                                    return o;
                                }};
        holder->SetActive(true);
        EventManager::OnItemCollected.Add(this, &Collected);
        engine->Step();
        Broadcast(GameState::StartMessage);  // collect range 1.5
        Broadcast(GameState::Start);
    }
    void TearDown() override {
        EventManager::OnItemCollected.Remove(this, &Collected);
        GameplayTest::TearDown();
    }
    // The request hands nothing back, so the new pickup is looked up in the scene afterwards.
    DroppedItem* Drop(ItemName item, eng::Vec3 at, float amount = 10.f) {
        ItemRequestData r{item, at, amount};
        EventManager::OnItemRequestedEvent(r);
        return last();
    }
    // Scans the scene's root objects and keeps the last active pickup in their order, or null when
    // none is out. Pickups waiting in the pool are inactive and are passed over.
    DroppedItem* last() {
        DroppedItem* found = nullptr;
        for (eng::GameObject* root : eng::SceneManager::ActiveScene()->Roots())
            if (auto* d = root->GetComponent<DroppedItem>(); d && root->ActiveSelf()) found = d;
        return found;
    }
    int Magnets() const {
        int n = 0;
        for (auto& c : collected) n += c.ItemName == ItemName::Magnet;
        return n;
    }
};

TEST_F(PickupTest, FallsThenFliesToTheShipAndIsCollectedAtHalfAUnit) {
    DroppedItem* item = Drop(ItemName::Gold, {0, 0, 0}, 7.f);
    engine->StepFrames(60);
    EXPECT_NEAR(item->transform().Position().y, -0.5f, 1e-4f) << "half a unit per second";
    // At y -0.5 it is still 2.5 above the ship, outside the collect range of 1.5.
    EXPECT_FALSE(item->IsTriggered());

    // 1.5 from the ship: triggered, and from the next frame on it flies.
    item->transform().SetPosition({0, -1.5f + 0.5f / 60.f, 0});
    // The frame's own fall of 0.5 / 60 is what brings the pickup to y -1.5, exactly 1.5 above the
    // ship.
    engine->Step();
    EXPECT_FLOAT_EQ(item->Distance(), 1.5f);
    EXPECT_TRUE(item->IsTriggered()) << "at exactly the collect range";
    int frames = 0;
    // The cap of 60 frames ends the loop if nothing is ever collected. Flying from 1.5 to 0.5 at
    // 5.5 / 60 = 0.092 per frame takes about 11 frames.
    while (collected.empty() && frames < 60) {
        engine->Step();
        ++frames;
    }
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0].ItemName, ItemName::Gold);
    EXPECT_EQ(collected[0].Amount, 7.f);
    // The tolerance covers one flight step of 0.092, since the pickup can land that far inside the
    // 0.5 limit.
    EXPECT_NEAR(eng::Vec3::Distance(collected[0].WorldPosition, player->transform().Position()), 0.5f, 0.1f);
    EXPECT_LE(frames, 12) << "at 5.5 units per second it covers the last unit quickly";
    EXPECT_EQ(manager->Pool()->CountActive(), 0u);
    EXPECT_EQ(manager->Pool()->CountInactive(), 1u);

    // Exactly 0.5 away (after this frame's fall) is collected.
    DroppedItem* near = Drop(ItemName::Experince, {0, -2.5f + 0.5f / 60.f, 0});
    (void)near;
    engine->Step();
    EXPECT_EQ(collected.size(), 2u);
}

TEST_F(PickupTest, ThePictureComesFromTheItemTable) {
    DroppedItem* gold = Drop(ItemName::Gold, {0, 2, 0});
    auto* picture = gold->GetComponent<eng::SpriteRenderer>();
    EXPECT_EQ(picture->Sprite(), "item_gold");
    EXPECT_TRUE(picture->Visible());
    // Summary sends the gold pickup back to the pool, so the Pearl drop reuses the same object
    // with the gold picture still on its renderer.
    Broadcast(GameState::Summary, SummaryType::GiveUp);
    Broadcast(GameState::Start);
    DroppedItem* pearl = Drop(ItemName::Pearl, {0, 2, 0});
    EXPECT_EQ(pearl, gold) << "the pool hands the same pickup out again";
    EXPECT_FALSE(picture->Visible()) << "an item without a row shows no picture";
    engine->StepFrames(30);
    EXPECT_LT(pearl->transform().Position().y, 2.f) << "and otherwise behaves alike";
}

TEST_F(PickupTest, TheSixtySixthPickupOutPullsThemAllIn) {
    std::vector<DroppedItem*> items;
    // Five columns at y 4 are at least 7 units from the ship, so none of these is triggered by
    // range.
    for (int i = 0; i < 65; ++i) items.push_back(Drop(ItemName::Gold, {float(i % 5) - 2.f, 4.f, 0}));
    EXPECT_EQ(Magnets(), 0) << "65 out is no crowd";
    DroppedItem* sixtySixth = Drop(ItemName::Gold, {0, 4.5f, 0});
    // The crowd rule shows up as a collected Magnet on the bus although none was dropped.
    EXPECT_EQ(Magnets(), 1);
    EXPECT_TRUE(items[0]->IsTriggered() && items[64]->IsTriggered());
    EXPECT_FALSE(sixtySixth->IsTriggered()) << "its own initialisation comes after the magnet";
    Drop(ItemName::Gold, {0, 4.5f, 0});
    EXPECT_EQ(Magnets(), 2) << "every further pickup while 66 or more are out";
    EXPECT_TRUE(sixtySixth->IsTriggered()) << "the next magnet pulls it too";
    // Four seconds suffice for the pulled pickups, which have under 8 units to fly at 5.5 per
    // second. The last one falls just 2 units, to y 2.5, and stays out of range.
    engine->StepFrames(240);
    EXPECT_EQ(manager->Pool()->CountActive(), 1u) << "all the pulled ones were collected, the last one still falls";
}

TEST_F(PickupTest, ACollectedMagnetPullsEveryPickupAndRangeUpgradesReachLivePickups) {
    DroppedItem* a = Drop(ItemName::Gold, {2, 3, 0});
    // Only 0.2 from the ship, so it is collected in the next frame, while the gold is more than 6
    // units away.
    DroppedItem* magnet = Drop(ItemName::Magnet, {0, -2.8f, 0});
    (void)magnet;
    engine->Step();
    EXPECT_TRUE(a->IsTriggered());

    // Dropped after the magnet, so its range can be read on a pickup that is already out: 1.5 +
    // 0.5 = 2.
    DroppedItem* b = Drop(ItemName::Gold, {-2, 3, 0});
    UpgradedAbility range{AbilityName::CollectItemRange, 0.5f};
    EventManager::OnAbilityUpgradedEvent(range);
    EXPECT_FLOAT_EQ(b->DistanceToCollect(), 2.f);
}

TEST_F(PickupTest, SummaryAndTheScreenBoundsReturnPickupsSilently) {
    Drop(ItemName::Gold, {1, 3, 0});
    Drop(ItemName::Pearl, {-1, 3, 0});
    // More than 3 units from the ship, so neither range nor collection can be what removes it.
    DroppedItem* low = Drop(ItemName::Gold, {2.5f, -4.9f, 0});  // below the 30-pixel line
    engine->Step();
    EXPECT_FALSE(low->gameObject()->ActiveSelf());
    EXPECT_EQ(manager->Pool()->CountActive(), 2u);
    Broadcast(GameState::Summary, SummaryType::Win);
    EXPECT_EQ(manager->Pool()->CountActive(), 0u);
    EXPECT_EQ(manager->Pool()->CountInactive(), 3u);
    EXPECT_TRUE(collected.empty());

    // Collected while its screen point lies in the bottom 30 pixels: one return, by the collect.
    Broadcast(GameState::Start);
    player->transform().SetPosition({0, -4.95f, 0});
    // Lies 0.35 from the moved ship, so collection and the lower bound both apply in the same
    // frame.
    Drop(ItemName::Gold, {0, -4.6f, 0});
    engine->Step();
    EXPECT_EQ(collected.size(), 1u);
    // The pool held three and lent one out; a second return of the same pickup would spoil these
    // counts.
    EXPECT_EQ(manager->Pool()->CountInactive(), 3u);
    EXPECT_EQ(manager->Pool()->CountActive(), 0u);
}

}  // namespace
}  // namespace Korvane::Test
