/*
 * Raises purchase events that carry a store identifier and checks which packs are granted. The
 * enabled table compares the identifier with both store identifiers of its packs, and the result
 * is read from the profile, the preference store and the recorded pop-ups. Table and profile must
 * both be enabled before a purchase and off the bus again before the base fixture counts
 * listeners.
 */
#include "game/core/data/ProductDatabase.h"

#include "game/core/data/PlayerData.h"
#include "game/core/data/TablesTest.h"
#include "game/services/store/StoreProduct.h"

namespace Korvane::Testing {
namespace {

using eng::Prefs;

class ProductDatabaseTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        PlayerData::Read(Data(R"({"DailyMaxEnergy": 20, "EntryEnergyCost": 5})"), profile);
        profile.Enable();
        products = ProductDatabase::Read(Data(R"({"ProductDatas": [
            {"ProductName": "Gold_500", "GooglePlayGamesProductID": "gold_500", "AppleAppStoreProductID": "ios.gold500",
             "Products": [{"ItemName": "Gold", "Amount": 500}]},
            {"ProductName": "Energy_20", "ProductType": "Consumable", "GooglePlayGamesProductID": "energy_20",
             "AppleAppStoreProductID": "ios.energy20", "Products": [{"ItemName": "Energy", "Amount": 20}]}]})"));
        products->Enable();
    }
    void ReleaseAssets() override {
        products.reset();
        profile.Disable();
    }
    // Only the identifier is filled in, so nothing else about the product can decide the match.
    static void Purchase(const std::string& storeId) {
        StoreProduct product;
        product.StoreID = storeId;
        EventManager::OnProductBuyEvent(product);
    }

    PlayerData profile;
    std::unique_ptr<ProductDatabase> products;
};

TEST_F(ProductDatabaseTest, APurchaseGrantsThePackOfEitherStoreIdentifier) {
    profile.Energy = 20;  // already at the daily maximum
    // The same energy pack is bought once by each of its two identifiers, which takes energy from
    // 20 to 40 and then to 60.
    Purchase("ios.energy20");
    Purchase("energy_20");
    EXPECT_EQ(profile.Energy, 60) << "packs go above the daily maximum";
    EXPECT_EQ(Prefs::GetInt(PlayerData::kEnergyKey), 60) << "each grant saves";
    Purchase("gold_500");
    EXPECT_EQ(profile.Gold, 500);

    const auto shown = popUps.Shown();
    // Stops the test here if the count is wrong, since the lines below index into the list.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].Title, "You have successfully purchased");
    EXPECT_TRUE(shown[0].RewardList);
    ASSERT_EQ(shown[0].Items.size(), 1u);
    EXPECT_EQ(shown[0].Items[0].ItemName, ItemName::Energy);
    // The pop-up shows what this one purchase gave, not the new total.
    EXPECT_EQ(shown[0].Items[0].Amount, 20);
}

TEST_F(ProductDatabaseTest, APurchaseThatMatchesNoPackGrantsNothingAndSaysSo) {
    StoreProduct unknown;
    unknown.StoreID = "Gold_500";  // a pack's name is not its store identifier
    EXPECT_FALSE(products->Contains(unknown));
    EventManager::OnProductBuyEvent(unknown);

    EXPECT_EQ(profile.Gold, 0);
    // A refused purchase must not save the profile either, so the key stays absent.
    EXPECT_FALSE(Prefs::HasKey(PlayerData::kGoldKey));
    const auto shown = popUps.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Title, "An error occurred while purchasing.");
    EXPECT_FALSE(shown[0].RewardList);
    EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Warning, "'Gold_500'"));

    StoreProduct known;
    known.StoreID = "ios.gold500";
    EXPECT_TRUE(products->Contains(known));
}

TEST_F(ProductDatabaseTest, TwoPacksWithOneIdentifierBothGrant) {
    // Gives the energy pack the gold pack's other identifier. One purchase now matches both rows,
    // so the search must not stop at the first hit, and each pack shows its own pop-up.
    products->ProductDatas[1]->AppleAppStoreProductID = "gold_500";
    Purchase("gold_500");
    EXPECT_EQ(profile.Gold, 500);
    EXPECT_EQ(profile.Energy, 20);
    EXPECT_EQ(popUps.Shown().size(), 2u);
}

}  // namespace
}  // namespace Korvane::Testing
