/*
 * Gives the projectile kinds their flight, which Ability::Update drives through BaseUpdate.
 * Plasma, rocket and laser fly straight along their up axis; the homing missile claims an enemy at
 * launch and follows it; the black hole drifts, drags nearby enemies inward and hurts what it
 * touches. The last two read the enemy list from their AbilitySO and reset their own state in
 * Initialize, because a pooled object still holds that of its previous flight.
 */
#include "game/gameplay/weapons/AbilityKinds.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/gameplay/enemies/Enemy.h"
#include "game/gameplay/enemies/EnemyList.h"
#include "game/gameplay/weapons/AbilitySO.h"

namespace Korvane::WeaponSystem {

void AbilityPlasma::BaseUpdate() { MoveUp(); }

void AbilityRocket::BaseUpdate() {
    // Without data the rocket holds still, and Ability::Update releases it straight after this
    // call.
    if (AbilityData) MoveUp();
}

void AbilityLaser::BaseUpdate() {
    if (AbilityData) MoveUp();
}

// ---- homing missile ----------------------------------------------------------------------

eng::Transform* AbilityAstroMissile::Target() const {
    eng::GameObject* t = _target.Get();
    return t ? &t->transform() : nullptr;
}

void AbilityAstroMissile::Initialize() {
    _target.Reset();
    _targetEnemy.Reset();
    AbilitySO* data = AbilityData.Get();
    EnemyGroup::EnemyList* list = data ? data->EnemyList : nullptr;
    if (list && list->Count() > 0) {
        if (eng::Transform* t = list->GetClosestEnemy(transform().Position())) {
            auto* enemy = t->gameObject()->GetComponent<EnemyGroup::Enemy>();
            // If the closest enemy is already marked, no other is sought and the missile is
            // released unused.
            if (enemy && !enemy->IsTargeted) {
                _target = t->gameObject();
                _targetEnemy = enemy;
                enemy->SetTargeted(true);
                return;
            }
        }
    }
    ReleaseAbility();
}

void AbilityAstroMissile::BaseUpdate() {
    eng::GameObject* target = _target.Get();
    if (!target || !_targetEnemy || !target->ActiveInHierarchy()) {
        ReleaseAbility();
        return;
    }
    AbilitySO* data = AbilityData.Get();
    float step = (data ? data->MoveSpeed() : 0.f) * eng::Time::DeltaTime();
    eng::Transform& base = Base();
    eng::Vec3 to = target->transform().Position();
    // MoveTowards stops at the target, so a long frame cannot overshoot it.
    base.SetPosition(eng::Vec3::MoveTowards(base.Position(), to, step));
    eng::Vec3 d = to - base.Position();
    float a = std::atan2(d.y, d.x) * eng::kRad2Deg;
    // atan2 measures from the right-hand axis while zero rotation points up: a target straight
    // above gives 90 - 90 = 0, one to the right 0 - 90 = -90.
    base.SetLocalRotation(a - 90.f);
}

// ---- black hole ------------------------------------------------------------------------

void AbilityBlackHole::Initialize() {
    _playTime = 0.f;
    for (auto& ps : _particleSystem)
        if (ps) ps->Play();
}

void AbilityBlackHole::BaseUpdate() {
    MoveUp();
    const float dt = eng::Time::DeltaTime();
    AbilitySO* data = AbilityData.Get();
    if (data && data->EnemyList) {
        eng::Vec3 centre = Base().Position();
        for (const auto& entry : data->EnemyList->Enemies()) {
            eng::GameObject* obj = entry.Get();
            if (!obj) continue;
            if (auto* enemy = obj->GetComponent<EnemyGroup::Enemy>()) {
                EnemyGroup::EnemyName kind = enemy->EnemyName();
                if (kind == EnemyGroup::EnemyName::ShipBoss || kind == EnemyGroup::EnemyName::ShipCruiser02) break;
            }
            eng::Vec3 p = obj->transform().Position();
            if (eng::Vec3::Distance(p, centre) <= _distanceToGather)
                obj->transform().SetPosition(eng::Vec3::MoveTowards(p, centre, _gatherSpeed * dt));
        }
    }
    _playTime += dt;
    eng::ParticleSystem* first = _particleSystem.empty() ? nullptr : _particleSystem.front().Get();
    // The first particle system decides the end when there is one; _lifetime counts when the list
    // is empty or its first handle is.
    if (first ? first->Time() >= first->main.startLifetime.min : _playTime >= _lifetime) ReleaseAbility();
}

// Replaces the base handler: it deals damage without releasing, so the hole survives contact and
// can hurt several enemies.
void AbilityBlackHole::OnTriggerEnter2D(eng::Collider2D* other) {
    if (Destroyed() || !other) return;
    if (auto* enemy = other->gameObject()->GetComponent<EnemyGroup::Enemy>()) enemy->TakeDamage(AbilityData.Get());
}

}  // namespace Korvane::WeaponSystem
