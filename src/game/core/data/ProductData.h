#pragma once
// One store pack: a gold or energy pack sold through the app store's purchase service,
// with its identifiers at the two app stores (settings) and the items one purchase
// grants. Every row hears every completed purchase; the row whose identifier matches
// shows "You have successfully purchased" with its items and grants them (the profile
// adds them and saves).
#include <string>
#include <vector>

#include "game/core/data/DataAsset.h"
#include "game/core/data/EnumTable.h"
#include "game/core/data/ItemWithAmount.h"
#include "game/core/data/ProductName.h"

namespace Korvane {

class DataNode;
struct StoreProduct;

// The purchase service's product kind; declared for the store set-up, never read.
// clang-format off
#define KORVANE_PRODUCT_TYPE_MEMBERS(X) X(Consumable, 0) X(NonConsumable, 1) X(Subscription, 2)
// clang-format on
KORVANE_ENUM(ProductType, KORVANE_PRODUCT_TYPE_MEMBERS)
#undef KORVANE_PRODUCT_TYPE_MEMBERS

class ProductData : public DataAsset {
public:
    static constexpr const char* kPurchasedTitle = "You have successfully purchased";

    ProductData() = default;
    ~ProductData() override { Disable(); }

    // One element of "ProductDatas" in data/products.json.
    static void Read(const DataNode& row, ProductData& into);

    Korvane::ProductName ProductName = Korvane::ProductName::Gold_500;
    Korvane::ProductType ProductType = Korvane::ProductType::Consumable;
    std::string GooglePlayGamesProductID;
    std::string AppleAppStoreProductID;
    std::vector<ItemWithAmount> Products;

    // The store identifier is one of this pack's, as exact text.
    bool Matches(const StoreProduct& product) const;

    // Bus handler: the grant.
    void OnProductBuy(StoreProduct& product);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Korvane

