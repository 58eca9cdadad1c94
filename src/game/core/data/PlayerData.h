#pragma once
// The saved player profile: the four currencies, the player's name and the two designer
// values of the energy economy. There is one profile, loaded from data/profile.json with
// the game scene and mirrored in the preference store under "Gold", "Energy",
// "MysteryEgg", "Pearl", "PlayerName" and "LastEnergyGrantDateNew".
//
// Between saves the memory copy leads the store: the entry cost, the give-up refund and
// pickups change memory only; the end of a won or lost run, every grant (OnPlayerBuyItem),
// payments, the daily top-up and GetItems save the whole profile. The pearl reset, the
// mystery-egg reset and a name change write only their own key.
//
// No amount is checked here: callers check sufficiency before they spend.
#include <cstdint>
#include <span>
#include <string>

#include "game/core/data/DataAsset.h"
#include "game/core/data/ItemCollectRequest.h"
#include "game/core/data/ItemWithAmount.h"
#include "game/core/data/LeaderboardID.h"
#include "game/core/state/GameStateData.h"

namespace Korvane {

class DataNode;

class PlayerData : public DataAsset {
public:
    static constexpr const char* kGoldKey = "Gold";
    static constexpr const char* kEnergyKey = "Energy";
    static constexpr const char* kMysteryEggKey = "MysteryEgg";
    static constexpr const char* kPearlKey = "Pearl";
    static constexpr const char* kPlayerNameKey = "PlayerName";
    static constexpr const char* kLastEnergyGrantDateKey = "LastEnergyGrantDateNew";
    static constexpr const char* kDefaultStoredName = "Player Name";

    PlayerData() = default;
    ~PlayerData() override { Disable(); }

    // The designer values of data/profile.json ("DailyMaxEnergy", "EntryEnergyCost" and
    // the optional starting "PlayerName").
    static void Read(const DataNode& root, PlayerData& into);

    // Designer values.
    std::int32_t DailyMaxEnergy = 0;
    std::int32_t EntryEnergyCost = 0;

    std::string PlayerName = "Player";
    std::int32_t Gold = 0;
    std::int32_t Energy = 0;
    std::int32_t MysteryEgg = 0;
    std::int32_t Pearl = 0;

    // Writes the currencies and the name, then announces gold, energy and mystery eggs.
    void SaveData();
    // Reads the profile from the store (missing: 0 and "Player Name") and announces it.
    void LoadData();
    // Memory only: currencies 0, name "Player Name".
    void ResetData();

    void UsePlayerGold(std::int32_t goldAmount);
    void UsePlayerMysteryEgg(std::int32_t mysteryEgg);
    void ResetAndSavePearlData();
    void ResetPlayerMysteryEgg();
    void PlayerNameChanged(const std::string& name);
    // Adds gold, energy and mystery eggs (nothing else), then saves.
    void GetItems(std::span<const ItemWithAmount> items);

    // At every MainMenu: a new local day (or the first) tops the energy up and raises
    // OnDailyReset.
    void CheckDaily();
    // Fills the energy up to DailyMaxEnergy through OnItemCollected, then saves.
    void GrantDailyEnergy();

    // Bus handlers (subscribed while enabled).
    void OnGameStateChanced(GameStateData& gameStateData);
    void OnItemCollected(ItemCollectRequest& itemRequest);
    void OnPlayerBuyItem(std::span<const ItemWithAmount> items);
    void OnLeaderboardResetAction(LeaderboardID leaderboardID);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Adds to the currency of that item; other items, and pearls unless asked for, are skipped.
    void AddCurrency(ItemName item, std::int32_t amount, bool withPearl);
};

}  // namespace Korvane
