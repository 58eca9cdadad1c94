#pragma once
// One row of the item table: an item that enemies can drop or rewards can grant, with its
// pictures and its drop entries. Each row rolls its own drop for every destroyed enemy,
// so one kill can leave one pickup of each item kind and never two of the same kind.
//
// Drops are off until the first MainMenu; from then on every MainMenu switches them on,
// except mystery eggs, which drop only while the EnergyParadise event's window held at
// that MainMenu.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/data/DataAsset.h"
#include "game/core/data/EnemyName.h"
#include "game/core/data/ItemName.h"
#include "game/core/state/GameStateData.h"

namespace Korvane {

class DataNode;
class UpgradeData;

// One drop entry of an item row.
struct EnemyDropItem {
    EnemyGroup::EnemyName EnemyName = EnemyGroup::EnemyName::Asteroid;
    float BaseDropRate = 0.f;   // percent
    float DropRateBonus = 0.f;  // percent; replaced by an owned DropChance upgrade
    std::int32_t DropAmount = 0;

    // The effective chance in percent.
    float DropRate() const { return BaseDropRate + DropRateBonus; }
    // A draw from 0 to 100 (both included) drops the item when it is at least
    // 100 minus the effective chance.
    bool Drops(float draw) const { return draw >= 100.f - DropRate(); }
};

class ItemData : public DataAsset {
public:
    ItemData() = default;
    ~ItemData() override { Disable(); }

    // One element of "ItemDatas" in data/items.json.
    static void Read(const DataNode& row, ItemData& into);

    Korvane::ItemName ItemName = Korvane::ItemName::Gold;
    std::string ItemSprite;  // sprite names of the sprite catalogue
    std::string ItemPrefab;  // the item's scene object; not used by the game code
    std::string ItemBorder;
    std::vector<Korvane::EnemyDropItem> EnemyDropItem;

    // Settles whether any entry can drop at all (a positive base rate); run once at load.
    void CheckDroppable();
    // Replaces the bonus of every drop entry.
    void SetStatToDrop(float stat);

    bool IsDropChanceActive() const { return _isDropChanceActive; }
    bool IsItemCanBeDrop() const { return _isItemCanBeDrop; }

    // Bus handlers (subscribed while enabled).
    void OnUnlockedUpgradeSentStat(UpgradeData& upgradeData);
    void OnEnemyDestroyed(EnemyGroup::EnemyName enemyName, eng::Vec3 position);
    void OnGameStateChanged(GameStateData& gameStateData);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _isDropChanceActive = false;
    bool _isItemCanBeDrop = false;
};

}  // namespace Korvane
