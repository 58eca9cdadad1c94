#pragma once
// Small stand-ins for the run's enemies and the ability table, for the ship's tests.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/defense/DefenseSystem.h"
#include "game/gameplay/enemies/Enemy.h"
#include "game/gameplay/enemies/EnemyList.h"
#include "game/gameplay/weapons/AbilitySO.h"

namespace Korvane::Test {

class StandInEnemy : public EnemyGroup::Enemy {
public:
    // Settable per enemy, since the black hole treats a boss differently from a fighter.
    EnemyGroup::EnemyName Kind = EnemyGroup::EnemyName::ShipFighter3;
    int Deaths = 0;
    EnemyGroup::EnemyName EnemyName() const override { return Kind; }
    void BaseStart() override {}
    void BaseUpdate() override {}
};

// An enemy with a body, a solid box and a defense, registered in `list`.
inline StandInEnemy* MakeEnemy(EnemyGroup::EnemyList& list, eng::Vec3 position, float health = 100.f,
                               float shield = 0.f, EnemyGroup::EnemyName kind = EnemyGroup::EnemyName::ShipFighter3) {
    eng::GameObject* o = eng::GameObject::Create("Enemy");
    o->transform().SetPosition(position);
    o->AddComponent<eng::Rigidbody2D>();
    o->AddComponent<eng::BoxCollider2D>(eng::Vec2{0.6f, 0.6f});
    auto* defense = o->AddComponent<Defense::DefenseSystem>();
    auto* enemy = o->AddComponent<StandInEnemy>();
    enemy->Kind = kind;
    // The death callback holds a Ref instead of a raw pointer, so it can tell when the enemy is
    // already gone.
    eng::Ref<StandInEnemy> self(enemy);
    defense->Initialize(
        [self] {
            if (!self) return;
            self->IsDestroyed = true;
            self->Deaths++;
        },
        health, shield, false);
    // The list keeps the order of these calls, and the black hole test depends on it.
    list.AddEnemy(&o->transform());
    return enemy;
}

// A weapon with one row per level of (damage, fire rate, speed).
inline std::unique_ptr<WeaponSystem::AbilitySO> MakeWeapon(AbilityName name, const std::string& prefab,
                                                           std::vector<RequirePart> mounts, float damage,
                                                           float fireRate, float speed, int levels = 5) {
    auto a = std::make_unique<WeaponSystem::AbilitySO>();
    a->AbilityName = name;
    a->VisibleName = std::string(ToString(name));
    // The rows are alike apart from their level, so an upgrade does not change damage or timing in
    // a test.
    for (int i = 1; i <= levels; ++i) a->AbilityStat.push_back({i, damage, fireRate, speed, 0.f});
    a->RequirePart = std::move(mounts);
    // The template must be registered beforehand, as the lookup result is dereferenced directly.
    if (!prefab.empty()) a->AbilityPrefab = *eng::Templates::Find(prefab);
    return a;
}

inline std::unique_ptr<WeaponSystem::AbilitySO> MakePassive(AbilityName name, std::vector<float> stats) {
    auto a = std::make_unique<WeaponSystem::AbilitySO>();
    a->AbilityName = name;
    int level = 1;
    // The stats {5, 8} would give level 1 the value 5 and level 2 the value 8.
    for (float s : stats) a->AbilityStat.push_back({level++, 0.f, 0.f, 0.f, s});
    return a;
}

}  // namespace Korvane::Test
