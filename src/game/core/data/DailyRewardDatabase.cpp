/*
 * Turns the parsed reward calendar into a table, checking each row before it is stored. The first
 * problem throws through DataNode::Fail, so a caller gets either a complete table or none. Rows
 * keep their file order.
 */
#include "game/core/data/DailyRewardDatabase.h"

#include <string>

#include "game/core/data/DataLoader.h"

namespace Korvane {

std::unique_ptr<DailyRewardDatabase> DailyRewardDatabase::Read(const DataNode& root) {
    root.AllowOnly({"DailyRewards"});
    auto table = std::make_unique<DailyRewardDatabase>();
    const auto rows = root["DailyRewards"].Elements();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const DataNode& row = rows[i];
        row.AllowOnly({"ID", "SelectedDay", "Reward"});
        DailyRewardTile tile;
        tile.ID = row["ID"].Int();
        if (tile.ID < 0) row["ID"].Fail("expected a number of 0 or more, found " + std::to_string(tile.ID));
        tile.SelectedDay = row["SelectedDay"].Enum<DayOfWeek>();
        const DataNode reward = row["Reward"];
        reward.AllowOnly({"ItemName", "Amount"});
        tile.Reward.ItemName = reward["ItemName"].Enum<ItemName>();
        tile.Reward.Amount = reward["Amount"].Int();
        if (tile.Reward.Amount <= 0)
            reward["Amount"].Fail("expected an amount above 0, found " + std::to_string(tile.Reward.Amount));
        // Each accepted row appends exactly one tile, so tile j came from rows[j] and the message
        // can name the earlier row. If rows 0 and 2 both use ID 4, row 2 fails with "4 is already
        // used by DailyRewards[0]".
        for (std::size_t j = 0; j < i; ++j) {
            const DailyRewardTile& earlier = table->DailyRewards[j];
            if (earlier.ID == tile.ID)
                row["ID"].Fail(std::to_string(tile.ID) + " is already used by " + rows[j].Path());
            if (earlier.SelectedDay == tile.SelectedDay)
                row["SelectedDay"].Fail(std::string(ToString(tile.SelectedDay)) + " is already used by " + rows[j].Path());
        }
        table->DailyRewards.push_back(tile);
    }
    return table;
}

}  // namespace Korvane
