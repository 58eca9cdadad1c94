/*
 * Runs the boss's attacks on top of its route. Each frame it moves first; then, unless a salvo or
 * zero-point attack is running, it advances the missile timer, tests the distance to the origin
 * and steps the plasma pattern. The two flags are shared with the routines, which clear them at
 * their end and so let the patterns go on.
 */
#include "game/gameplay/enemies/EnemyBoss.h"

#include "engine/time/Time.h"
#include "game/core/events/EventManager.h"
#include "game/gameplay/enemies/EnemyMissile.h"
#include "game/gameplay/enemies/EnemySO.h"

namespace Korvane::EnemyGroup {

void EnemyBoss::BaseStart() {
    _isUsingMissile = false;
    _isUsingZeroAttack = false;
    _distanceToZero = 1000.f;
    _nextMissileAttack = 0.f;
    if (_warningSign) _warningSign->gameObject()->SetActive(false);
    RaiseSpecialSpawned();
}

void EnemyBoss::BaseUpdate() {
    WayPointMovement();
    // The missile timer also stands still during either attack, since it is advanced only below
    // this line.
    if (_isUsingZeroAttack || _isUsingMissile) return;
    MissilePattern();
    ZeroPointPattern();
    PlasmaAttackPattern();
}

void EnemyBoss::MissilePattern() {
    if (_isUsingMissile) return;
    _nextMissileAttack += eng::Time::DeltaTime();
    if (_nextMissileAttack >= _missileFireRate) {
        _isUsingMissile = true;
        _nextMissileAttack = 0.f;
        StartCoroutine(MissileSalvo(0.5f, _isUsingMissile));
    }
}

void EnemyBoss::ZeroPointPattern() {
    if (_isUsingZeroAttack) return;
    _distanceToZero = transform().Position().Length();
    // At (0.06, 0.07, 0) the distance is about 0.092, within the reach of 0.1, so the attack
    // starts.
    if (_distanceToZero <= kZeroPointReach) {
        _isUsingZeroAttack = true;
        StartCoroutine(ZeroPointAttack());
    }
}

// Counted from the start: the sign shows at 0 s, each weapon fires at 1 s, the sign goes and the
// speed returns at 3 s, and the flag clears _zeroAttackFireTime later, at 13 s by default.
eng::Routine EnemyBoss::ZeroPointAttack() {
    _currentSpeed = 0.f;
    if (_warningSign) _warningSign->gameObject()->SetActive(true);
    co_await eng::WaitForSeconds{1.f};
    for (eng::Transform* weapon : _weapons) {
        if (!_enemyPlasma) continue;
        eng::GameObject* shot = eng::Instantiate(_enemyPlasma);
        shot->transform().SetPosition(weapon->Position());
        shot->transform().SetRotation(weapon->Rotation());
    }
    co_await eng::WaitForSeconds{2.f};
    if (_warningSign) _warningSign->gameObject()->SetActive(false);
    _currentSpeed = _enemySO ? _enemySO->MoveSpeed : 0.f;
    co_await eng::WaitForSeconds{_zeroAttackFireTime};
    _isUsingZeroAttack = false;
}

void EnemyBoss::BaseDestroy() {
    // Scheduled on the boss itself: should the run end otherwise first (Summary returns
    // the boss to its pool), the call is dropped and the run keeps that one outcome.
    Invoke("DelayWin", kWinDelay, [this] {
        // Comes before the Summary event, so the halt is already released when listeners handle
        // the end of the run.
        RaiseSpecialDestroyed();
        GameStateData data;
        data.GameState = GameState::Summary;
        data.SummaryType = SummaryType::Win;
        EventManager::OnGameStateChangedEvent(data);
    });
}

}  // namespace Korvane::EnemyGroup
