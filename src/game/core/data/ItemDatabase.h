#pragma once
// The item table (data/items.json): every item row in designer order. One row per item
// is expected; nothing enforces it, and a lookup returns the first match.
#include <memory>
#include <vector>

#include "game/core/data/ItemData.h"

namespace Korvane {

class DataNode;

class ItemDatabase {
public:
    static constexpr const char* kFileName = "items.json";

    // Reads the whole table; a malformed file throws a DataError.
    static std::unique_ptr<ItemDatabase> Read(const DataNode& root);

    std::vector<std::unique_ptr<ItemData>> ItemDatas;

    // The first row of that item, or none.
    ItemData* GetItemData(ItemName itemName) const;

    // Every row subscribes (in table order) or unsubscribes.
    void Enable();
    void Disable();
};

}  // namespace Korvane
