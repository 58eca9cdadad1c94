/*
 * Keeps one upgrade's owned and shown flags and moves them between memory and the preference
 * store. Game states drive it: SystemReset clears memory, SystemLoad reads the store, Start
 * announces an owned row. A load, Unlock or UnHide raises OnUpgradeChanged, on which each enabled
 * row checks its requirements again, so the rows may load in any order.
 */
#include "game/core/data/UpgradeData.h"

#include "engine/platform/Prefs.h"
#include "game/core/events/EventManager.h"

namespace Korvane {

void UpgradeData::OnEnable() {
    EventManager::OnUpgradeChanged.Add(this, &UpgradeData::OnUpgradeChanged);
    EventManager::OnGameStateChanged.Add(this, &UpgradeData::OnGameStateChanged);
}

void UpgradeData::OnDisable() {
    EventManager::OnUpgradeChanged.Remove(this, &UpgradeData::OnUpgradeChanged);
    EventManager::OnGameStateChanged.Remove(this, &UpgradeData::OnGameStateChanged);
}

std::string UpgradeData::UnlockedKey() const { return std::string(ToString(SlotID)) + "Unlocked"; }
std::string UpgradeData::UnhidKey() const { return std::string(ToString(SlotID)) + "Unhid"; }

void UpgradeData::SaveData() {
    eng::Prefs::SetInt(UnlockedKey(), Unlocked ? 1 : 0);
    eng::Prefs::SetInt(UnhidKey(), Unhid ? 1 : 0);
}

void UpgradeData::LoadData() {
    Unlocked = eng::Prefs::GetInt(UnlockedKey(), 0) == 1;
    Unhid = eng::Prefs::GetInt(UnhidKey(), 0) == 1;
    // Runs after both reads, because the stored value would otherwise overwrite a shown flag
    // derived here.
    UnhidRequireUpgrades();
    EventManager::OnUpgradeChangedEvent(*this);
}

void UpgradeData::UnhidRequireUpgrades() {
    if (UnlockRequirement.empty()) {
        Unhid = true;
        return;
    }
    std::size_t owned = 0;
    for (const UpgradeData* requirement : UnlockRequirement)
        if (requirement && requirement->Unlocked) ++owned;
    // A null entry adds to the size but not to the count: with one owned row and one null, 1 of 2
    // leaves the flag as it was.
    if (owned == UnlockRequirement.size()) Unhid = true;
}

void UpgradeData::Unlock() {
    Unlocked = true;
    SaveData();
    EventManager::OnUpgradeChangedEvent(*this);
}

void UpgradeData::UnHide() {
    Unhid = true;
    SaveData();
    EventManager::OnUpgradeChangedEvent(*this);
}

void UpgradeData::ResetData() {
    Unlocked = false;
    Unhid = false;
}

// The sender does not matter, since the whole requirement list is counted again. Raising nothing
// here keeps one change from setting off further rounds.
void UpgradeData::OnUpgradeChanged(UpgradeData& /*upgradeData*/) { UnhidRequireUpgrades(); }

void UpgradeData::OnGameStateChanged(GameStateData& gameStateData) {
    switch (gameStateData.GameState) {
        case GameState::SystemReset: ResetData(); break;
        case GameState::SystemLoad: LoadData(); break;
        case GameState::Start:
            if (Unlocked) EventManager::OnUnlockedUpgradeSentStatEvent(*this);
            break;
        default: break;
    }
}

}  // namespace Korvane
