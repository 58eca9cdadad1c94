#pragma once
// The base of every hostile object of a run. An enemy lives in its definition's pool:
// taken, it is initialised from the definition (health, shield, speed), registered for
// the player's weapons and placed; each frame it returns to its pool once it has left
// the screen bounds and otherwise runs its kind's step; a body contact hurts the ship
// (and destroys every kind but the cruiser and the boss); hits go through its
// DefenseSystem; destroyed, it shows its effect, announces OnEnemyDestroyed and returns
// to its pool 2 s later. At Summary every active enemy returns to its pool.
//
// Every appearance ends with exactly one return to the pool. Delayed calls and routines
// belong to the appearance: returning to the pool drops them.
//
// The kinds fill in BaseStart (at every initialisation) and BaseUpdate (each frame while
// alive); the cruiser and the boss also BaseDestroy.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider2D.h"
#include "engine/routines/Routine.h"
#include "game/core/data/AudioType.h"
#include "game/core/data/EnemyName.h"
#include "game/core/data/SpecialEnemyAction.h"
#include "game/core/state/GameStateData.h"

namespace eng {
class AudioSource;
class BoxCollider2D;
class Camera;
class Rigidbody2D;
}  // namespace eng

namespace Korvane::WeaponSystem {
class AbilitySO;
}
namespace Korvane::Defense {
class DefenseSystem;
}

namespace Korvane::EnemyGroup {

class EnemySO;
class EnemyList;

class Enemy : public eng::Component, public eng::IContactListener {
public:
    // Screen bounds in logical pixels: outside them an enemy leaves play.
    static constexpr float kScreenMarginX = 50.f;
    static constexpr float kScreenBottom = 30.f;
    static constexpr float kScreenMarginTop = 2000.f;
    static constexpr float kDieDelay = 2.f;
    static constexpr float kTargetLockTime = 0.5f;
    static constexpr float kSelfDestructDamage = 1000.f;

    // The visible model, a child: turned by the asteroid's spin and the fighter's aim.
    eng::Transform* Ship = nullptr;
    bool IsDestroyed = false;
    bool IsTargeted = false;

    // Editor-set parts of the template.
    EnemySO* _enemySO = nullptr;
    EnemyList* _enemyList = nullptr;
    std::vector<eng::Transform*> _gunners;
    eng::Template _enemyMissile;
    eng::Template _enemyPlasma;
    float _plasmaAttackFireTime = 10.f;
    int _plasmaAttackCount = 3;
    bool _randomWayPoint = false;
    std::vector<eng::Vec3> _wayPoints;
    eng::Rigidbody2D* _rigidBody = nullptr;
    eng::BoxCollider2D* _boxCollider = nullptr;
    eng::Transform* _canvasTransform = nullptr;
    eng::Component* _spriteRenderer = nullptr;
    eng::GameObject* _destroyVFX = nullptr;
    eng::GameObject* _boosters = nullptr;

    // Called by the pool's get step at every take.
    void Initialize();
    // The definition's name.
    virtual EnemyGroup::EnemyName EnemyName() const;
    // A hit by a player projectile: handed to the DefenseSystem.
    virtual void TakeDamage(WeaponSystem::AbilitySO* ability);
    // A homing missile's lock: held for 0.5 s, not extended while held.
    void SetTargeted(bool isTargeted);
    virtual void MoveDown();

    virtual void BaseStart() = 0;
    virtual void BaseUpdate() = 0;

    float CurrentSpeed() const { return _currentSpeed; }
    int CurrentWayPointIndex() const { return _currentWayPointIndex; }
    bool IsUsingPlasmaAttack() const { return _isUsingPlasmaAttack; }
    float NextPlasmaAttack() const { return _nextPlasmaAttack; }
    bool IsAttack() const { return _isAttack; }
    bool IsInitialized() const { return _isInitialized; }
    float SfxVolume() const { return _sfx_Volume; }
    Defense::DefenseSystem* Defense() const { return _defanseSystem; }

    void OnCollisionEnter2D(const eng::Collision2D& collision) override;

    // The enemies on active objects now, alive or destroyed (for tools and checks).
    static const std::vector<Enemy*>& Active();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    virtual void BaseDestroy() {}
    virtual void DestroyEnemy();

    void WayPointMovement();
    void PlasmaAttackPattern();
    void FollowPlayer();
    void RotateToPlayer();
    void MoveForward();
    float DistanceToPlayer() const;
    // Moves the body kinematically (or the object, without a body).
    void MoveBodyTo(eng::Vec2 position);
    // z rotation that turns an up axis from `from` towards `to`.
    static float AimRotation(eng::Vec3 from, eng::Vec3 to);
    eng::Vec3 PlayerPosition() const;

    // The cruiser and the boss halt the run clock and the spawner while they live: these
    // raise OnSpecialEnemyActionRecorded and remember whether this appearance holds the
    // halt, so that one that leaves play alive releases it.
    void RaiseSpecialSpawned();
    void RaiseSpecialDestroyed();
    // The cruiser's and the boss's salvo: a missile from each muzzle point in turn, aimed
    // at the ship, `spacing` seconds of game time apart; `firing` is cleared after the last
    // one's wait.
    eng::Routine MissileSalvo(float spacing, bool& firing);

    float _currentSpeed = 0.f;
    eng::Transform* _playerTransform = nullptr;
    bool _isAttack = false;

private:
    bool IsOutsideScreen() const;
    void ReturnToPool();
    void OnGameStateChanged(GameStateData& data);
    void OnAudioVolumeChanged(AudioType audioType);
    void ApplyVolume();
    eng::Routine PlasmaRoutine();

    eng::AudioSource* _audioSource = nullptr;
    int _currentWayPointIndex = 0;
    float _nextPlasmaAttack = 0.f;
    bool _isUsingPlasmaAttack = false;
    Defense::DefenseSystem* _defanseSystem = nullptr;
    eng::Camera* _camera = nullptr;
    bool _isInitialized = false;
    float _sfx_Volume = 0.5f;
    bool _holdsSpecialHalt = false;
    size_t _activeSlot = size_t(-1);
};

}  // namespace Korvane::EnemyGroup
