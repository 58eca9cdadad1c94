// The bus itself: every event, its raise operation and its payloads.
#include "game/core/events/EventManager.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "support/AllocCounter.h"
#include "support/BusFixture.h"

namespace Korvane {
namespace {

using EventManagerTest = Test::BusTest;

// Every payload is built before the allocation scope opens, so the count covers the raises alone.
// With nobody subscribed, each raise must return without touching the heap or its argument.
TEST_F(EventManagerTest, RaisingEventsWithoutListenersDoesNothing) {
    GameStateData state;
    UpgradedAbility upgraded;
    ItemCollectRequest collected;
    ItemRequestData requested;
    UI::AdAction adAction;
    const std::array<ItemWithAmount, 1> items{};

    // Opening the scope any earlier would also count whatever the locals above allocate while
    // being built.
    Korvane::Test::AllocationScope allocations;
    EventManager::OnGameStateChangedEvent(state);
    EventManager::OnDailyResetEvent();
    EventManager::OnAbilityUsedEvent(AbilityName::Laser);
    EventManager::OnPlayerDestroyedEvent();
    EventManager::OnPlayerLevelUpEvent();
    EventManager::OnPlayerTakeHitEvent();
    EventManager::OnAbilityUpgradedEvent(upgraded);
    EventManager::OnItemCollectedEvent(collected);
    EventManager::OnItemRequestedEvent(requested);
    EventManager::OnPlayerBuyItemEvent(items);
    EventManager::OnMissionCompletedEvent();
    EventManager::OnEnemyDestroyedEvent(EnemyGroup::EnemyName::ShipBoss, {1.f, 2.f, 0.f});
    EventManager::OnSpecialEnemyActionRecordedEvent(SpecialEnemyAction::Spawned);
    EventManager::OnCriticalHitEvent({0.f, 0.f, 0.f});
    EventManager::OnGoldValueChangedEvent(-1);
    EventManager::OnEnergyValueChangedEvent(0);
    EventManager::OnEventItemValueChangedEvent(3);
    EventManager::OnAudioVolumeChangedEvent(AudioType::Music);
    EventManager::OnFirebaseActionEvent(FirebaseStatus::Initialize);
    EventManager::OnAuthenticationActionEvent(AuthenticationStatus::Authenticated);
    EventManager::OnLeaderboardResetActionEvent(LeaderboardID::Leaderboard_Pearl);
    EventManager::OnAdActionEvent(adAction);
    EventManager::OnEventResetEvent();
    EXPECT_EQ(allocations.Count(), 0u);

    // The enum and the amount still hold their default values after the raises.
    EXPECT_EQ(state.GameState, GameState::None);  // payloads are passed on untouched
    EXPECT_EQ(collected.Amount, 0.f);
}

// A component that hears several events, the way the game's components do.
struct Listener {
    // Addresses are kept as untyped pointers so that payloads of different types fit in one list,
    // in order of arrival. They are only compared, never dereferenced.
    std::vector<const void*> payloads;
    std::vector<GameState> states;
    int gold = 0;
    int resets = 0;
    void OnGameStateChanged(const GameStateData& data) {
        payloads.push_back(&data);
        states.push_back(data.GameState);
    }
    void OnItemCollected(ItemCollectRequest& request) { payloads.push_back(&request); }
    void OnPlayerBuyItem(std::span<const ItemWithAmount> items) {
        payloads.push_back(items.data());
        // Only gold entries count towards the sum; other items add 0. A grant of 500 gold, 20
        // energy and 5 gold gives 505.
        for (const auto& item : items) gold += item.ItemName == ItemName::Gold ? item.Amount : 0;
    }
    // This event carries no payload, so a counter is the only trace it can leave.
    void OnDailyReset() { ++resets; }

    // The bus's events are static and outlive a local listener, so each Enable needs a matching
    // Disable before the object goes out of scope. Calling Enable twice would need two Disable
    // calls.
    void Enable() {
        EventManager::OnGameStateChanged.Add(this, &Listener::OnGameStateChanged);
        EventManager::OnItemCollected.Add(this, &Listener::OnItemCollected);
        EventManager::OnPlayerBuyItem.Add(this, &Listener::OnPlayerBuyItem);
        EventManager::OnDailyReset.Add(this, &Listener::OnDailyReset);
    }
    // Each pair of object and handler must match the one given in Enable, since that is how the
    // subscription is found.
    void Disable() {
        EventManager::OnGameStateChanged.Remove(this, &Listener::OnGameStateChanged);
        EventManager::OnItemCollected.Remove(this, &Listener::OnItemCollected);
        EventManager::OnPlayerBuyItem.Remove(this, &Listener::OnPlayerBuyItem);
        EventManager::OnDailyReset.Remove(this, &Listener::OnDailyReset);
    }
};

TEST_F(EventManagerTest, ObjectPayloadsReachEveryListenerAsTheSameObject) {
    Listener first, second;
    first.Enable();
    second.Enable();
    // Two listeners with four subscriptions each make 8.
    EXPECT_EQ(EventManager::TotalListenerCount(), 8u);

    GameStateData state;
    state.GameState = GameState::Summary;
    state.SummaryType = SummaryType::Lose;
    EventManager::OnGameStateChangedEvent(state);
    // The order of the raises matters from here on: it fixes the order of the addresses each
    // listener records.
    ItemCollectRequest request;
    EventManager::OnItemCollectedEvent(request);
    // The vector is passed as a span, so listeners see its own storage and items.data() equals
    // grant.data(). A copied list would show up as another address.
    const std::vector<ItemWithAmount> grant = {{ItemName::Gold, 500}, {ItemName::Energy, 20}, {ItemName::Gold, 5}};
    EventManager::OnPlayerBuyItemEvent(grant);
    EventManager::OnDailyResetEvent();

    for (const Listener* listener : {&first, &second}) {
        // Three addresses for four raises, because the daily reset records none. Both listeners
        // must hold the same ones, which rules out a copy per listener.
        EXPECT_EQ(listener->payloads, (std::vector<const void*>{&state, &request, grant.data()}));
        EXPECT_EQ(listener->states, (std::vector<GameState>{GameState::Summary}));
        EXPECT_EQ(listener->gold, 505);
        EXPECT_EQ(listener->resets, 1);
    }

    first.Disable();
    second.Disable();
}

}  // namespace
}  // namespace Korvane
