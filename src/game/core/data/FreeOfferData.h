#pragma once
// The two free daily offers of the free-offers screen (data/offers.json): what one press
// of each pays (the day's whole reward list) and each offer's daily maximum.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/core/data/ItemWithAmount.h"

namespace Korvane {

class DataNode;

class FreeOfferData {
public:
    static constexpr const char* kFileName = "offers.json";
    static constexpr std::int32_t kDefaultCountMax = 3;

    // Reads the file; a malformed file throws a DataError.
    static std::unique_ptr<FreeOfferData> Read(const DataNode& root);

    std::vector<ItemWithAmount> GoldMaxReward;
    std::vector<ItemWithAmount> EnergyMaxReward;
    std::int32_t FreeGoldCountMax = kDefaultCountMax;
    std::int32_t FreeEnergyCountMax = kDefaultCountMax;
};

}  // namespace Korvane
