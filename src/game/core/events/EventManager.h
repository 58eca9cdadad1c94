#pragma once
// The game's event bus. Every phase change, pickup, kill, hit, level-up, purchase,
// currency change, volume change and service status travels as one named event: whoever
// it happens to raises it, and everyone subscribed to it is called at once, on the
// raising thread, in subscription order. No raiser knows its listeners.
//
// Each event is a public static slot with Add and Remove (see Event.h), and a static
// raise operation named after it with the suffix Event:
//
//   EventManager::OnGoldValueChanged.Add(this, &PanelShop::OnGoldValueChanged);
//   EventManager::OnGoldValueChanged.Remove(this, &PanelShop::OnGoldValueChanged);
//   EventManager::OnGoldValueChangedEvent(gold);
//
// Components subscribe when they are enabled and unsubscribe the same handlers when they
// are disabled; data assets while they are loaded. Object payloads are passed by
// reference: every listener of a raise gets the very same object. The bus checks no
// payload and catches nothing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/Math.h"
#include "game/core/data/AbilityName.h"
#include "game/core/data/AdAction.h"
#include "game/core/data/AudioType.h"
#include "game/core/data/AuthenticationStatus.h"
#include "game/core/data/EnemyName.h"
#include "game/core/data/FirebaseStatus.h"
#include "game/core/data/ItemCollectRequest.h"
#include "game/core/data/ItemRequestData.h"
#include "game/core/data/ItemWithAmount.h"
#include "game/core/data/LeaderboardID.h"
#include "game/core/data/SpecialEnemyAction.h"
#include "game/core/data/UpgradedAbility.h"
#include "game/core/events/Event.h"
#include "game/core/state/GameStateData.h"

namespace Korvane {

class UpgradeData;    // one permanent ship upgrade (the upgrades table)
struct StoreProduct;  // the store purchase service's record of a purchased product

class EventManager {
public:
    EventManager() = delete;

    // The events, in declaration order.
    static inline constinit Event<GameStateData&> OnGameStateChanged;
    static inline constinit Event<> OnDailyReset;
    static inline constinit Event<AbilityName> OnAbilityUsed;
    static inline constinit Event<> OnPlayerDestroyed;  // declared only: nothing raises or hears it
    static inline constinit Event<> OnPlayerLevelUp;
    static inline constinit Event<> OnPlayerTakeHit;
    static inline constinit Event<UpgradedAbility&> OnAbilityUpgraded;
    static inline constinit Event<ItemCollectRequest&> OnItemCollected;
    static inline constinit Event<ItemRequestData&> OnItemRequested;
    static inline constinit Event<std::span<const ItemWithAmount>> OnPlayerBuyItem;
    static inline constinit Event<> OnMissionCompleted;
    static inline constinit Event<EnemyGroup::EnemyName, eng::Vec3> OnEnemyDestroyed;
    static inline constinit Event<SpecialEnemyAction> OnSpecialEnemyActionRecorded;
    static inline constinit Event<eng::Vec3> OnCriticalHit;
    static inline constinit Event<UpgradeData&> OnUpgrade;
    static inline constinit Event<UpgradeData&> OnUpgradeChanged;
    static inline constinit Event<UpgradeData&> OnUnlockedUpgradeSentStat;
    static inline constinit Event<std::int32_t> OnGoldValueChanged;
    static inline constinit Event<std::int32_t> OnEnergyValueChanged;
    static inline constinit Event<std::int32_t> OnEventItemValueChanged;
    static inline constinit Event<StoreProduct&> OnProductBuy;
    static inline constinit Event<AudioType> OnAudioVolumeChanged;
    static inline constinit Event<FirebaseStatus> OnFirebaseAction;
    static inline constinit Event<AuthenticationStatus> OnAuthenticationAction;
    static inline constinit Event<LeaderboardID> OnLeaderboardResetAction;
    static inline constinit Event<UI::AdAction&> OnAdAction;
    static inline constinit Event<> OnEventReset;

    // The raise operations, in the same order.
    static void OnGameStateChangedEvent(GameStateData& gameState) { OnGameStateChanged.Raise(gameState); }
    static void OnDailyResetEvent() { OnDailyReset.Raise(); }
    static void OnAbilityUsedEvent(AbilityName abilityName) { OnAbilityUsed.Raise(abilityName); }
    static void OnPlayerDestroyedEvent() { OnPlayerDestroyed.Raise(); }
    static void OnPlayerLevelUpEvent() { OnPlayerLevelUp.Raise(); }
    static void OnPlayerTakeHitEvent() { OnPlayerTakeHit.Raise(); }
    static void OnAbilityUpgradedEvent(UpgradedAbility& upgradedAbility) { OnAbilityUpgraded.Raise(upgradedAbility); }
    static void OnItemCollectedEvent(ItemCollectRequest& itemRequest) { OnItemCollected.Raise(itemRequest); }
    static void OnItemRequestedEvent(ItemRequestData& request) { OnItemRequested.Raise(request); }
    static void OnPlayerBuyItemEvent(std::span<const ItemWithAmount> request) { OnPlayerBuyItem.Raise(request); }
    static void OnMissionCompletedEvent() { OnMissionCompleted.Raise(); }
    static void OnEnemyDestroyedEvent(EnemyGroup::EnemyName enemyName, eng::Vec3 position) {
        OnEnemyDestroyed.Raise(enemyName, position);
    }
    static void OnSpecialEnemyActionRecordedEvent(SpecialEnemyAction action) {
        OnSpecialEnemyActionRecorded.Raise(action);
    }
    static void OnCriticalHitEvent(eng::Vec3 position) { OnCriticalHit.Raise(position); }
    static void OnUpgradeEvent(UpgradeData& upgradeData) { OnUpgrade.Raise(upgradeData); }
    static void OnUpgradeChangedEvent(UpgradeData& upgradeData) { OnUpgradeChanged.Raise(upgradeData); }
    static void OnUnlockedUpgradeSentStatEvent(UpgradeData& upgradeData) { OnUnlockedUpgradeSentStat.Raise(upgradeData); }
    static void OnGoldValueChangedEvent(std::int32_t goldAmount) { OnGoldValueChanged.Raise(goldAmount); }
    static void OnEnergyValueChangedEvent(std::int32_t energyAmount) { OnEnergyValueChanged.Raise(energyAmount); }
    static void OnEventItemValueChangedEvent(std::int32_t eventAmount) { OnEventItemValueChanged.Raise(eventAmount); }
    static void OnProductBuyEvent(StoreProduct& product) { OnProductBuy.Raise(product); }
    static void OnAudioVolumeChangedEvent(AudioType audioType) { OnAudioVolumeChanged.Raise(audioType); }
    static void OnFirebaseActionEvent(FirebaseStatus firebaseEvent) { OnFirebaseAction.Raise(firebaseEvent); }
    static void OnAuthenticationActionEvent(AuthenticationStatus authenticationStatus) {
        OnAuthenticationAction.Raise(authenticationStatus);
    }
    static void OnLeaderboardResetActionEvent(LeaderboardID leaderboardID) { OnLeaderboardResetAction.Raise(leaderboardID); }
    static void OnAdActionEvent(UI::AdAction& adAction) { OnAdAction.Raise(adAction); }
    static void OnEventResetEvent() { OnEventReset.Raise(); }

    // How many listeners each event holds, for checks that a test or a scene left the bus
    // as it found it.
    struct ListenerTally {
        std::string_view Name;
        std::size_t Count;
    };
    static constexpr std::size_t kEventCount = 27;
    static std::array<ListenerTally, kEventCount> ListenerCounts();
    static std::size_t TotalListenerCount();
};

}  // namespace Korvane
