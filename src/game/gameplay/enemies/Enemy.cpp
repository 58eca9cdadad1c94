/*
 * Runs one pooled enemy from its appearance to its return to the pool. Initialize resets it and
 * arms its defense; weapon hits go to that defense, whose die action is DestroyEnemy, which shows
 * the destruction effect and returns the object after kDieDelay. Leaving the screen or the end of
 * a run returns it without that effect. Initialize, Update and DestroyEnemy each call a Base step
 * for the particular enemy. Delayed calls and coroutines belong to one appearance and are dropped
 * in OnDisable, so state they would have cleared has to be reset by Initialize.
 */
#include "game/gameplay/enemies/Enemy.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/LiveList.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/core/events/EventManager.h"
#include "game/gameplay/GameplayServices.h"
#include "game/gameplay/defense/DefenseSystem.h"
#include "game/gameplay/enemies/EnemyList.h"
#include "game/gameplay/enemies/EnemyMissile.h"
#include "game/gameplay/enemies/EnemySO.h"
#include "game/gameplay/player/IDamageable.h"
#include "game/gameplay/player/Player.h"

namespace Korvane::EnemyGroup {

namespace {
// A local static is built on first use, so the list exists whichever code asks for it first.
eng::LiveList<Enemy>& ActiveList() {
    static eng::LiveList<Enemy> list;
    return list;
}

// "ShipCruiser02 destroyed": spelled on the stack, so that a kill allocates nothing for it.
void LogEnemyLine(std::string_view name, std::string_view what) {
    char line[96];
    const auto spelled = fmt::format_to_n(line, sizeof line, "{} {}", name, what);
    // format_to_n reports the length of the whole text, even past the limit: 120 characters must
    // be cut to the 96 really written.
    eng::Log::Info({line, std::min(spelled.size, sizeof line)});
}
}  // namespace

const std::vector<Enemy*>& Enemy::Active() { return ActiveList().Items(); }

void Enemy::Initialize() {
    // These lookups are made on the first appearance and kept for later ones.
    if (!_isInitialized) {
        if (Player* player = Player::Instance()) _playerTransform = &player->transform();
        _camera = GameCamera();
        _defanseSystem = GetComponent<Defense::DefenseSystem>();
        _audioSource = GetComponent<eng::AudioSource>();
    }
    // Undoes what DestroyEnemy switched off, and hides the effect it switched on.
    if (_spriteRenderer) _spriteRenderer->SetEnabled(true);
    if (_boosters) _boosters->SetActive(true);
    if (_boxCollider) _boxCollider->SetEnabled(true);
    if (_destroyVFX) _destroyVFX->SetActive(false);
    if (_canvasTransform) _canvasTransform->gameObject()->SetActive(true);
    if (_defanseSystem && _enemySO) {
        // The defense sits on this very object, so its action never outlives the enemy;
        // capturing the pointer alone keeps the action free of heap memory.
        _defanseSystem->Initialize([this] { DestroyEnemy(); }, _enemySO->Health, _enemySO->Shield, false);
    }
    if (_rigidBody) {
        // Drops the motion left over from the previous appearance.
        _rigidBody->linearVelocity = {};
        _rigidBody->angularVelocity = 0.f;
    }
    IsDestroyed = false;
    IsTargeted = false;
    _holdsSpecialHalt = false;
    if (_enemyList) _enemyList->AddEnemy(&transform());
    _isAttack = false;
    _currentWayPointIndex = 0;
    _currentSpeed = _enemySO ? _enemySO->MoveSpeed : 0.f;
    // OnDisable can stop PlasmaRoutine before it clears this flag. Left set, it would keep
    // PlasmaAttackPattern from ever firing again.
    _isUsingPlasmaAttack = false;
    transform().SetRotation(0.f);
    ApplyVolume();

    // Comes after the resets, so that nothing it sets is overwritten.
    BaseStart();
    // Activation comes late, so an inactive enemy joins the active list and the events with its
    // state ready.
    gameObject()->SetActive(true);
    _isInitialized = true;
}

EnemyGroup::EnemyName Enemy::EnemyName() const {
    return _enemySO ? _enemySO->EnemyName : EnemyGroup::EnemyName::Asteroid;
}

void Enemy::OnEnable() {
    ActiveList().Add(this, _activeSlot);
    EventManager::OnGameStateChanged.Add(this, &Enemy::OnGameStateChanged);
    EventManager::OnAudioVolumeChanged.Add(this, &Enemy::OnAudioVolumeChanged);
}

void Enemy::OnDisable() {
    // The callback gives the list access to another enemy's slot, so that its index can be
    // corrected if the removal moves it.
    ActiveList().Remove(this, _activeSlot, [](Enemy* other) -> size_t& { return other->_activeSlot; });
    EventManager::OnGameStateChanged.Remove(this, &Enemy::OnGameStateChanged);
    EventManager::OnAudioVolumeChanged.Remove(this, &Enemy::OnAudioVolumeChanged);
    // The appearance is over: nothing scheduled for it may act on the next one.
    CancelInvoke();
    StopAllCoroutines();
}

void Enemy::Update() {
    // A destroyed enemy only waits for DelayDie; without this test, drifting off screen would
    // return it to the pool early.
    if (IsDestroyed) return;
    if (IsOutsideScreen()) {
        // Left play alive: a cruiser or boss lets the clock and the spawner go on.
        if (_holdsSpecialHalt) RaiseSpecialDestroyed();
        ReturnToPool();
    }
    BaseUpdate();
}

bool Enemy::IsOutsideScreen() const {
    // Without a live camera the enemy counts as on screen and stays in play.
    if (!_camera || !_camera->IsAlive()) return false;
    const eng::Vec3 p = _camera->WorldToScreenPoint(transform().Position());
    // The side and top limits lie a margin beyond the camera's pixels, while kScreenBottom is
    // itself the lower limit.
    return p.x < -kScreenMarginX || p.x > _camera->pixelWidth + kScreenMarginX || p.y < kScreenBottom ||
           p.y > _camera->pixelHeight + kScreenMarginTop;
}

void Enemy::ReturnToPool() {
    if (_enemySO) _enemySO->ReleaseEnemy(gameObject());
}

void Enemy::OnCollisionEnter2D(const eng::Collision2D& collision) {
    if (!collision.gameObject) return;
    auto* damageable = collision.gameObject->GetComponent<IDamageable>();
    if (!damageable) return;
    damageable->TakeDamage(_enemySO ? _enemySO->ColliderDamage : 0.f);
    const auto name = EnemyName();
    // A cruiser or boss deals its collision damage and survives the crash; the others are
    // destroyed by it.
    if (name == EnemyGroup::EnemyName::ShipCruiser02 || name == EnemyGroup::EnemyName::ShipBoss) return;
    // The blow may have ended the run (the ship destroyed, Summary returned every enemy):
    // an enemy already back in its pool is not destroyed a second time.
    if (!IsAlive() || !gameObject()->ActiveInHierarchy()) return;
    DestroyEnemy();
}

void Enemy::TakeDamage(WeaponSystem::AbilitySO* ability) {
    // A hit may come before Initialize has stored the defense.
    if (!_defanseSystem) _defanseSystem = GetComponent<Defense::DefenseSystem>();
    if (_defanseSystem) _defanseSystem->TakeDamage(ability);
}

void Enemy::DestroyEnemy() {
    if (IsDestroyed) return;
    // Set before anything else, because the self-inflicted damage below can run the defense's die
    // action, which is this method; the second call then returns at once.
    IsDestroyed = true;
    IsTargeted = false;
    if (_audioSource) _audioSource->Play();
    BaseDestroy();
    // After a crash the defense still has health, so this brings it down as well. After a weapon
    // kill it is already destroyed and ignores the damage.
    if (_defanseSystem) _defanseSystem->TakeDamage(kSelfDestructDamage);
    // Parts are switched off one by one while the object stays active: deactivating it would run
    // OnDisable, which cancels the DelayDie call below.
    if (_boxCollider) _boxCollider->SetEnabled(false);
    if (_spriteRenderer) _spriteRenderer->SetEnabled(false);
    if (_boosters) _boosters->SetActive(false);
    if (_canvasTransform) _canvasTransform->gameObject()->SetActive(false);
    if (_destroyVFX) _destroyVFX->SetActive(true);
    // Raised before the return to the pool, while the position is still the place of death.
    EventManager::OnEnemyDestroyedEvent(EnemyName(), transform().Position());
    // Delayed calls are dropped when the enemy goes back to its pool or is destroyed.
    Invoke("DelayDie", kDieDelay, [this] { ReturnToPool(); });
}

void Enemy::SetTargeted(bool isTargeted) {
    // While the lock holds, further calls do nothing, SetTargeted(false) included. It ends with
    // the timer, with DestroyEnemy or with Initialize.
    if (IsTargeted) return;
    IsTargeted = isTargeted;
    Invoke("RecoverTargetStatus", kTargetLockTime, [this] { IsTargeted = false; });
}

void Enemy::MoveDown() {
    // Straight down in world space, whatever the enemy's rotation; MoveForward follows its own up
    // axis instead.
    if (_rigidBody) _rigidBody->linearVelocity = {0.f, -_currentSpeed};
}

void Enemy::MoveForward() {
    if (_rigidBody) _rigidBody->linearVelocity = transform().Up().xy() * _currentSpeed;
}

void Enemy::MoveBodyTo(eng::Vec2 position) {
    // With a body the move goes through physics; otherwise the transform is set directly and keeps
    // its z.
    if (_rigidBody)
        _rigidBody->MovePosition(position);
    else
        transform().SetPosition({position.x, position.y, transform().Position().z});
}

void Enemy::WayPointMovement() {
    if (_wayPoints.empty()) {
        eng::Log::Error("Way Points is null or empty. Add new waypoint on inspector");
        return;
    }
    if (_currentWayPointIndex < 0 || _currentWayPointIndex >= int(_wayPoints.size())) _currentWayPointIndex = 0;
    const eng::Vec3 target = _wayPoints[size_t(_currentWayPointIndex)];
    const eng::Vec3 here = transform().Position();
    const eng::Vec3 next = eng::Vec3::MoveTowards(here, target, _currentSpeed * eng::Time::DeltaTime());
    MoveBodyTo(next.xy());
    // Measured from the position before this step, so an arrival is noticed on the next call.
    if (eng::Vec3::Distance(here, target) <= 0.1f) {
        const int count = int(_wayPoints.size());
        _currentWayPointIndex = _randomWayPoint ? eng::Random::Range(0, count) : _currentWayPointIndex + 1;
        // Closes the round: with 3 way points, index 2 becomes 3 and then 0.
        if (_currentWayPointIndex >= count) _currentWayPointIndex = 0;
    }
}

void Enemy::PlasmaAttackPattern() {
    // Time does not add up during a volley, so the wait for the next one starts when PlasmaRoutine
    // ends.
    if (_isUsingPlasmaAttack) return;
    _nextPlasmaAttack += eng::Time::DeltaTime();
    if (_plasmaAttackFireTime <= _nextPlasmaAttack) {
        _isUsingPlasmaAttack = true;
        _nextPlasmaAttack = 0.f;
        StartCoroutine(PlasmaRoutine());
    }
}

// The routine holds firing by reference across its waits, so the variable must outlive it. It
// turns false after the last gunner's wait: 4 gunners at 0.5 seconds take 2 seconds.
eng::Routine Enemy::MissileSalvo(float spacing, bool& firing) {
    for (eng::Transform* gunner : _gunners) {
        if (_enemyMissile) {
            eng::GameObject* missile = eng::Instantiate(_enemyMissile);
            missile->transform().SetPosition(gunner->Position());
            missile->transform().SetRotation(gunner->Rotation());
            if (auto* m = missile->GetComponent<EnemyMissile>()) m->Initialize(_playerTransform);
        }
        co_await eng::WaitForSeconds{spacing};
    }
    firing = false;
}

eng::Routine Enemy::PlasmaRoutine() {
    for (int i = 0; i < _plasmaAttackCount; ++i) {
        if (_enemyPlasma && !_gunners.empty()) {
            eng::GameObject* shot = eng::Instantiate(_enemyPlasma);
            shot->transform().SetPosition(_gunners[0]->Position());
            // Aimed anew for each shot, along the line from the enemy's centre rather than from
            // the gunner.
            shot->transform().SetRotation(AimRotation(transform().Position(), PlayerPosition()));
        }
        co_await eng::WaitForSeconds{1.f};
    }
    // With 3 shots, they leave at 0, 1 and 2 seconds and the flag clears at 3 + 5 = 8.
    co_await eng::WaitForSeconds{5.f};
    _isUsingPlasmaAttack = false;
}

void Enemy::FollowPlayer() {
    const eng::Vec3 next =
        eng::Vec3::MoveTowards(transform().Position(), PlayerPosition(), _currentSpeed * eng::Time::DeltaTime());
    MoveBodyTo(next.xy());
}

void Enemy::RotateToPlayer() {
    if (!Ship) return;
    const eng::Vec3 d = PlayerPosition() - transform().Position();
    // No 90 degrees are taken off here, unlike in AimRotation: it is Ship's x axis that turns to
    // the player.
    Ship->SetRotation(std::atan2(d.y, d.x) * eng::kRad2Deg);
}

float Enemy::DistanceToPlayer() const { return eng::Vec3::Distance(transform().Position(), PlayerPosition()); }

eng::Vec3 Enemy::PlayerPosition() const {
    // Without a player the enemy's own position stands in, so the distance is 0 and FollowPlayer
    // stays put.
    return _playerTransform ? _playerTransform->Position() : transform().Position();
}

float Enemy::AimRotation(eng::Vec3 from, eng::Vec3 to) {
    // atan2 counts from the x axis, but shots point along their up axis: a target straight above
    // gives 90 - 90 = 0.
    return std::atan2(to.y - from.y, to.x - from.x) * eng::kRad2Deg - 90.f;
}

void Enemy::RaiseSpecialSpawned() {
    // Remembers that a Destroyed action is still owed, so Update can raise it if the enemy leaves
    // the screen alive.
    _holdsSpecialHalt = true;
    LogEnemyLine(ToString(EnemyName()), "appeared");
    EventManager::OnSpecialEnemyActionRecordedEvent(SpecialEnemyAction::Spawned);
}

void Enemy::RaiseSpecialDestroyed() {
    _holdsSpecialHalt = false;
    // DestroyEnemy sets IsDestroyed before BaseDestroy, so the flag tells a kill from an escape.
    LogEnemyLine(ToString(EnemyName()), IsDestroyed ? "destroyed" : "left play");
    EventManager::OnSpecialEnemyActionRecordedEvent(SpecialEnemyAction::Destroyed);
}

void Enemy::OnGameStateChanged(GameStateData& data) {
    // The run is over, or restarted from the pause menu: its enemies leave the field.
    if (data.GameState != GameState::Summary && data.GameState != GameState::StartMessage) return;
    // An enemy that is already inactive is not released a second time.
    if (!gameObject()->ActiveInHierarchy()) return;
    // The halt ends with the run (the next Start clears it in any case).
    _holdsSpecialHalt = false;
    ReturnToPool();
}

void Enemy::OnAudioVolumeChanged(AudioType audioType) {
    if (audioType == AudioType::SFX) ApplyVolume();
}

void Enemy::ApplyVolume() {
    if (!_audioSource) return;
    // Read again on each appearance, since a disabled enemy does not hear volume changes; 0.5
    // applies when none is stored.
    _sfx_Volume = eng::Prefs::GetFloat("SFX_Volume", 0.5f);
    _audioSource->SetVolume(_sfx_Volume);
}

}  // namespace Korvane::EnemyGroup
