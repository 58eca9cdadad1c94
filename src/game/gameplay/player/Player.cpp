/*
 * Holds the ship's part in the run: where it stands, whether it can be hurt and whether it is
 * seen. OnGameStateChanged drives this, using Glide to move the ship and ShowDestroyed and
 * ShowIntact to swap the model for the explosion. _isInRun lets damage through from Start on,
 * while _isGameStarted turns on the position clamp only once the glide into play ends. Damage goes
 * to the defence system; Die, handed to it as a callback, raises a lost Summary, which comes back
 * to this class as a state change.
 */
#include "game/gameplay/player/Player.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Log.h"
#include "game/core/camera/PlayerShipLocator.h"
#include "game/core/data/UpgradeData.h"
#include "game/core/events/EventManager.h"
#include "game/gameplay/defense/DefenseSystem.h"
#include "game/gameplay/exp/EXPSystem.h"

namespace Korvane {

void Player::Awake() {
    // A second player that fails the claim leaves the locator alone and its own systems unfilled.
    if (!ClaimInstance(this)) return;
    // The camera follows the ship's visual.
    PlayerShipLocator::Set([]() -> eng::Transform* {
        // Looked up on each call, so the locator keeps no pointer to a player that is gone.
        Player* ship = Player::Instance();
        if (!ship) return nullptr;
        return ship->Ship ? ship->Ship : &ship->transform();
    });
    if (!_boxCollider2D) _boxCollider2D = GetComponent<eng::BoxCollider2D>();
    if (!DefenseSystem) DefenseSystem = GetComponent<Defense::DefenseSystem>();
    if (!ExperinceSystem) ExperinceSystem = GetComponent<EXP::EXPSystem>();
}

void Player::OnDestroy() { ReleaseInstance(this); }

void Player::OnEnable() {
    EventManager::OnGameStateChanged.Add(this, &Player::OnGameStateChanged);
    EventManager::OnAbilityUpgraded.Add(this, &Player::OnAbilityUpgraded);
    EventManager::OnUnlockedUpgradeSentStat.Add(this, &Player::OnUnlockedUpgradeSentStat);
}

void Player::OnDisable() {
    EventManager::OnGameStateChanged.Remove(this, &Player::OnGameStateChanged);
    EventManager::OnAbilityUpgraded.Remove(this, &Player::OnAbilityUpgraded);
    EventManager::OnUnlockedUpgradeSentStat.Remove(this, &Player::OnUnlockedUpgradeSentStat);
    // Stops the tween from moving a ship that is switched off.
    KillGlide();
}

void Player::Update() {
    // The clamp waits for the glide to end, since it would pull a ship coming from outside the
    // bounds straight to the edge.
    if (!_isGameStarted) return;
    eng::Transform& t = transform();
    eng::Vec3 p = t.Position();
    p.x = std::max(std::min(p.x, _maxX), _minX);
    p.y = std::max(std::min(p.y, _maxY), _minY);
    t.SetPosition(p);
}

void Player::TakeDamage(float damage) {
    // Late enemy shots, or a dead boss's missiles, meet a ship that is out of the run.
    if (!_isInRun) return;
    if (DefenseSystem) DefenseSystem->TakeDamage(damage);
    EventManager::OnPlayerTakeHitEvent();
}

void Player::TakeExperince(float experince) {
    if (ExperinceSystem) ExperinceSystem->TakeEXP(experince);
}

void Player::KillGlide() {
    if (_glide) _glide->Kill(false);
    _glide.reset();
    _glideIntoPlay = false;
}

void Player::Glide(eng::Vec3 to, bool startClampWhenDone) {
    // A new state ends the glide under way, so a glide into play position that is
    // overtaken never turns the clamp on.
    KillGlide();
    // A checked reference, because the tween's callback may run after the player is gone.
    eng::Ref<Player> self(this);
    _glide = eng::Tweens::Move(transform(), to, 1.f);
    _glide->SetEase(eng::Ease::InOutSine)->SetUpdate(true);
    // Set after KillGlide, which clears it; StartMessage reads it to tell the two glides apart.
    _glideIntoPlay = startClampWhenDone;
    if (startClampWhenDone)
        _glide->OnComplete([self] {
            if (!self) return;
            self->_glideIntoPlay = false;
            self->_isGameStarted = true;
        });
}

void Player::OnGameStateChanged(GameStateData& data) {
    switch (data.GameState) {
        case GameState::Start:
            _isInRun = true;
            Glide(_playPosition, true);
            break;
        case GameState::StartMessage:
            ShowIntact();
            _isInRun = false;
            // A restart right after Start ends the glide into play position; a glide back
            // to the menu position goes on to its end.
            if (_glideIntoPlay) KillGlide();
            // Each run starts at the base range; the bonuses of the last run are dropped.
            _collectItemRange = 1.5f;
            if (DefenseSystem) {
                eng::Ref<Player> self(this);
                DefenseSystem->Initialize([self] { if (self) self->Die(); }, _maxHealth, _maxShield, true);
            }
            break;
        default:
            // Done before Glide, so the explosion appears where the ship was lost and not on the
            // way to the menu position.
            if (data.GameState == GameState::Summary && data.SummaryType == SummaryType::Lose) ShowDestroyed();
            if (data.GameState == GameState::MainMenu) ShowIntact();
            _isInRun = false;
            _isGameStarted = false;
            Glide(_mainMenuPosition, false);
            break;
    }
}

// Only the children are switched off: the player object stays active, or OnDisable would drop its
// event listeners and it could not hear the state that shows it again.
void Player::ShowDestroyed() {
    // The model, the booster flames and every other visible part hang under the ship.
    for (eng::GameObject* part : gameObject()->Children()) part->SetActive(false);
    _isShown = false;
    if (!_destroyVFX) return;
    _destroyVFX->transform().SetPosition(transform().Position());
    _destroyVFX->SetActive(false);  // played from its start when shown
    _destroyVFX->SetActive(true);
    Invoke("HideExplosion", kExplosionSeconds, [this] {
        if (_destroyVFX) _destroyVFX->SetActive(false);
    });
}

void Player::ShowIntact() {
    // A pending hide from an earlier loss must not cut short the next explosion.
    CancelInvoke("HideExplosion");
    if (_destroyVFX) _destroyVFX->SetActive(false);
    if (_isShown) return;
    for (eng::GameObject* part : gameObject()->Children()) part->SetActive(true);
    _isShown = true;
}

void Player::OnAbilityUpgraded(UpgradedAbility& upgraded) {
    if (upgraded.AbilityName == AbilityName::CollectItemRange) _collectItemRange += upgraded.AbilityBonus;
}

void Player::OnUnlockedUpgradeSentStat(UpgradeData& upgrade) { ApplyUnlockedUpgrade(upgrade.AbilityName, upgrade.Stat); }

void Player::ApplyUnlockedUpgrade(Korvane::AbilityName abilityName, float stat) {
    if (!DefenseSystem) return;
    switch (abilityName) {
        case AbilityName::Health: DefenseSystem->SetMaxHealth(stat); break;
        case AbilityName::HealthRechargeRate: DefenseSystem->SetHealthRechargeRate(stat); break;
        case AbilityName::Shield: DefenseSystem->SetMaxShield(stat); break;
        case AbilityName::ShieldRechargeRate: DefenseSystem->SetShieldRechargeRate(stat); break;
        default: break;
    }
    // Runs after the new maximum is set, so the refill can count on it; abilities not listed above
    // also refill.
    DefenseSystem->RestoreHealthAndShield();
}

void Player::Die() {
    eng::Log::Info("Player died!");
    GameStateData data;
    data.GameState = GameState::Summary;
    data.SummaryType = SummaryType::Lose;
    EventManager::OnGameStateChangedEvent(data);
}

}  // namespace Korvane
