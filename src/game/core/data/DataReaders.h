#pragma once
// Readers for the values that several tables share.
#include <string_view>
#include <vector>

#include "engine/platform/DateTime.h"
#include "game/core/data/ItemWithAmount.h"

namespace Korvane {

class DataNode;

// An array of {"ItemName": "Gold", "Amount": 200}.
std::vector<ItemWithAmount> ReadItemsWithAmount(const DataNode& array);

// Date text read exactly as "yyyy-MM-dd": that day at midnight. Anything else throws a
// std::runtime_error naming the text.
eng::DateTime ParseDateText(std::string_view text);

}  // namespace Korvane
