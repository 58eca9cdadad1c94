#include "game/gameplay/enemies/EnemyPlasma.h"

#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/core/camera/CameraManager.h"
#include "game/gameplay/enemies/Enemy.h"
#include "game/gameplay/player/IDamageable.h"

namespace Korvane {

namespace {
std::vector<EnemyPlasma*>& LiveList() {
    static std::vector<EnemyPlasma*> list;
    return list;
}
}  // namespace

const std::vector<EnemyPlasma*>& EnemyPlasma::Live() { return LiveList(); }

void EnemyPlasma::ClearAll() {
    const std::vector<EnemyPlasma*> live = LiveList();
    for (EnemyPlasma* shot : live) eng::Destroy(shot->gameObject());
}

void EnemyPlasma::OnEnable() {
    _liveSlot = LiveList().size();
    LiveList().push_back(this);
}

void EnemyPlasma::OnDisable() {
    auto& list = LiveList();
    if (_liveSlot < list.size() && list[_liveSlot] == this) {
        list[_liveSlot] = list.back();
        list[_liveSlot]->_liveSlot = _liveSlot;
        list.pop_back();
    }
    _liveSlot = size_t(-1);
}

void EnemyPlasma::Awake() {
    if (CameraManager* cameras = CameraManager::Instance()) _camera = cameras->Camera;
}

void EnemyPlasma::Update() {
    transform().Translate(transform().Up() * (_speed * eng::Time::DeltaTime()));
    if (!_camera || !_camera->IsAlive()) return;
    using Bounds = EnemyGroup::Enemy;
    const eng::Vec3 p = _camera->WorldToScreenPoint(transform().Position());
    if (p.x < -Bounds::kScreenMarginX || p.x > _camera->pixelWidth + Bounds::kScreenMarginX ||
        p.y < Bounds::kScreenBottom || p.y > _camera->pixelHeight + Bounds::kScreenMarginTop)
        eng::Destroy(gameObject());
}

void EnemyPlasma::OnTriggerEnter2D(eng::Collider2D* other) {
    if (!other || !IsAlive()) return;
    auto* damageable = other->gameObject()->GetComponent<IDamageable>();
    if (!damageable) return;
    damageable->TakeDamage(_damage);
    eng::Destroy(gameObject());
}

}  // namespace Korvane
