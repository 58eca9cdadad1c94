/*
 * Loads the eight tables into one owner and switches their bus subscriptions as a group. Load only
 * reads and wires; EnableTables and EnableUpgrades subscribe, and Disable undoes both. Null tables
 * are skipped, so a partly loaded object can still be torn down.
 */
#include "game/core/data/GameData.h"

#include "game/core/data/DataLoader.h"

namespace Korvane {

GameData::~GameData() {
    Disable();
    // Another GameData may have become current by now, so the pointer is cleared only when it
    // still names this object.
    if (_current == this) _current = nullptr;
}

std::unique_ptr<GameData> GameData::Load() {
    // If a later read throws, this pointer destroys the tables read so far; the current GameData
    // is not touched by loading.
    auto data = std::make_unique<GameData>();
    data->PlayerData = std::make_unique<Korvane::PlayerData>();
    Korvane::PlayerData::Read(DataLoader::Load(kProfileFileName), *data->PlayerData);
    data->ItemDatabase = Korvane::ItemDatabase::Read(DataLoader::Load(Korvane::ItemDatabase::kFileName));
    data->MissionDatabase = Korvane::MissionDatabase::Read(DataLoader::Load(Korvane::MissionDatabase::kFileName));
    data->UpgradeDatabase = Korvane::UpgradeDatabase::Read(DataLoader::Load(Korvane::UpgradeDatabase::kFileName));
    data->GameEventDatabase = Korvane::GameEventDatabase::Read(DataLoader::Load(Korvane::GameEventDatabase::kFileName));
    data->ProductDatabase = Korvane::ProductDatabase::Read(DataLoader::Load(Korvane::ProductDatabase::kFileName));
    data->DailyRewardDatabase =
        Korvane::DailyRewardDatabase::Read(DataLoader::Load(Korvane::DailyRewardDatabase::kFileName));
    data->FreeOfferData = Korvane::FreeOfferData::Read(DataLoader::Load(Korvane::FreeOfferData::kFileName));
    // The upgrades borrow the profile by raw pointer. PlayerData is declared before
    // UpgradeDatabase, so it is destroyed after it and outlives the borrower.
    data->UpgradeDatabase->SetPlayerData(data->PlayerData.get());
    return data;
}

void GameData::EnableTables() {
    if (PlayerData) PlayerData->Enable();
    if (ItemDatabase) ItemDatabase->Enable();
    if (MissionDatabase) MissionDatabase->Enable();
    if (GameEventDatabase) GameEventDatabase->Enable();
    if (ProductDatabase) ProductDatabase->Enable();
}

void GameData::EnableUpgrades() {
    if (UpgradeDatabase) UpgradeDatabase->Enable();
}

void GameData::Disable() {
    if (ProductDatabase) ProductDatabase->Disable();
    if (GameEventDatabase) GameEventDatabase->Disable();
    if (UpgradeDatabase) UpgradeDatabase->Disable();
    if (MissionDatabase) MissionDatabase->Disable();
    if (ItemDatabase) ItemDatabase->Disable();
    if (PlayerData) PlayerData->Disable();
}

}  // namespace Korvane
