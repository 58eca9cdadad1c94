#include "game/core/data/ItemDatabase.h"

#include "game/core/data/DataLoader.h"

namespace Korvane {

std::unique_ptr<ItemDatabase> ItemDatabase::Read(const DataNode& root) {
    root.AllowOnly({"ItemDatas"});
    auto table = std::make_unique<ItemDatabase>();
    for (const DataNode& row : root["ItemDatas"].Elements()) {
        auto item = std::make_unique<ItemData>();
        ItemData::Read(row, *item);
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
