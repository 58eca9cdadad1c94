/*
 * Keeps the health and shield of one object and drives its display. Initialize fills both and
 * stores the die action; before that, hits change nothing. Both TakeDamage overloads drain the
 * shield, then the health, and call Destroyed once health is 0 or less; the destroyed state then
 * holds until the next Initialize. Update recharges only if Initialize allowed it, while event
 * handlers bring in upgrades, pickups and the state of the run. UpdateUI passes the values on to
 * the sinks in Display.
 */
#include "game/gameplay/defense/DefenseSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "game/core/events/EventManager.h"
#include "game/core/ui/NumberFormat.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/weapons/AbilitySO.h"

namespace Korvane::Defense {

void DefenseSystem::OnEnable() {
    EventManager::OnGameStateChanged.Add(this, &DefenseSystem::OnGameStateChanged);
    EventManager::OnAbilityUpgraded.Add(this, &DefenseSystem::OnAbilityUpgraded);
    EventManager::OnPlayerLevelUp.Add(this, &DefenseSystem::OnPlayerLevelUp);
    ListenToPickups();
}

void DefenseSystem::Start() { ListenToPickups(); }

// Only the ship collects pickups; the ship's own component may come after this one, so
// the check is made again when the defense first runs.
void DefenseSystem::ListenToPickups() {
    // The flag keeps the handler from being added twice when both OnEnable and Start get here.
    if (_hearsPickups || !IsShipDefense()) return;
    EventManager::OnItemCollected.Add(this, &DefenseSystem::OnItemCollected);
    _hearsPickups = true;
}

void DefenseSystem::OnItemCollected(ItemCollectRequest& request) {
    if (request.ItemName != ItemName::Health || !_isInitialized || _isDestroyed || request.Amount <= 0.f) return;
    // Capped at the maximum: 90 of 100 plus a pickup of 30 gives 100, and the other 20 are lost.
    _currentHealth = std::min(_currentHealth + request.Amount, _maxHealth);
    UpdateUI();
}

void DefenseSystem::OnDisable() {
    if (_hearsPickups) EventManager::OnItemCollected.Remove(this, &DefenseSystem::OnItemCollected);
    // Cleared so that the next OnEnable can subscribe again.
    _hearsPickups = false;
    EventManager::OnGameStateChanged.Remove(this, &DefenseSystem::OnGameStateChanged);
    EventManager::OnAbilityUpgraded.Remove(this, &DefenseSystem::OnAbilityUpgraded);
    EventManager::OnPlayerLevelUp.Remove(this, &DefenseSystem::OnPlayerLevelUp);
}

bool DefenseSystem::IsShipDefense() const { return gameObject()->GetComponent<Player>() != nullptr; }

// Starts a fresh life. Maxima are replaced and recharge bonuses zeroed, so upgrades from an
// earlier life do not carry over.
void DefenseSystem::Initialize(DieAction dieAction, float maxHealth, float maxShield, bool chargeable) {
    _dieAction = std::move(dieAction);
    _reChargeable = chargeable;
    _maxHealth = _currentHealth = maxHealth;
    _maxShield = _currentShield = maxShield;
    _isInvincible = false;
    _isDestroyed = false;
    _isInitialized = true;
    _healthRechargeRate = 0.15f;
    _shieldRechargeRate = 0.15f;
    _bonusHealthRechargeRate = 0.f;
    _bonusShieldRechargeRate = 0.f;
    _gameEnded = false;
    UpdateUI();
}

void DefenseSystem::Destroyed() {
    _currentHealth = 0.f;
    // Set before the action runs: Enemy::DestroyEnemy deals damage back to this defense, and the
    // flag makes that call return instead of ending here again.
    _isDestroyed = true;
    if (_dieAction) {
        DieAction action = _dieAction;  // the action may initialise this defense again
        action();
    }
}

void DefenseSystem::TakeDamage(WeaponSystem::AbilitySO* ability) {
    if (!_isInitialized) {
        eng::Log::Warning("DefenseSystem is not initialized!");
        return;
    }
    if (_isDestroyed || !ability) return;
    float d = ability->Damage();
    float r = eng::Random::Range(0.f, 100.f);
    // A chance of 25 is met by rolls from 75 up. CriticalDamage is a percentage added on top: 40
    // damage with 50 becomes 60.
    if (r >= 100.f - ability->CriticalChance()) {
        d += d * ability->CriticalDamage() / 100.f;
        EventManager::OnCriticalHitEvent(transform().Position());
    }
    float s = std::min(_currentShield, d);
    _currentShield -= s;
    float rest = d - s;
    float healthBefore = _currentHealth;
    _currentHealth -= std::max(rest, 0.f);
    // Counts only what was really taken away. A hit of 50 on shield 30 and health 15 adds 30 + 15
    // = 45; the 5 beyond death are left out.
    ability->TotalDamageSummary += s + std::min(healthBefore, rest);
    // The die action may run Initialize, so the display is updated afterwards and shows whichever
    // values hold by then.
    if (_currentHealth <= 0.f) Destroyed();
    UpdateUI();
}

void DefenseSystem::TakeDamage(float damage) {
    // Only OnPlayerLevelUp sets this flag, and only on the ship; the ability overload does not
    // consult it.
    if (_isInvincible) return;
    if (!_isInitialized) {
        eng::Log::Warning("DefenseSystem is not initialized!");
        return;
    }
    if (_isDestroyed) return;
    // The shield from before the hit is needed after it has been lowered: shield 20 and damage 50
    // leave shield 0 and take 50 - 20 = 30 from health.
    _tempShieldAmount = _currentShield;
    if (_currentShield > 0.f) {
        _currentShield = std::max(_currentShield - damage, 0.f);
        _currentHealth -= std::max(damage - _tempShieldAmount, 0.f);
    } else {
        _currentHealth -= damage;
    }
    if (_currentHealth <= 0.f) Destroyed();
    UpdateUI();
}

void DefenseSystem::RestoreHealthAndShield() {
    _currentHealth = _maxHealth;
    _currentShield = _maxShield;
    UpdateUI();
}

void DefenseSystem::SetMaxHealth(float health) {
    // Adds to the maximum rather than replacing it, and leaves the current health: 100 of 100 plus
    // 20 reads "100 / 120".
    _maxHealth += health;
    UpdateUI();
}

void DefenseSystem::SetMaxShield(float shield) {
    _maxShield += shield;
    UpdateUI();
}

// Bonuses add up over calls and come on top of the base rate in Update.
void DefenseSystem::SetHealthRechargeRate(float rechargeRate) { _bonusHealthRechargeRate += rechargeRate; }

void DefenseSystem::SetShieldRechargeRate(float rechargeRate) { _bonusShieldRechargeRate += rechargeRate; }

void DefenseSystem::Die() {
    // Unlike Destroyed, this leaves the current health as it stands. The action is copied for the
    // same reason as there.
    _isDestroyed = true;
    if (_dieAction) {
        DieAction action = _dieAction;
        action();
    }
}

void DefenseSystem::Update() {
    if (_gameEnded || _isDestroyed || !_reChargeable) return;
    const float dt = eng::Time::DeltaTime();
    // Rates are points per second: 0.15 with a bonus of 0.35 restores 1 point in 2 seconds, never
    // past the maximum.
    if (_currentHealth < _maxHealth)
        _currentHealth = std::min(_currentHealth + dt * (_healthRechargeRate + _bonusHealthRechargeRate), _maxHealth);
    if (_currentShield < _maxShield)
        _currentShield = std::min(_currentShield + dt * (_shieldRechargeRate + _bonusShieldRechargeRate), _maxShield);
    UpdateUI(false);
}

void DefenseSystem::OnAbilityUpgraded(UpgradedAbility& upgraded) {
    if (!IsShipDefense()) return;
    switch (upgraded.AbilityName) {
        case AbilityName::Health:
            // Only the maximum grows; the current value catches up through recharging or pickups.
            _maxHealth += upgraded.AbilityBonus;
            UpdateUI();
            break;
        case AbilityName::HealthRechargeRate: _bonusHealthRechargeRate += upgraded.AbilityBonus; break;
        case AbilityName::Shield:
            _maxShield += upgraded.AbilityBonus;
            UpdateUI();
            break;
        case AbilityName::ShieldRechargeRate: _bonusShieldRechargeRate += upgraded.AbilityBonus; break;
        default: break;
    }
}

void DefenseSystem::OnPlayerLevelUp() {
    // A level gained while the window is open does not extend it.
    if (!IsShipDefense() || _isInvincible) return;
    _isInvincible = true;
    Invoke("ResetInvincible", _invincibleTime, [this] { _isInvincible = false; });
}

void DefenseSystem::OnGameStateChanged(GameStateData& data) {
    _shieldRechargeRate = 0.15f;
    _healthRechargeRate = 0.15f;
    // A run's bonus rates start at 0 with StartMessage (this reset and Initialize). Owned
    // upgrades announce their recharge bonuses during the Start broadcast itself, possibly
    // before this defense hears it, so Start leaves the bonuses alone: they hold for the
    // whole run whichever listener hears Start first.
    if (data.GameState != GameState::Start) {
        _bonusShieldRechargeRate = 0.f;
        _bonusHealthRechargeRate = 0.f;
    }
    // Any state but Start stops the recharging in Update; Start or Initialize allows it again.
    _gameEnded = data.GameState != GameState::Start;
}

// Health 5.2 of 112.5 reads "05 / 112.5".
std::string DefenseSystem::HealthText() const { return WholeText(_currentHealth, 2) + " / " + FloatText(_maxHealth); }

std::string DefenseSystem::ShieldText() const { return WholeText(_currentShield, 2) + " / " + FloatText(_maxShield); }

// The test avoids dividing by 0 for a combatant without health or, below, without a shield.
float DefenseSystem::HealthBarValue() const { return _maxHealth == 0.f ? 0.f : _currentHealth / _maxHealth; }

float DefenseSystem::ShieldBarValue() const { return _maxShield == 0.f ? 0.f : _currentShield / _maxShield; }

void DefenseSystem::UpdateUI() { UpdateUI(true); }

// A text reads the current value rounded and the maximum: while neither changes since it
// was last sent, recharging frames leave it alone rather than format it again.
void DefenseSystem::UpdateUI(bool always) {
    // The bar is sent on each call, because its fraction moves while the rounded label stands
    // still: 50.1 and 50.2 both read 50.
    if (Display.healthSlider) Display.healthSlider(HealthBarValue());
    if (Display.healthText) {
        // A fresh Shown has sent false and the comparison needs it true on both sides, so the
        // first update sends the text even when the numbers match.
        const Shown now{std::round(double(_currentHealth)), _maxHealth, true};
        if (always || !(now == _shownHealth)) {
            Display.healthText(HealthText());
            _shownHealth = now;
        }
    }
    if (Display.shieldSlider) Display.shieldSlider(ShieldBarValue());
    if (Display.shieldText) {
        const Shown now{std::round(double(_currentShield)), _maxShield, true};
        if (always || !(now == _shownShield)) {
            Display.shieldText(ShieldText());
            _shownShield = now;
        }
    }
}

}  // namespace Korvane::Defense
