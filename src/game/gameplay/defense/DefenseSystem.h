#pragma once
// Health and shield of one combatant: the ship, and every enemy. Damage goes into the
// shield first, then into the health; at 0 health the owner's die action runs once.
// Weapon hits may be critical. The ship's defense recharges during a run and turns
// briefly invincible when the ship gains a level; a collected health pickup heals it by its
// amount, up to its maximum health.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "game/core/data/ItemCollectRequest.h"
#include "game/core/data/UpgradedAbility.h"
#include "game/core/state/GameStateData.h"

namespace Korvane::WeaponSystem {
class AbilitySO;
}

namespace Korvane::Defense {

// Where a defense shows itself: a bar value from 0 to 1 and a label, for health and
// shield. Unset sinks are skipped.
struct DefenseDisplay {
    std::function<void(float)> healthSlider, shieldSlider;
    std::function<void(const std::string&)> healthText, shieldText;
};

class DefenseSystem : public eng::Component {
public:
    using DieAction = std::function<void()>;

    DefenseDisplay Display;
    float _invincibleTime = 0.2f;

    void Initialize(DieAction dieAction, float maxHealth, float maxShield, bool chargeable);
    void TakeDamage(WeaponSystem::AbilitySO* ability);
    void TakeDamage(float damage);
    void RestoreHealthAndShield();
    void SetMaxHealth(float health);
    void SetMaxShield(float shield);
    void SetHealthRechargeRate(float rechargeRate);
    void SetShieldRechargeRate(float rechargeRate);
    void Die();
    void UpdateUI();

    float MaxHealth() const { return _maxHealth; }
    float CurrentHealth() const { return _currentHealth; }
    float MaxShield() const { return _maxShield; }
    float CurrentShield() const { return _currentShield; }
    float HealthRechargeRate() const { return _healthRechargeRate; }
    float ShieldRechargeRate() const { return _shieldRechargeRate; }
    float BonusHealthRechargeRate() const { return _bonusHealthRechargeRate; }
    float BonusShieldRechargeRate() const { return _bonusShieldRechargeRate; }
    bool IsDestroyed() const { return _isDestroyed; }
    bool IsInitialized() const { return _isInitialized; }
    bool IsInvincible() const { return _isInvincible; }
    bool IsRechargeable() const { return _reChargeable; }
    bool GameEnded() const { return _gameEnded; }

    // The texts the labels show: "{current:00} / {maximum}".
    std::string HealthText() const;
    std::string ShieldText() const;
    // Bar values; a bar whose maximum is 0 reads 0.
    float HealthBarValue() const;
    float ShieldBarValue() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void ListenToPickups();
    void OnItemCollected(ItemCollectRequest& request);

    // What a label was last sent: the current value rounded and the maximum.
    struct Shown {
        double whole = 0.0;
        float maximum = 0.f;
        bool sent = false;
        bool operator==(const Shown& o) const { return sent && o.sent && whole == o.whole && maximum == o.maximum; }
    };
    Shown _shownHealth, _shownShield;
    void UpdateUI(bool always);

    void OnGameStateChanged(GameStateData& data);
    void OnAbilityUpgraded(UpgradedAbility& upgraded);
    void OnPlayerLevelUp();
    // Only the ship's defense follows the ship's progress.
    bool IsShipDefense() const;
    void Destroyed();

    float _maxHealth = 100.f;
    float _currentHealth = 0.f;
    float _maxShield = 50.f;
    float _currentShield = 0.f;
    float _shieldRechargeRate = 0.15f;
    float _healthRechargeRate = 0.15f;
    float _bonusShieldRechargeRate = 0.f;
    float _bonusHealthRechargeRate = 0.f;
    float _tempShieldAmount = 0.f;
    bool _isDestroyed = false;
    bool _isInitialized = false;
    bool _reChargeable = false;
    bool _isInvincible = false;
    DieAction _dieAction;
    bool _gameEnded = false;
    bool _hearsPickups = false;
};

}  // namespace Korvane::Defense
