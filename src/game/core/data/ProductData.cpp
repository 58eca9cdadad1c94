/*
 * Fills one store pack from its data row and answers completed purchases. While enabled, the row
 * hears OnProductBuy, ignores a purchase that carries neither of its identifiers, and for its own
 * shows the pop-up before raising OnPlayerBuyItem with the same item list.
 */
#include "game/core/data/ProductData.h"

#include "game/core/data/DataLoader.h"
#include "game/core/data/DataReaders.h"
#include "game/core/events/EventManager.h"
#include "game/core/ui/PanelPopUP.h"
#include "game/services/store/StoreProduct.h"

namespace Korvane {

void ProductData::Read(const DataNode& row, ProductData& into) {
    row.AllowOnly({"ProductName", "ProductType", "GooglePlayGamesProductID", "AppleAppStoreProductID", "Products"});
    into.ProductName = row["ProductName"].Enum<Korvane::ProductName>();
    // A row without this key becomes Consumable.
    into.ProductType = row.Enum<Korvane::ProductType>("ProductType", Korvane::ProductType::Consumable);
    into.GooglePlayGamesProductID = row["GooglePlayGamesProductID"].String();
    into.AppleAppStoreProductID = row["AppleAppStoreProductID"].String();
    into.Products = ReadItemsWithAmount(row["Products"]);
}

void ProductData::OnEnable() { EventManager::OnProductBuy.Add(this, &ProductData::OnProductBuy); }

void ProductData::OnDisable() { EventManager::OnProductBuy.Remove(this, &ProductData::OnProductBuy); }

// One matching identifier is enough, whichever store it belongs to. Each enabled row that matches
// grants its items, so an identifier belongs in one row.
bool ProductData::Matches(const StoreProduct& product) const {
    return product.StoreID == GooglePlayGamesProductID || product.StoreID == AppleAppStoreProductID;
}

void ProductData::OnProductBuy(StoreProduct& product) {
    if (!Matches(product)) return;
    PanelPopUP::Create(kPurchasedTitle, Products);
    EventManager::OnPlayerBuyItemEvent(Products);
}

}  // namespace Korvane
