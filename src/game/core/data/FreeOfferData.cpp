/*
 * Builds the free-offers table from its root node. Both reward lists must hold at least one item
 * with amounts above 0, and both daily maximums must be 1 or more; each check fails through the
 * node that holds the value.
 */
#include "game/core/data/FreeOfferData.h"

#include <string>

#include "game/core/data/DataLoader.h"
#include "game/core/data/DataReaders.h"

namespace Korvane {

namespace {

std::vector<ItemWithAmount> ReadRewards(const DataNode& root, std::string_view key) {
    const DataNode list = root[key];
    std::vector<ItemWithAmount> rewards = ReadItemsWithAmount(list);
    if (rewards.empty()) list.Fail("expected at least one item");
    // ReadItemsWithAmount adds one item per entry in file order, so rewards[i] came from
    // entries[i]. With amounts 200 and 0, i = 1 fails on the second entry.
    const auto entries = list.Elements();
    for (std::size_t i = 0; i < rewards.size(); ++i)
        if (rewards[i].Amount <= 0)
            entries[i]["Amount"].Fail("expected an amount above 0, found " + std::to_string(rewards[i].Amount));
    return rewards;
}

std::int32_t ReadCountMax(const DataNode& root, std::string_view key) {
    const std::int32_t value = root.Int(key, FreeOfferData::kDefaultCountMax);
    // A missing key gives the default 3, which passes, so root[key] is looked up only for a value
    // the file holds.
    if (value < 1) root[key].Fail("expected a maximum of 1 or more, found " + std::to_string(value));
    return value;
}

}  // namespace

std::unique_ptr<FreeOfferData> FreeOfferData::Read(const DataNode& root) {
    root.AllowOnly({"GoldMaxReward", "EnergyMaxReward", "FreeGoldCountMax", "FreeEnergyCountMax"});
    auto offers = std::make_unique<FreeOfferData>();
    offers->GoldMaxReward = ReadRewards(root, "GoldMaxReward");
    offers->EnergyMaxReward = ReadRewards(root, "EnergyMaxReward");
    offers->FreeGoldCountMax = ReadCountMax(root, "FreeGoldCountMax");
    offers->FreeEnergyCountMax = ReadCountMax(root, "FreeEnergyCountMax");
    return offers;
}

}  // namespace Korvane
