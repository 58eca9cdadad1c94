#pragma once
// The tiles of the weekday reward calendar (data/dailyrewards.json): each tile's number,
// the weekday on which it can be claimed and what it grants. A tile's number ends its two
// stored keys, so numbers are unique; each weekday has at most one tile.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/core/data/DayOfWeek.h"
#include "game/core/data/ItemWithAmount.h"

namespace Korvane {

class DataNode;

struct DailyRewardTile {
    std::int32_t ID = 0;
    DayOfWeek SelectedDay = DayOfWeek::Sunday;
    ItemWithAmount Reward;
};

class DailyRewardDatabase {
public:
    static constexpr const char* kFileName = "dailyrewards.json";

    // Reads the whole table; a malformed file throws a DataError.
    static std::unique_ptr<DailyRewardDatabase> Read(const DataNode& root);

    // In the order the calendar shows and sets them up.
    std::vector<DailyRewardTile> DailyRewards;
};

}  // namespace Korvane
