/*
 * Builds the item table from its data node, refusing a second row for the same item, and then
 * serves lookups and switches the bus subscriptions of its rows. The table owns the rows, so a
 * pointer from a lookup lasts only as long as the table keeps that row.
 */
#include "game/core/data/ItemDatabase.h"

#include <string>

#include "game/core/data/DataLoader.h"

namespace Korvane {

std::unique_ptr<ItemDatabase> ItemDatabase::Read(const DataNode& root) {
    root.AllowOnly({"ItemDatas"});
    auto table = std::make_unique<ItemDatabase>();
    const auto rows = root["ItemDatas"].Elements();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto item = std::make_unique<ItemData>();
        ItemData::Read(rows[i], *item);
        // Every row rolls its own drops, so a second row of an item would drop it twice.
        for (std::size_t j = 0; j < i; ++j)
            if (table->ItemDatas[j]->ItemName == item->ItemName)
                rows[i]["ItemName"].Fail(std::string(ToString(item->ItemName)) + " is already used by " + rows[j].Path());
        // Each row is added at its own index, so ItemDatas[j] and rows[j] describe the same item
        // and the error above can name the earlier row.
        table->ItemDatas.push_back(std::move(item));
    }
    return table;
}

ItemData* ItemDatabase::GetItemData(ItemName itemName) const {
    for (const auto& row : ItemDatas)
        if (row->ItemName == itemName) return row.get();
    return nullptr;
}

void ItemDatabase::Enable() {
    for (auto& row : ItemDatas) row->Enable();
}

void ItemDatabase::Disable() {
    for (auto& row : ItemDatas) row->Disable();
}

}  // namespace Korvane
