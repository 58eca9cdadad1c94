#pragma once
// The store-pack table (data/products.json). Its rows grant the packs; the table itself
// answers a purchase that matches none of them: the player is told, and nothing is
// granted. The shop asks Contains before it counts a purchase as a sale.
#include <memory>
#include <vector>

#include "game/core/data/ProductData.h"

namespace Korvane {

class DataNode;

class ProductDatabase {
public:
    static constexpr const char* kFileName = "products.json";
    static constexpr const char* kUnknownProductTitle = "An error occurred while purchasing.";
    static constexpr const char* kUnknownProductMessage =
        "The purchased product was not found in the shop, so nothing was granted.";

    ProductDatabase() = default;
    ProductDatabase(const ProductDatabase&) = delete;
    ProductDatabase& operator=(const ProductDatabase&) = delete;
    ~ProductDatabase() { Disable(); }

    // Reads the whole table; a malformed file throws a DataError.
    static std::unique_ptr<ProductDatabase> Read(const DataNode& root);

    std::vector<std::unique_ptr<ProductData>> ProductDatas;

    // Some pack carries the product's store identifier.
    bool Contains(const StoreProduct& product) const;

    // Bus handler: the error for a purchase that no pack matches.
    void OnProductBuy(StoreProduct& product);

    // The rows subscribe in table order, then the table.
    void Enable();
    void Disable();

private:
    bool _enabled = false;
};

}  // namespace Korvane
