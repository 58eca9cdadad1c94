#include "game/gameplay/enemies/EnemyCruiser02.h"

#include "engine/time/Time.h"
#include "game/gameplay/enemies/EnemyMissile.h"

namespace Korvane {

void EnemyCruiser02::BaseStart() {
    _nextFire = 0.f;
    _isFire = false;
    RaiseSpecialSpawned();
}

void EnemyCruiser02::BaseUpdate() {
    WayPointMovement();
    if (_isFire) return;
    _nextFire += eng::Time::DeltaTime();
    if (_nextFire >= _fireRate) {
        _isFire = true;
        _nextFire = 0.f;
        StartCoroutine(Salvo());
    }
}

eng::Routine EnemyCruiser02::Salvo() {
    for (eng::Transform* gunner : _gunners) {
        if (_enemyMissile) {
            eng::GameObject* missile = eng::Instantiate(_enemyMissile);
            missile->transform().SetPosition(gunner->Position());
            missile->transform().SetRotation(gunner->Rotation());
            if (auto* m = missile->GetComponent<EnemyMissile>()) m->Initialize(_playerTransform);
        }
        co_await eng::WaitForSeconds{1.f / _fireRate};
    }
    _isFire = false;
}

}  // namespace Korvane
