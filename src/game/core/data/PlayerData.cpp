/*
 * Keeps the player's balances and name in memory, changes them in response to bus events and
 * copies them to the preference store. SystemLoad fills them from the store, and pickups then add
 * to memory only, until something calls SaveData, such as a win, a loss or a purchase. At MainMenu
 * the daily check tops up the energy and raises OnDailyReset at most once for each new day.
 * SaveData and LoadData also announce gold, energy and mystery eggs, so listeners follow the
 * balances through events.
 */
#include "game/core/data/PlayerData.h"

#include "engine/platform/DateTime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "game/core/data/Amounts.h"
#include "game/core/data/DataLoader.h"
#include "game/core/data/DataReaders.h"
#include "game/core/events/EventManager.h"
#include "game/services/online/OnlineManager.h"

namespace Korvane {

void PlayerData::Read(const DataNode& root, PlayerData& into) {
    root.AllowOnly({"DailyMaxEnergy", "EntryEnergyCost", "PlayerName"});
    into.DailyMaxEnergy = root["DailyMaxEnergy"].Int();
    into.EntryEnergyCost = root["EntryEnergyCost"].Int();
    // This name lasts until LoadData, which replaces it with the stored name or, if none is
    // stored, with kDefaultStoredName.
    into.PlayerName = root.String("PlayerName", "Player");
}

void PlayerData::OnEnable() {
    EventManager::OnGameStateChanged.Add(this, &PlayerData::OnGameStateChanced);
    EventManager::OnItemCollected.Add(this, &PlayerData::OnItemCollected);
    EventManager::OnPlayerBuyItem.Add(this, &PlayerData::OnPlayerBuyItem);
    EventManager::OnLeaderboardResetAction.Add(this, &PlayerData::OnLeaderboardResetAction);
}

void PlayerData::OnDisable() {
    EventManager::OnGameStateChanged.Remove(this, &PlayerData::OnGameStateChanced);
    EventManager::OnItemCollected.Remove(this, &PlayerData::OnItemCollected);
    EventManager::OnPlayerBuyItem.Remove(this, &PlayerData::OnPlayerBuyItem);
    EventManager::OnLeaderboardResetAction.Remove(this, &PlayerData::OnLeaderboardResetAction);
}

void PlayerData::SaveData() {
    eng::Prefs::SetInt(kGoldKey, Gold);
    eng::Prefs::SetInt(kEnergyKey, Energy);
    eng::Prefs::SetInt(kMysteryEggKey, MysteryEgg);
    eng::Prefs::SetInt(kPearlKey, Pearl);
    eng::Prefs::SetString(kPlayerNameKey, PlayerName);
    // The events follow the writes, so a listener that reads the store sees the same values it is
    // handed. Pearls have no such event.
    EventManager::OnGoldValueChangedEvent(Gold);
    EventManager::OnEnergyValueChangedEvent(Energy);
    EventManager::OnEventItemValueChangedEvent(MysteryEgg);
    eng::Log::Info("Player Data Saved");
}

void PlayerData::LoadData() {
    Gold = eng::Prefs::GetInt(kGoldKey, 0);
    Energy = eng::Prefs::GetInt(kEnergyKey, 0);
    MysteryEgg = eng::Prefs::GetInt(kMysteryEggKey, 0);
    Pearl = eng::Prefs::GetInt(kPearlKey, 0);
    PlayerName = eng::Prefs::GetString(kPlayerNameKey, kDefaultStoredName);
    EventManager::OnGoldValueChangedEvent(Gold);
    EventManager::OnEnergyValueChangedEvent(Energy);
    EventManager::OnEventItemValueChangedEvent(MysteryEgg);
    eng::Log::Info("Player Data Loaded");
}

// Memory only: the store keeps its values and no event is raised, so a LoadData afterwards brings
// the stored balances back.
void PlayerData::ResetData() {
    Gold = 0;
    Energy = 0;
    MysteryEgg = 0;
    Pearl = 0;
    PlayerName = kDefaultStoredName;
    eng::Log::Info("Player Data Reset");
}

void PlayerData::UsePlayerGold(std::int32_t goldAmount) {
    // Widened before the sign is flipped, because negating the lowest 32-bit value would overflow
    // in 32 bits.
    Gold = Amounts::Add(Gold, -static_cast<std::int64_t>(goldAmount));
    SaveData();
}

void PlayerData::UsePlayerMysteryEgg(std::int32_t mysteryEgg) {
    MysteryEgg = Amounts::Add(MysteryEgg, -static_cast<std::int64_t>(mysteryEgg));
    SaveData();
}

// Writes just the pearl key, so other balances that have changed in memory are not saved along
// with it.
void PlayerData::ResetAndSavePearlData() {
    Pearl = 0;
    eng::Prefs::SetInt(kPearlKey, 0);
}

void PlayerData::ResetPlayerMysteryEgg() {
    MysteryEgg = 0;
    eng::Prefs::SetInt(kMysteryEggKey, 0);
}

void PlayerData::PlayerNameChanged(const std::string& name) {
    PlayerName = name;
    eng::Prefs::SetString(kPlayerNameKey, name);
    eng::Log::Info("Player name is changed");
}

// Gold, energy, mystery eggs and, on request, pearls have a balance here; other items, such as
// Health or Magnet, are ignored. Pickups and purchases ask for pearls to be added, while GetItems
// leaves them out.
void PlayerData::AddCurrency(ItemName item, std::int32_t amount, bool withPearl) {
    switch (item) {
        case ItemName::Gold: Gold = Amounts::Add(Gold, amount); break;
        case ItemName::Energy: Energy = Amounts::Add(Energy, amount); break;
        case ItemName::MysteryEgg: MysteryEgg = Amounts::Add(MysteryEgg, amount); break;
        case ItemName::Pearl:
            if (withPearl) Pearl = Amounts::Add(Pearl, amount);
            break;
        default: break;
    }
}

void PlayerData::GetItems(std::span<const ItemWithAmount> items) {
    for (const ItemWithAmount& item : items) AddCurrency(item.ItemName, item.Amount, /*withPearl=*/false);
    // One save after the loop, so listeners hear the final totals once instead of once for each
    // item.
    SaveData();
}

void PlayerData::CheckDaily() {
    // Covers the listeners of the raised events too: a std::exception thrown by one of them is
    // logged here and does not stop the rest of the MainMenu handling.
    try {
        const std::string today = OnlineManager::GetDateTimeNowOnlyDate();
        if (eng::Prefs::HasKey(kLastEnergyGrantDateKey)) {
            const std::string stored =
                eng::Prefs::GetString(kLastEnergyGrantDateKey, OnlineManager::GetDateTimeMinOnlyDate());
            const eng::DateTime lastDay = ParseDateText(stored);
            const eng::DateTime currentDay = ParseDateText(today);
            // Whole days are compared, so the first MainMenu after midnight counts even if only
            // minutes have passed. If the clock is set back, nothing is granted until the date
            // moves past the stored one.
            if (currentDay.DayNumber() > lastDay.DayNumber()) {
                // Stored before the grant, so if a later step throws, the next MainMenu of the
                // same day does not grant again.
                eng::Prefs::SetString(kLastEnergyGrantDateKey, today);
                GrantDailyEnergy();
                EventManager::OnDailyResetEvent();
                eng::Log::Info("Daily Reset");
            }
        } else {
            // No date is stored yet, as on a first start, so today counts as a new day.
            eng::Prefs::SetString(kLastEnergyGrantDateKey, today);
            GrantDailyEnergy();
            EventManager::OnDailyResetEvent();
        }
    } catch (const std::exception& e) {
        eng::Log::Info("1008");
        eng::Log::Error(e.what());
    }
}

void PlayerData::GrantDailyEnergy() {
    // Energy above the daily maximum is kept as it is. The caller still raises OnDailyReset, so
    // the missions reset even when no energy is due.
    if (Energy >= DailyMaxEnergy) return;
    ItemCollectRequest request;
    request.ItemName = ItemName::Energy;
    request.WorldPosition = {0.f, 0.f, 0.f};
    // Only the gap is granted: with a maximum of 30 and 12 left, the request carries 18.
    request.Amount = static_cast<float>(static_cast<std::int64_t>(DailyMaxEnergy) - Energy);
    // The energy is not added here: this event comes back to OnItemCollected, which adds it. The
    // row must therefore be enabled, and the save has to follow the event.
    EventManager::OnItemCollectedEvent(request);
    SaveData();
    eng::Log::Info("Daily Energy Granted");
}

void PlayerData::OnGameStateChanced(GameStateData& gameStateData) {
    switch (gameStateData.GameState) {
        case GameState::SystemReset: ResetData(); break;
        case GameState::SystemLoad: LoadData(); break;
        case GameState::MainMenu:
            CheckDaily();
            // Sent after CheckDaily so that the values include a fresh top-up, and sent even when
            // nothing was granted.
            EventManager::OnGoldValueChangedEvent(Gold);
            EventManager::OnEnergyValueChangedEvent(Energy);
            break;
        // The entry cost is taken when a run starts, and GiveUp below returns it: with a cost of
        // 5, 20 energy drops to 15 and goes back to 20. A win or a loss keeps the cost and saves
        // the balance.
        case GameState::StartMessage: Energy = Amounts::Add(Energy, -static_cast<std::int64_t>(EntryEnergyCost)); break;
        case GameState::Summary:
            if (gameStateData.SummaryType == SummaryType::Win || gameStateData.SummaryType == SummaryType::Lose)
                SaveData();
            else if (gameStateData.SummaryType == SummaryType::GiveUp)
                Energy = Amounts::Add(Energy, EntryEnergyCost);
            break;
        default: break;
    }
}

void PlayerData::OnItemCollected(ItemCollectRequest& itemRequest) {
    AddCurrency(itemRequest.ItemName, Amounts::Truncate(itemRequest.Amount), /*withPearl=*/true);
}

void PlayerData::OnPlayerBuyItem(std::span<const ItemWithAmount> items) {
    for (const ItemWithAmount& item : items) AddCurrency(item.ItemName, item.Amount, /*withPearl=*/true);
    SaveData();
}

void PlayerData::OnLeaderboardResetAction(LeaderboardID leaderboardID) {
    if (leaderboardID == LeaderboardID::Leaderboard_Pearl) ResetAndSavePearlData();
}

}  // namespace Korvane
