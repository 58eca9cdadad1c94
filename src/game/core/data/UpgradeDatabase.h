#pragma once
// The upgrade table (data/upgrades.json): every upgrade row, and the purchase that the
// upgrade screen asks for with OnUpgrade.
//
// A purchase checks, in this order: the row is not owned yet (an owned row is never
// sold twice), every requirement is owned ("Unlock Requirement" pop-up otherwise), and
// the gold covers the price ("Insufficient Gold" pop-up with a way to the shop
// otherwise). Then it pays and saves the profile, owns and saves the row, raises
// OnUpgradeChanged, plays the success sound and logs "ability_unlocked".
#include <memory>
#include <vector>

#include "game/core/data/UpgradeData.h"

namespace Korvane {

class DataNode;
class PlayerData;

class UpgradeDatabase {
public:
    static constexpr const char* kFileName = "upgrades.json";

    static constexpr const char* kRequirementTitle = "Unlock Requirement";
    static constexpr const char* kRequirementMessage =
        "You cannot unlock this upgrade until you unlock the previous upgrades.";
    static constexpr const char* kGoldTitle = "Insufficient Gold";
    static constexpr const char* kGoldMessage = "You don't have enough gold to unlock this upgrade.";

    UpgradeDatabase() = default;
    UpgradeDatabase(const UpgradeDatabase&) = delete;
    UpgradeDatabase& operator=(const UpgradeDatabase&) = delete;
    ~UpgradeDatabase() { Disable(); }

    // Reads the whole table and links the requirement chains; a malformed file throws a
    // DataError.
    static std::unique_ptr<UpgradeDatabase> Read(const DataNode& root);

    std::vector<std::unique_ptr<UpgradeData>> UpgradeDatas;

    // The row of a slot, or none.
    UpgradeData* GetUpgradeData(SlotID slotID) const;

    // The profile the purchase pays from; when none is set, the game manager's is taken
    // at the first purchase and kept.
    void SetPlayerData(PlayerData* playerData) { _playerData = playerData; }

    void CheckAndUnlock(UpgradeData& upgradeData);

    // Bus handler of OnUpgrade.
    void OnUpgrade(UpgradeData& upgradeData);

    // The rows subscribe in table order, then the table.
    void Enable();
    void Disable();

private:
    PlayerData* _playerData = nullptr;
    bool _enabled = false;
};

}  // namespace Korvane
