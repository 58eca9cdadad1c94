#pragma once
// The ship of the run. It keeps the ship inside the play box during a run, glides it
// between its menu and play positions when the game state changes, holds the pickup
// collect range, turns owned permanent upgrades into health and shield at the start of a
// run, and ends the run with a loss when the ship is destroyed: the ship's explosion plays
// where it was lost and the ship stays hidden until the next run or the main menu.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Singleton.h"
#include "engine/tween/Tween.h"
#include "game/core/data/AbilityName.h"
#include "game/core/data/UpgradedAbility.h"
#include "game/core/state/GameStateData.h"
#include "game/gameplay/player/IDamageable.h"
#include "game/gameplay/player/IExperienceReceivable.h"

namespace eng {
class BoxCollider2D;
}

namespace Korvane {

class PlayerData;
class UpgradeData;
namespace Defense {
class DefenseSystem;
}
namespace EXP {
class EXPSystem;
}
namespace MovementSystem {
class Movement;
}

class Player : public eng::Component, public IDamageable, public IExperienceReceivable, public eng::Singleton<Player> {
public:
    Korvane::PlayerData* PlayerData = nullptr;
    float _maxHealth = 100.f;
    float _maxShield = 50.f;
    float _minX = -2.f, _maxX = 2.f;
    float _minY = -5.f, _maxY = 5.f;
    eng::Transform* Ship = nullptr;
    eng::BoxCollider2D* _boxCollider2D = nullptr;
    Defense::DefenseSystem* DefenseSystem = nullptr;
    EXP::EXPSystem* ExperinceSystem = nullptr;
    Korvane::MovementSystem::Movement* MovementSystem = nullptr;
    eng::Vec3 _mainMenuPosition;
    eng::Vec3 _playPosition;
    // The explosion of a lost ship: an object outside the ship (it stays where the ship was
    // lost), shown for kExplosionSeconds. Optional.
    eng::GameObject* _destroyVFX = nullptr;
    static constexpr float kExplosionSeconds = 1.f;

    // The ship's visible parts are shown (false after a loss until the next run or menu).
    bool IsShown() const { return _isShown; }

    void TakeDamage(float damage) override;
    void TakeExperince(float experince) override;

    float CollectItemRange() const { return _collectItemRange; }
    void SetCollectItemRange(float range) { _collectItemRange = range; }
    void SetNewCollectItemRange(float bonus) { _collectItemRange += bonus; }

    // An owned permanent upgrade announcing its stat at the start of a run.
    void ApplyUnlockedUpgrade(Korvane::AbilityName abilityName, float stat);

    bool IsGameStarted() const { return _isGameStarted; }
    // A run is under way (from Start to the next state): only then does the ship take hits.
    bool IsInRun() const { return _isInRun; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnGameStateChanged(GameStateData& data);
    void OnAbilityUpgraded(UpgradedAbility& upgraded);
    void OnUnlockedUpgradeSentStat(UpgradeData& upgrade);
    void Die();
    void Glide(eng::Vec3 to, bool startClampWhenDone);
    void ShowDestroyed();
    void ShowIntact();
    void KillGlide();

    float _collectItemRange = 0.f;
    bool _isGameStarted = false;
    bool _isInRun = false;
    eng::TweenPtr _glide;
    bool _glideIntoPlay = false;  // the glide under way is the one into play position
    bool _isShown = true;
};

}  // namespace Korvane
