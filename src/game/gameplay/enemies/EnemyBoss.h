#pragma once
// The boss, the second special enemy and the only way to win a run. It follows its
// way-point route and attacks in three patterns: missile salvos from its muzzle points,
// a zero-point attack behind a warning sign whenever its route takes it through the
// world origin, and the aimed plasma pattern. One second after its destruction it lets
// the run clock and the spawner go and ends the run with Summary and Win.
#include <vector>

#include "engine/routines/Routine.h"
#include "game/gameplay/enemies/Enemy.h"

namespace Korvane::EnemyGroup {

class EnemyBoss : public Enemy {
public:
    static constexpr float kWinDelay = 1.f;
    static constexpr float kZeroPointReach = 0.1f;

    float _missileFireRate = 2.f;
    float _zeroAttackFireTime = 10.f;
    std::vector<eng::Transform*> _weapons;
    eng::Transform* _warningSign = nullptr;

    void BaseStart() override;
    void BaseUpdate() override;

    bool IsUsingMissile() const { return _isUsingMissile; }
    bool IsUsingZeroAttack() const { return _isUsingZeroAttack; }
    float DistanceToZero() const { return _distanceToZero; }
    float NextMissileAttack() const { return _nextMissileAttack; }

protected:
    void BaseDestroy() override;

private:
    void MissilePattern();
    void ZeroPointPattern();
    eng::Routine ZeroPointAttack();

    float _distanceToZero = 1000.f;
    float _nextMissileAttack = 0.f;
    bool _isUsingMissile = false;
    bool _isUsingZeroAttack = false;
};

}  // namespace Korvane::EnemyGroup
