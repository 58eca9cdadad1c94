/*
 * Takes a snapshot of how many handlers are subscribed to each slot of the bus, paired with the
 * slot's name. ListenerCounts reads the static slots directly, and TotalListenerCount sums that
 * snapshot, so a slot left out of the table is left out of the total too. Neither call changes a
 * subscription.
 */
#include "game/core/events/EventManager.h"

namespace Korvane {

// Rows follow the declaration order of the slots, and the names are string literals, so the views
// in a returned tally stay valid for the whole program.
std::array<EventManager::ListenerTally, EventManager::kEventCount> EventManager::ListenerCounts() {
    // The table must have exactly kEventCount rows: one too many fails to compile, while one too
    // few compiles and leaves a last entry with an empty name and count 0.
    return {{
        {"OnGameStateChanged", OnGameStateChanged.ListenerCount()},
        {"OnDailyReset", OnDailyReset.ListenerCount()},
        {"OnAbilityUsed", OnAbilityUsed.ListenerCount()},
        {"OnPlayerDestroyed", OnPlayerDestroyed.ListenerCount()},
        {"OnPlayerLevelUp", OnPlayerLevelUp.ListenerCount()},
        {"OnPlayerTakeHit", OnPlayerTakeHit.ListenerCount()},
        {"OnAbilityUpgraded", OnAbilityUpgraded.ListenerCount()},
        {"OnItemCollected", OnItemCollected.ListenerCount()},
        {"OnItemRequested", OnItemRequested.ListenerCount()},
        {"OnPlayerBuyItem", OnPlayerBuyItem.ListenerCount()},
        {"OnMissionCompleted", OnMissionCompleted.ListenerCount()},
        {"OnEnemyDestroyed", OnEnemyDestroyed.ListenerCount()},
        {"OnSpecialEnemyActionRecorded", OnSpecialEnemyActionRecorded.ListenerCount()},
        {"OnCriticalHit", OnCriticalHit.ListenerCount()},
        {"OnUpgrade", OnUpgrade.ListenerCount()},
        {"OnUpgradeChanged", OnUpgradeChanged.ListenerCount()},
        {"OnUnlockedUpgradeSentStat", OnUnlockedUpgradeSentStat.ListenerCount()},
        {"OnGoldValueChanged", OnGoldValueChanged.ListenerCount()},
        {"OnEnergyValueChanged", OnEnergyValueChanged.ListenerCount()},
        {"OnEventItemValueChanged", OnEventItemValueChanged.ListenerCount()},
        {"OnProductBuy", OnProductBuy.ListenerCount()},
        {"OnAudioVolumeChanged", OnAudioVolumeChanged.ListenerCount()},
        {"OnFirebaseAction", OnFirebaseAction.ListenerCount()},
        {"OnAuthenticationAction", OnAuthenticationAction.ListenerCount()},
        {"OnLeaderboardResetAction", OnLeaderboardResetAction.ListenerCount()},
        {"OnAdAction", OnAdAction.ListenerCount()},
        {"OnEventReset", OnEventReset.ListenerCount()},
    }};
}

// Counts subscriptions, not objects: a component with handlers on two events adds 2.
std::size_t EventManager::TotalListenerCount() {
    std::size_t total = 0;
    for (const auto& tally : ListenerCounts()) total += tally.Count;
    return total;
}

}  // namespace Korvane
