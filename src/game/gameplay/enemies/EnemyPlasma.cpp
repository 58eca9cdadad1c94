/*
 * Flies along its own up axis, so whoever creates a shot aims it by rotation alone. It ends at its
 * first contact with something damageable or on leaving the screen bounds it shares with the
 * enemies. A live list of the enabled shots lets ClearAll remove them together.
 */
#include "game/gameplay/enemies/EnemyPlasma.h"

#include "engine/core/LiveList.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/gameplay/GameplayServices.h"
#include "game/gameplay/enemies/Enemy.h"
#include "game/gameplay/player/IDamageable.h"

namespace Korvane {

namespace {
eng::LiveList<EnemyPlasma>& Shots() {
    static eng::LiveList<EnemyPlasma> list;
    return list;
}
}  // namespace

const std::vector<EnemyPlasma*>& EnemyPlasma::Live() { return Shots().Items(); }

void EnemyPlasma::ClearAll() {
    // A copy, since shots leave the live list in OnDisable.
    const std::vector<EnemyPlasma*> live = Shots().Items();
    for (EnemyPlasma* shot : live) eng::Destroy(shot->gameObject());
}

void EnemyPlasma::OnEnable() { Shots().Add(this, _liveSlot); }

void EnemyPlasma::OnDisable() {
    Shots().Remove(this, _liveSlot, [](EnemyPlasma* other) -> size_t& { return other->_liveSlot; });
}

void EnemyPlasma::Awake() {
    _camera = GameCamera();
}

void EnemyPlasma::Update() {
    transform().Translate(transform().Up() * (_speed * eng::Time::DeltaTime()));
    if (!_camera || !_camera->IsAlive()) return;
    using Bounds = EnemyGroup::Enemy;
    const eng::Vec3 p = _camera->WorldToScreenPoint(transform().Position());
    // On a view of 1080 by 1920 pixels a shot stays while x is within -50 to 1130 and y within 30
    // to 3920.
    if (p.x < -Bounds::kScreenMarginX || p.x > _camera->pixelWidth + Bounds::kScreenMarginX ||
        p.y < Bounds::kScreenBottom || p.y > _camera->pixelHeight + Bounds::kScreenMarginTop)
        eng::Destroy(gameObject());
}

void EnemyPlasma::OnTriggerEnter2D(eng::Collider2D* other) {
    // The IsAlive test keeps a shot that is already destroyed from hurting a second target.
    if (!other || !IsAlive()) return;
    auto* damageable = other->gameObject()->GetComponent<IDamageable>();
    // Colliders without an IDamageable do not stop the shot.
    if (!damageable) return;
    damageable->TakeDamage(_damage);
    eng::Destroy(gameObject());
}

}  // namespace Korvane
