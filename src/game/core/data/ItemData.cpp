/*
 * Turns enemy kills into pickup requests: while enabled, a row listens on the event bus, draws a
 * number for a kill that matches one of its entries and raises OnItemRequested when the draw
 * succeeds. Two flags gate the draw: one is settled from the base rates during loading, the other
 * is refreshed at each MainMenu, so both must hold before anything drops. An unlocked DropChance
 * upgrade raises the chance by changing the bonus in the row's entries.
 */
#include "game/core/data/ItemData.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/core/data/DataLoader.h"
#include "game/core/data/GameEventDatabase.h"
#include "game/core/data/ItemRequestData.h"
#include "game/core/data/UpgradeData.h"
#include "game/core/events/EventManager.h"
#include "game/core/state/GameManager.h"

namespace Korvane {

void ItemData::Read(const DataNode& row, ItemData& into) {
    row.AllowOnly({"ItemName", "ItemSprite", "ItemPrefab", "ItemBorder", "EnemyDropItem"});
    into.ItemName = row["ItemName"].Enum<Korvane::ItemName>();
    into.ItemSprite = row.String("ItemSprite", "");
    into.ItemPrefab = row.String("ItemPrefab", "");
    into.ItemBorder = row.String("ItemBorder", "");
    into.EnemyDropItem.clear();
    if (auto drops = row.Find("EnemyDropItem")) {
        for (const DataNode& entry : drops->Elements()) {
            entry.AllowOnly({"EnemyName", "BaseDropRate", "DropRateBonus", "DropAmount"});
            Korvane::EnemyDropItem drop;
            drop.EnemyName = entry["EnemyName"].Enum<EnemyGroup::EnemyName>();
            drop.BaseDropRate = entry["BaseDropRate"].Float();
            drop.DropRateBonus = entry.Float("DropRateBonus", 0.f);
            drop.DropAmount = entry["DropAmount"].Int();
            into.EnemyDropItem.push_back(drop);
        }
    }
    // Has to come after the loop, because it judges only the entries already in the list.
    into.CheckDroppable();
}

void ItemData::OnEnable() {
    EventManager::OnUnlockedUpgradeSentStat.Add(this, &ItemData::OnUnlockedUpgradeSentStat);
    EventManager::OnEnemyDestroyed.Add(this, &ItemData::OnEnemyDestroyed);
    EventManager::OnGameStateChanged.Add(this, &ItemData::OnGameStateChanged);
}

void ItemData::OnDisable() {
    EventManager::OnUnlockedUpgradeSentStat.Remove(this, &ItemData::OnUnlockedUpgradeSentStat);
    EventManager::OnEnemyDestroyed.Remove(this, &ItemData::OnEnemyDestroyed);
    EventManager::OnGameStateChanged.Remove(this, &ItemData::OnGameStateChanged);
}

// Only base rates count, so a row whose base rates are all 0 stays out of the draw even after an
// upgrade gives it a bonus.
void ItemData::CheckDroppable() {
    for (const auto& drop : EnemyDropItem)
        if (drop.BaseDropRate > 0.f) _isItemCanBeDrop = true;
}

// Overwrites instead of adding: a stat of 5 followed by one of 8 leaves a bonus of 8, not 13, and
// a bonus read from the data file is replaced too.
void ItemData::SetStatToDrop(float stat) {
    for (auto& drop : EnemyDropItem) drop.DropRateBonus = stat;
}

void ItemData::OnUnlockedUpgradeSentStat(UpgradeData& upgradeData) {
    if (upgradeData.AbilityName == AbilityName::DropChance) SetStatToDrop(upgradeData.Stat);
}

void ItemData::OnEnemyDestroyed(EnemyGroup::EnemyName enemyName, eng::Vec3 position) {
    if (!_isItemCanBeDrop || !_isDropChanceActive) return;
    for (const auto& drop : EnemyDropItem) {
        if (drop.EnemyName != enemyName) continue;
        // With a base rate of 5 and a bonus of 10 the chance is 15 percent, so a draw of 90 drops
        // the item and a draw of 80 does not.
        if (drop.Drops(eng::Random::Range(0.f, 100.f))) {
            ItemRequestData request;
            request.ItemName = ItemName;
            request.Position = position;
            request.Amount = static_cast<float>(drop.DropAmount);
            EventManager::OnItemRequestedEvent(request);
        }
        return;  // only the first entry for an enemy counts
    }
}

void ItemData::OnGameStateChanged(GameStateData& gameStateData) {
    if (gameStateData.GameState != GameState::MainMenu) return;
    _isDropChanceActive = true;
    if (ItemName != ItemName::MysteryEgg) return;
    GameManager* manager = GameManager::Instance();
    const GameEventDatabase* events = manager ? manager->GameEventDatabase : nullptr;
    const GameEventData* paradise = events ? events->GetGameEventData(GameEventName::EnergyParadise) : nullptr;
    if (!paradise) {
        // Without the event there is no window in which eggs could drop.
        eng::Log::Warning("No EnergyParadise event in the event table: mystery eggs do not drop");
        _isDropChanceActive = false;
        return;
    }
    // The window is sampled once here and the answer holds until the next MainMenu, even if the
    // event starts or ends during a run.
    _isDropChanceActive = paradise->IsEventActive();
}

}  // namespace Korvane
