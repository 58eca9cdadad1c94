/*
 * Builds the pack rows from the data and answers a purchase that none of them claims. Rows and
 * table listen to the same event and both decide through ProductData::Matches, so with all enabled
 * a purchase leads either to a grant or to the error pop-up.
 */
#include "game/core/data/ProductDatabase.h"

#include "engine/platform/Log.h"
#include "game/core/data/DataLoader.h"
#include "game/core/events/EventManager.h"
#include "game/core/ui/PanelPopUP.h"
#include "game/services/store/StoreProduct.h"

namespace Korvane {

std::unique_ptr<ProductDatabase> ProductDatabase::Read(const DataNode& root) {
    root.AllowOnly({"ProductDatas"});
    auto table = std::make_unique<ProductDatabase>();
    for (const DataNode& row : root["ProductDatas"].Elements()) {
        // Each row is allocated on its own, so its address holds while the vector grows; the bus
        // keeps plain pointers to rows.
        auto pack = std::make_unique<ProductData>();
        ProductData::Read(row, *pack);
        table->ProductDatas.push_back(std::move(pack));
    }
    return table;
}

bool ProductDatabase::Contains(const StoreProduct& product) const {
    for (const auto& row : ProductDatas)
        if (row->Matches(product)) return true;
    return false;
}

void ProductDatabase::OnProductBuy(StoreProduct& product) {
    if (Contains(product)) return;
    eng::Log::Warning("A completed purchase matches no store pack: '" + product.StoreID + "'");
    PanelPopUP::Create(kUnknownProductTitle, kUnknownProductMessage, nullptr, nullptr, "Close", "Ok", false);
}

void ProductDatabase::Enable() {
    for (auto& row : ProductDatas) row->Enable();
    // The event calls a listener once per subscription, so a second Add would show the error
    // twice.
    if (_enabled) return;
    _enabled = true;
    EventManager::OnProductBuy.Add(this, &ProductDatabase::OnProductBuy);
}

void ProductDatabase::Disable() {
    if (_enabled) {
        _enabled = false;
        EventManager::OnProductBuy.Remove(this, &ProductDatabase::OnProductBuy);
    }
    for (auto& row : ProductDatas) row->Disable();
}

}  // namespace Korvane
