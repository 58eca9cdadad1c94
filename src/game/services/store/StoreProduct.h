#pragma once
// The store purchase service's record of a product: what the service reports with a
// fetched, purchased or failed product. The store packs compare StoreID with their own
// identifiers at the two app stores.
#include <string>

namespace Korvane {

struct StoreProduct {
    std::string StoreID;               // the product's identifier at the store that sold it
    std::string LocalizedTitle;        // the store's title of the product
    std::string LocalizedPriceString;  // the store's price text ("$0.99")
    std::string TransactionID;         // with a completed purchase: the store's receipt number
};

}  // namespace Korvane
