#pragma once
// One permanent ship upgrade, bought once with gold and kept for good. A row names its
// slot on the upgrade screen, the stat or weapon it improves, its price, its bonus and
// the rows that must be owned before it is shown and can be bought.
//
// Stored keys, with the slot's member name: "<Slot>Unlocked" (owned) and "<Slot>Unhid"
// (shown), 1 or 0, both written by the row's own save at its purchase. A row shown
// because its requirements became owned is shown in memory only; the load derives the
// shown state again at every start.
//
// At every Start each owned row announces its stat with OnUnlockedUpgradeSentStat.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/data/AbilityName.h"
#include "game/core/data/DataAsset.h"
#include "game/core/data/SlotID.h"
#include "game/core/state/GameStateData.h"

namespace Korvane {

class UpgradeData : public DataAsset {
public:
    UpgradeData() = default;
    ~UpgradeData() override { Disable(); }

    Korvane::SlotID SlotID = Korvane::SlotID::Slot_1;
    Korvane::AbilityName AbilityName = Korvane::AbilityName::None;
    std::int32_t UnlockCost = 0;
    float Stat = 0.f;
    bool Unlocked = false;
    bool Unhid = false;
    // The rows that must be owned first; a null entry is a missing row and never counts.
    std::vector<UpgradeData*> UnlockRequirement;

    // The caption parts: the label, and the text written directly before the stat.
    const std::string& VisibleName() const { return _visibleName; }
    const std::string& VisibleSign() const { return _visibleSign; }
    void SetCaption(std::string visibleName, std::string visibleSign) {
        _visibleName = std::move(visibleName);
        _visibleSign = std::move(visibleSign);
    }

    std::string UnlockedKey() const;
    std::string UnhidKey() const;

    // Writes both keys from the flags.
    void SaveData();
    // Reads both flags, applies the shown rule, then raises OnUpgradeChanged.
    void LoadData();
    // The shown rule: shown once every requirement is owned; it never hides a row.
    void UnhidRequireUpgrades();
    // Sets the flag, saves the row and raises OnUpgradeChanged.
    void Unlock();
    void UnHide();
    // Both flags false, in memory.
    void ResetData();

    // Bus handlers (subscribed while enabled).
    void OnUpgradeChanged(UpgradeData& upgradeData);
    void OnGameStateChanged(GameStateData& gameStateData);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _visibleName;
    std::string _visibleSign;
};

}  // namespace Korvane
