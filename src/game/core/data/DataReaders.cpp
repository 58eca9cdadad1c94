/*
 * Turns raw data nodes and text into the typed values that several tables share. Items keep their
 * file order, and a date that DateText refuses becomes an exception, so callers never see a
 * half-read day.
 */
#include "game/core/data/DataReaders.h"

#include <stdexcept>
#include <string>

#include "game/core/data/DataLoader.h"
#include "game/services/online/DateText.h"

namespace Korvane {

std::vector<ItemWithAmount> ReadItemsWithAmount(const DataNode& array) {
    std::vector<ItemWithAmount> items;
    for (const DataNode& entry : array.Elements()) {
        entry.AllowOnly({"ItemName", "Amount"});
        ItemWithAmount item;
        item.ItemName = entry["ItemName"].Enum<ItemName>();
        item.Amount = entry["Amount"].Int();
        // Amounts and repeated items are taken as they come; an empty array gives an empty vector,
        // and stricter callers test the result.
        items.push_back(item);
    }
    return items;
}

eng::DateTime ParseDateText(std::string_view text) {
    eng::DateTime day;
    if (!DateText::TryParse(text, day))
        throw std::runtime_error("String '" + std::string(text) + "' was not recognized as a valid date (yyyy-MM-dd).");
    return day;
}

}  // namespace Korvane
