/*
 * Carries a missile from launch to explosion. Update does nothing until Initialize has laid the
 * marker out in the world; after that each frame turns and moves the missile towards the marker
 * until it arrives. Explode then releases the effect, deals the damage and destroys the missile.
 * OnEnable and OnDisable keep a shared live list, through which ClearAll finds the missiles.
 */
#include "game/gameplay/enemies/EnemyMissile.h"

#include <cmath>
#include <vector>

#include "engine/core/LiveList.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/core/audio/AudioManager.h"
#include "game/gameplay/player/IDamageable.h"

namespace Korvane {

namespace {
eng::LiveList<EnemyMissile>& Shots() {
    static eng::LiveList<EnemyMissile> list;
    return list;
}
}  // namespace

const std::vector<EnemyMissile*>& EnemyMissile::Live() { return Shots().Items(); }

void EnemyMissile::ClearAll() {
    // Iterates over a copy, because OnDisable takes destroyed missiles out of the live list.
    const std::vector<EnemyMissile*> live = Shots().Items();
    for (EnemyMissile* missile : live) {
        // Before launch the marker is still the missile's child and goes with it.
        if (missile->_initialized && missile->_redArea) eng::Destroy(missile->_redArea->gameObject());
        eng::Destroy(missile->gameObject());
    }
}

void EnemyMissile::OnEnable() { Shots().Add(this, _liveSlot); }

void EnemyMissile::OnDisable() {
    Shots().Remove(this, _liveSlot, [](EnemyMissile* other) -> size_t& { return other->_liveSlot; });
}

void EnemyMissile::Initialize(eng::Transform* player) {
    if (_redArea) {
        // Detached so that the marker stays put while the missile flies; from here on it needs its
        // own Destroy.
        _redArea->gameObject()->SetParent(nullptr, true);
        _redArea->SetPosition(player ? player->Position() : transform().Position());
        _redArea->SetRotation(0.f);
        _redArea->gameObject()->SetActive(true);
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(AudioName::SFX_Ability_Rocket);
    _initialized = true;
}

eng::Vec3 EnemyMissile::Target() const { return _redArea ? _redArea->Position() : transform().Position(); }

void EnemyMissile::Update() {
    if (_exploded || !_initialized) return;
    const eng::Vec3 target = _redArea ? _redArea->Position() : transform().Position();
    eng::Vec3 here = transform().Position();
    // The angle is measured from the x axis but the nose is the up axis, hence the 90 degrees: a
    // target straight above gives 90 - 90 = 0.
    transform().SetRotation(std::atan2(target.y - here.y, target.x - here.x) * eng::kRad2Deg - 90.f);
    // Never steps past the target. At speed 10 a 0.02 s frame covers 0.2 units, so from 0.25 away
    // 0.05 remains, which is within the arrival distance.
    here = eng::Vec3::MoveTowards(here, target, _speed * eng::Time::DeltaTime());
    transform().SetPosition(here);
    if (eng::Vec3::Distance(here, target) <= kArrivalDistance) Explode();
}

void EnemyMissile::Explode() {
    // Keeps a later Update from exploding the missile a second time.
    _exploded = true;
    if (_bombVFX) {
        eng::GameObject* effect = _bombVFX->gameObject();
        // The effect has to outlive the missile, which is destroyed at the end of this method.
        effect->SetParent(nullptr, true);
        effect->SetActive(true);
        if (auto* particles = effect->GetComponent<eng::ParticleSystem>()) particles->Play();
        eng::Destroy(effect, kEffectLinger);
    }
    if (_redArea) eng::Destroy(_redArea->gameObject(), kMarkerLinger);

    const eng::Vec3 center = transform().Position();
    // The default value 5 is the full side of the box, so it reaches 2.5 units from the centre
    // along each axis.
    std::vector<eng::Collider2D*> hits =
        eng::Physics2D::OverlapBoxAll({center.x, center.y}, {_explosionRadius, _explosionRadius}, 0.f);
    for (eng::Collider2D* collider : hits) {
        // A hit earlier in this loop may have destroyed a collider that is still in the list.
        if (!collider || !collider->IsAlive()) continue;
        if (auto* damageable = collider->gameObject()->GetComponent<IDamageable>()) damageable->TakeDamage(_damage);
    }
    eng::Destroy(gameObject());
}

}  // namespace Korvane
