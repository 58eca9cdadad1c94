#pragma once
// The designer tables of the game scene, loaded together from the data folder:
//
//   profile.json   PlayerData         the profile's designer values
//   items.json     ItemDatabase       items, pictures and enemy drops
//   missions.json  MissionDatabase    the daily missions
//   events.json    GameEventDatabase  the dated events
//   products.json  ProductDatabase    the store packs
//   upgrades.json  UpgradeDatabase    the permanent upgrades and their chains
//   dailyrewards.json  DailyRewardDatabase  the weekday reward calendar's tiles
//   offers.json    FreeOfferData      the two free daily offers
//
// Loading reads every file before anything subscribes, so a broken file leaves the bus
// untouched; the first broken file throws its DataError line. The assets subscribe in
// the order above (each table's rows in table order, then the table itself), which is
// their order on the bus; Disable and the destructor unsubscribe them.
//
// The game scene subscribes the tables as it loads them, ahead of its components, and
// the upgrades only once its components are enabled: at every Start the components
// (the ship's defense resetting its rates among them) hear the broadcast before owned
// upgrades announce their stats.
#include <memory>

#include "game/core/data/DailyRewardDatabase.h"
#include "game/core/data/FreeOfferData.h"
#include "game/core/data/GameEventDatabase.h"
#include "game/core/data/ItemDatabase.h"
#include "game/core/data/MissionDatabase.h"
#include "game/core/data/PlayerData.h"
#include "game/core/data/ProductDatabase.h"
#include "game/core/data/UpgradeDatabase.h"

namespace Korvane {

class GameData {
public:
    static constexpr const char* kProfileFileName = "profile.json";

    GameData() = default;
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;
    ~GameData();

    // Reads the eight files of DataLoader::Directory(); throws the DataError of the first
    // file that cannot be used.
    static std::unique_ptr<GameData> Load();

    // The tables of the loaded game scene, or none outside it (builders of later load
    // stages wire their references from here).
    static GameData* Current() { return _current; }
    static void SetCurrent(GameData* data) { _current = data; }

    std::unique_ptr<Korvane::PlayerData> PlayerData;
    std::unique_ptr<Korvane::ItemDatabase> ItemDatabase;
    std::unique_ptr<Korvane::MissionDatabase> MissionDatabase;
    std::unique_ptr<Korvane::UpgradeDatabase> UpgradeDatabase;
    std::unique_ptr<Korvane::GameEventDatabase> GameEventDatabase;
    std::unique_ptr<Korvane::ProductDatabase> ProductDatabase;
    // Plain tables: nothing of theirs listens on the bus.
    std::unique_ptr<Korvane::DailyRewardDatabase> DailyRewardDatabase;
    std::unique_ptr<Korvane::FreeOfferData> FreeOfferData;

    // Every table but the upgrades.
    void EnableTables();
    // The upgrade rows and their table.
    void EnableUpgrades();
    void Enable() {
        EnableTables();
        EnableUpgrades();
    }
    void Disable();

private:
    static inline GameData* _current = nullptr;
};

}  // namespace Korvane
