/*
 * Carries one ability through a run: bus events reset it and add bonuses, upgrades raise its
 * level, and UseAbility is its attempt to fire. A firing passes the timer test, picks a mount,
 * leaves it in _pendingMount and takes a projectile from the pool, whose get callback places it
 * there and hands it a way back. InitializeAbility has to come before firing, since it resolves
 * the mounts and makes the pool. Level 0 means not picked yet.
 */
#include "game/gameplay/weapons/AbilitySO.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "game/core/data/UpgradeData.h"
#include "game/core/events/EventManager.h"
#include "game/gameplay/GameplayServices.h"
#include "game/gameplay/enemies/EnemyList.h"
#include "game/gameplay/player/ShipParts.h"
#include "game/gameplay/weapons/Ability.h"

namespace Korvane::WeaponSystem {

namespace {
constexpr size_t kPoolCapacity = 20;
constexpr size_t kPoolMaxWaiting = 50;
}  // namespace

// The bus was given this object's address, so the handlers have to come off before the memory
// goes.
AbilitySO::~AbilitySO() { Unload(); }

void AbilitySO::Load() {
    // The flag makes a repeated Load harmless: each handler is added once, so one event is not
    // counted twice.
    if (_loaded) return;
    _loaded = true;
    EventManager::OnGameStateChanged.Add(this, &AbilitySO::OnGameStateChanged);
    EventManager::OnUnlockedUpgradeSentStat.Add(this, &AbilitySO::OnUnlockedUpgradeSentStat);
    EventManager::OnAbilityUpgraded.Add(this, &AbilitySO::OnAbilityUpgraded);
}

void AbilitySO::Unload() {
    if (!_loaded) return;
    _loaded = false;
    EventManager::OnGameStateChanged.Remove(this, &AbilitySO::OnGameStateChanged);
    EventManager::OnUnlockedUpgradeSentStat.Remove(this, &AbilitySO::OnUnlockedUpgradeSentStat);
    EventManager::OnAbilityUpgraded.Remove(this, &AbilitySO::OnAbilityUpgraded);
}

const AbilityStat* AbilitySO::Row() const {
    // Levels count from 1 and rows from 0, so level 3 reads index 2. Level 0 gives a warning and
    // null, which the getters turn into 0.
    if (AbilityLevel < 1 || size_t(AbilityLevel) > AbilityStat.size()) {
        eng::Log::Warning("AbilityStat or AbilityLevel is null or out of range.");
        return nullptr;
    }
    return &AbilityStat[size_t(AbilityLevel - 1)];
}

float AbilitySO::Damage() const {
    const auto* row = Row();
    return row ? row->Damage + _upgradedDamage : 0.f;
}

float AbilitySO::FireRate() const {
    const auto* row = Row();
    return row ? row->FireRate : 0.f;
}

float AbilitySO::MoveSpeed() const {
    const auto* row = Row();
    return row ? row->MoveSpeed : 0.f;
}

void AbilitySO::InitializeAbility() {
    AbilityLevel = 0;
    TotalDamageSummary = 0.f;
    _upgradedDamage = 0.f;
    _upgradedStat = 0.f;
    _criticalDamage = 25.f;
    _criticalChance = 0.f;
    // A passive ability needs no timer, mounts or pool.
    if (!AbilityPrefab) return;
    _timeSinceLastFire = 0.f;
    _requirePartTransform.clear();
    ShipParts* parts = ShipParts::Instance();
    for (Korvane::RequirePart part : RequirePart) {
        eng::Transform* mount = parts ? parts->GetPart(part) : nullptr;
        // A missing mount keeps its place as a null entry, so this list stays in step with
        // RequirePart.
        _requirePartTransform.emplace_back(mount ? mount->gameObject() : nullptr);
    }
    // The pool is made once and kept by later resets; with no mount at all there is nowhere to
    // fire from.
    if (HasMount() && !_abilityPool) CreatePool();
}

std::vector<eng::Transform*> AbilitySO::RequirePartTransforms() const {
    std::vector<eng::Transform*> out;
    for (const auto& m : _requirePartTransform) out.push_back(m ? &m->transform() : nullptr);
    return out;
}

bool AbilitySO::HasMount() const {
    for (const auto& m : _requirePartTransform)
        if (m) return true;
    return false;
}

namespace {
eng::Ref<eng::GameObject> PlacedAtOrigin(eng::GameObject* obj) {
    if (obj) {
        obj->transform().SetPosition({0, 0, 0});
        obj->transform().SetRotation(0.f);
    }
    return eng::Ref<eng::GameObject>(obj);
}
}  // namespace

void AbilitySO::CreatePool() {
    _abilityPool = std::make_unique<eng::ObjectPool<eng::Ref<eng::GameObject>>>(
        [this] { return PlacedAtOrigin(eng::Instantiate(AbilityPrefab)); },
        [this](eng::Ref<eng::GameObject> ref) {
            eng::GameObject* obj = ref.Get();
            eng::GameObject* mount = _pendingMount.Get();
            if (!obj || !mount) return;
            // The pool's Get is called without arguments, so the mount comes through
            // _pendingMount. The projectile is placed before Initialize runs, which therefore sees
            // its launch position.
            obj->transform().SetPosition(mount->transform().Position());
            obj->transform().SetRotation(mount->transform().Rotation());
            Ability* ability = obj->GetComponent<Ability>();
            if (!ability) ability = obj->GetComponentInChildren<Ability>(true);
            if (!ability) return;
            // A launched projectile keeps the release it was given first: the later ones
            // are not made at all (each would allocate, with the handle it holds).
            if (ability->IsInitialized()) {
                ability->Initialize(this, nullptr);
                return;
            }
            // A shot still flying when its ability goes has no pool to go back to.
            eng::Ref<AbilitySO> self(this);
            ability->Initialize(this, [self](eng::GameObject* o) {
                if (self)
                    self->ReleaseProjectile(o);
                else if (o)
                    eng::Destroy(o);
            });
        },
        [](eng::Ref<eng::GameObject> ref) {
            if (eng::GameObject* obj = ref.Get()) obj->SetActive(false);
        },
        [](eng::Ref<eng::GameObject> ref) {
            // One returned while the pool is full is not kept.
            if (eng::GameObject* obj = ref.Get()) eng::Destroy(obj);
        },
        kPoolCapacity, kPoolMaxWaiting);
    // Projectiles made ahead wake at their first launch just as one made then would be.
    _abilityPool->SetMakeAhead([this] { return eng::Ref<eng::GameObject>(eng::InstantiateDormant(AbilityPrefab)); },
                               [](eng::Ref<eng::GameObject>& ref) {
                                   eng::GameObject* obj = ref.Get();
                                   if (!obj) return false;
                                   obj->SetActive(true);
                                   PlacedAtOrigin(obj);
                                   return true;
                               });
}

size_t AbilitySO::MostOutAtOnce() const {
    // A projectile is out from its firing until it has crossed the field at its speed
    // (at most the screen's height and its margins) and its release delay has passed;
    // a firing sends one, or one per mount entry when they fire together. One firing
    // more covers one that comes in the frame before a projectile returns.
    const float rate = FireRate(), speed = MoveSpeed();
    if (rate <= 0.f || speed <= 0.f) return 0;
    const eng::Camera* camera = GameCamera();
    // orthographicSize is half the view height, hence the doubling; the margin is in pixels and is
    // divided down to world units. Without a camera a default one's size stands in, with no
    // margin.
    const float field = camera ? 2.f * camera->orthographicSize + 2.f * Ability::kScreenMargin / camera->PixelsPerUnit()
                               : 2.f * eng::Camera{}.orthographicSize;
    const size_t perFiring = UseRequirePartSameTime ? std::max<size_t>(1, RequirePart.size()) : 1;
    const float out = rate * (field / speed + Ability::kReleaseDelay);
    // With 2 shots a second, a field of 12, a speed of 6 and, say, a delay of 0.5 s, out is 2 * (2
    // + 0.5) = 5; rounding up and adding one gives 6, or 12 when two mounts fire together.
    return (size_t(std::ceil(out)) + 1) * perFiring;
}

void AbilitySO::ReleaseProjectile(eng::GameObject* projectile) {
    if (_abilityPool && projectile) _abilityPool->Release(eng::Ref<eng::GameObject>(projectile));
}

eng::GameObject* AbilitySO::NextMount() {
    // Mount points the ship does not have are skipped.
    const size_t n = _requirePartTransform.size();
    // Tries at most one full turn, so a list of nulls ends in null instead of looping. With the
    // mounts left, none, right, the calls give left, right, left.
    for (size_t tries = 0; tries < n; ++tries) {
        if (size_t(_currentSpawnIndex) >= n) _currentSpawnIndex = 0;
        eng::GameObject* mount = _requirePartTransform[size_t(_currentSpawnIndex)].Get();
        _currentSpawnIndex += 1;
        if (size_t(_currentSpawnIndex) >= n) _currentSpawnIndex = 0;
        if (mount) return mount;
    }
    return nullptr;
}

bool AbilitySO::CanFire() {
    // The level is checked before FireRate, so an ability not yet picked does not log a warning
    // each frame.
    if (!AbilityPrefab || AbilityLevel < 1 || AbilityLevel > kMaxLevel) return false;
    _timeSinceLastFire += eng::Time::DeltaTime();
    float rate = FireRate();
    // A rate of 4 means 0.25 s between shots; with 0.1 s frames the third one passes at 0.3 s. The
    // timer restarts from zero, so the extra 0.05 s is dropped and a long frame gives one shot,
    // not several.
    if (rate > 0.f && _timeSinceLastFire >= 1.f / rate) {
        _timeSinceLastFire = 0.f;
        return true;
    }
    return false;
}

void AbilitySO::UseAbility() {
    // CanFire goes first and has a side effect: the timer runs, and a passed interval is used up,
    // even when no enemy is listed.
    if (!CanFire()) return;
    if (!_abilityPool || !EnemyList || EnemyList->Count() == 0) return;
    if (UseRequirePartSameTime) {
        // One projectile per mount entry; an entry without a mount fires nothing.
        const size_t n = _requirePartTransform.size();
        for (size_t i = 0; i < RequirePart.size(); ++i) {
            // RequirePart may be filled while the mounts are not resolved yet; without this check
            // the index below would read an empty list.
            if (n == 0) break;
            if (size_t(_currentSpawnIndex) >= n) _currentSpawnIndex = 0;
            _pendingMount = _requirePartTransform[size_t(_currentSpawnIndex)];
            _currentSpawnIndex += 1;
            if (size_t(_currentSpawnIndex) >= n) _currentSpawnIndex = 0;
            if (_pendingMount) _abilityPool->Get();
        }
    } else {
        _pendingMount = NextMount();
        if (_pendingMount) _abilityPool->Get();
    }
    _pendingMount.Reset();
    EventManager::OnAbilityUsedEvent(AbilityName);
}

float AbilitySO::GetTotalStat(int abilityLevel) const {
    if (abilityLevel < 1 || size_t(abilityLevel) > AbilityStat.size()) return 0.f;
    float total = 0.f;
    // Sums the rows up to the asked level, so it relies on rows in rising level order: stats of 5,
    // 5 and 10 give 10 at level 2 and 20 at level 3.
    for (const auto& row : AbilityStat) {
        total += row.Stat;
        if (row.Level == abilityLevel) break;
    }
    return total;
}

void AbilitySO::UpgradeAbility() {
    // The row count is the ceiling: with five rows, level 4 can still rise and level 5 returns
    // here without an event.
    if (AbilityLevel < 0 || size_t(AbilityLevel) >= AbilityStat.size()) return;
    // Raised first, because the pool size and the total stat below are read at the new level.
    AbilityLevel += 1;
    // Picked or levelled (at the run's start or while the level-up choice pauses it): its
    // pool makes what this level can have in flight, so that no frame of play makes one.
    if (_abilityPool) {
        const size_t most = MostOutAtOnce();
        _abilityPool->MakeAhead(most);
        Ability::KeepRoomForProjectiles(most);
    }
    UpgradedAbility upgraded{AbilityName, GetTotalStat(AbilityLevel) + _upgradedStat};
    EventManager::OnAbilityUpgradedEvent(upgraded);
    LogGameplayEvent(FirebaseEvent::ability_upgraded, "ability_name", ToString(AbilityName));
}

void AbilitySO::OnGameStateChanged(GameStateData& data) {
    if (data.GameState == GameState::StartMessage || data.GameState == GameState::SystemReady) InitializeAbility();
}

void AbilitySO::OnUnlockedUpgradeSentStat(UpgradeData& upgrade) { OnUnlockedUpgrade(upgrade.AbilityName, upgrade.Stat); }

void AbilitySO::OnUnlockedUpgrade(Korvane::AbilityName upgradeAbility, float stat) {
    // A Damage upgrade counts for each ability that hears it, whatever its name; another one
    // counts only for the ability it names.
    if (upgradeAbility == Korvane::AbilityName::Damage)
        _upgradedDamage += stat;
    else if (upgradeAbility == AbilityName)
        _upgradedStat += stat;
}

void AbilitySO::OnAbilityUpgraded(UpgradedAbility& upgraded) {
    if (upgraded.AbilityName == Korvane::AbilityName::CriticalChance)
        _criticalChance += upgraded.AbilityBonus;
    else if (upgraded.AbilityName == Korvane::AbilityName::CriticalDamage)
        _criticalDamage += upgraded.AbilityBonus;
}

}  // namespace Korvane::WeaponSystem
