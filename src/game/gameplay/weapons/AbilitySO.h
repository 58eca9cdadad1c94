#pragma once
// One ability of the game, weapon or passive ship stat: its designer rows per level and
// its state in the current run (level, fire timer, projectile pool, bonuses, damage dealt).
// The asset listens on the bus while it is loaded.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/pool/ObjectPool.h"
#include "game/core/data/AbilityName.h"
#include "game/core/data/UpgradedAbility.h"
#include "game/core/state/GameStateData.h"
#include "game/gameplay/player/RequirePart.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace Korvane {
class UpgradeData;
namespace EnemyGroup {
class EnemyList;
}
}  // namespace Korvane

namespace Korvane::WeaponSystem {

// One level of an ability.
struct AbilityStat {
    int Level = 1;
    float Damage = 0.f;
    float FireRate = 0.f;
    float MoveSpeed = 0.f;
    float Stat = 0.f;
};

class AbilitySO : public eng::Object {
public:
    static constexpr int kMaxLevel = 5;

    Korvane::AbilityName AbilityName = Korvane::AbilityName::None;
    std::string VisibleName;
    std::string VisibleBonusName;
    int AbilityLevel = 0;
    float TotalDamageSummary = 0.f;
    std::vector<Korvane::WeaponSystem::AbilityStat> AbilityStat;
    std::vector<Korvane::RequirePart> RequirePart;
    bool UseRequirePartSameTime = false;
    eng::Template AbilityPrefab;  // none: a passive ability
    std::string AbilityIcon;      // sprite name
    EnemyGroup::EnemyList* EnemyList = nullptr;

    AbilitySO() = default;
    ~AbilitySO();
    AbilitySO(const AbilitySO&) = delete;
    AbilitySO& operator=(const AbilitySO&) = delete;

    // Row values of the current level (0 with a warning without a valid row).
    float Damage() const;
    float FireRate() const;
    float MoveSpeed() const;
    float CriticalChance() const { return _criticalChance + _upgradedStat; }
    float CriticalDamage() const { return _criticalDamage + _upgradedStat; }
    bool IsDamagableAbility() const { return bool(AbilityPrefab); }
    // The fire test: advances the fire timer and passes once per interval.
    bool CanFire();

    void InitializeAbility();
    void UpgradeAbility();
    float GetTotalStat(int abilityLevel) const;
    void UseAbility();

    // Bus listening while the asset is loaded.
    void Load();
    void Unload();
    bool IsLoaded() const { return _loaded; }

    // Owned permanent upgrade announcing its stat at the start of a run.
    void OnUnlockedUpgrade(Korvane::AbilityName upgradeAbility, float stat);

    // Run state, for the screens and tests.
    float UpgradedDamage() const { return _upgradedDamage; }
    float UpgradedStat() const { return _upgradedStat; }
    float TimeSinceLastFire() const { return _timeSinceLastFire; }
    int CurrentSpawnIndex() const { return _currentSpawnIndex; }
    bool HasPool() const { return bool(_abilityPool); }
    // The most projectiles of this ability out of its pool at once at its current level:
    // what its pool makes ahead when the ability is picked or gains a level.
    size_t MostOutAtOnce() const;
    const eng::ObjectPool<eng::Ref<eng::GameObject>>* Pool() const { return _abilityPool.get(); }
    // The resolved mounts (null where the ship has no such mount point).
    std::vector<eng::Transform*> RequirePartTransforms() const;

private:
    void OnGameStateChanged(GameStateData& data);
    void OnAbilityUpgraded(UpgradedAbility& upgraded);
    void OnUnlockedUpgradeSentStat(UpgradeData& upgrade);
    const Korvane::WeaponSystem::AbilityStat* Row() const;
    void CreatePool();
    bool HasMount() const;
    eng::GameObject* NextMount();
    void ReleaseProjectile(eng::GameObject* projectile);

    float _upgradedDamage = 0.f;
    float _upgradedStat = 0.f;
    float _criticalDamage = 25.f;
    float _criticalChance = 0.f;
    float _timeSinceLastFire = 0.f;
    int _currentSpawnIndex = 0;
    std::unique_ptr<eng::ObjectPool<eng::Ref<eng::GameObject>>> _abilityPool;
    std::vector<eng::Ref<eng::GameObject>> _requirePartTransform;
    eng::Ref<eng::GameObject> _pendingMount;
    bool _loaded = false;
};

}  // namespace Korvane::WeaponSystem
