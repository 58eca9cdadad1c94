/*
 * Turns the run clock into spawns: events set the minute, the second and two gates, and Update
 * polls the spawn list against them. Start resets the clock fields and unlocks the rows before
 * polling begins; other states close the gate. The row locks live in the SpawnList, while the
 * routines that reopen repeating rows run on this component.
 */
#include "game/gameplay/spawn/EnemyManager.h"

#include <cmath>

#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "game/core/events/EventManager.h"
#include "game/core/state/GameManager.h"
#include "game/gameplay/enemies/EnemyDatabase.h"
#include "game/gameplay/enemies/EnemyMissile.h"
#include "game/gameplay/enemies/EnemyPlasma.h"
#include "game/gameplay/spawn/SpawnList.h"

namespace Korvane::Spawn {

void EnemyManager::Awake() {
    _groupSpawned = false;
    if (_enemyDatabase) _enemyDatabase->InitializeEnemies();
}

void EnemyManager::OnEnable() {
    EventManager::OnGameStateChanged.Add(this, &EnemyManager::OnGameStateChanged);
    EventManager::OnSpecialEnemyActionRecorded.Add(this, &EnemyManager::OnSpecialEnemyActionRecorded);
    GameManager::OnCurrentTimeChanged.Add(this, &EnemyManager::UpdateTimer);
}

void EnemyManager::OnDisable() {
    EventManager::OnGameStateChanged.Remove(this, &EnemyManager::OnGameStateChanged);
    EventManager::OnSpecialEnemyActionRecorded.Remove(this, &EnemyManager::OnSpecialEnemyActionRecorded);
    GameManager::OnCurrentTimeChanged.Remove(this, &EnemyManager::UpdateTimer);
}

void EnemyManager::UpdateTimer(float currentTime) {
    // Whole numbers go into the window tests: 125.7 s becomes minute 2, second 5.
    _timerMinute = std::floor(currentTime / 60.f);
    _timerSecond = std::floor(std::fmod(currentTime, 60.f));
}

void EnemyManager::OnGameStateChanged(GameStateData& data) {
    if (data.GameState == GameState::Start) {
        _timerMinute = 0.f;
        _timerSecond = 0.f;
        _controlTimer = 0.f;
        _groupSpawned = true;
        _isSpecialEnemyActionRecorded = false;
        if (_spawnList) _spawnList->Initialize();
        return;
    }
    // Rows still waiting on a cooldown stay locked here; Initialize unlocks them at the next
    // Start.
    _groupSpawned = false;
    // No row of the old run unlocks itself in the next one.
    StopAllCoroutines();
    if (data.GameState == GameState::StartMessage) {
        // A restart from the pause menu: the old run's shots leave the field with it.
        EnemyPlasma::ClearAll();
        EnemyMissile::ClearAll();
    }
}

void EnemyManager::OnSpecialEnemyActionRecorded(SpecialEnemyAction action) {
    _isSpecialEnemyActionRecorded = action == SpecialEnemyAction::Spawned;
}

void EnemyManager::Update() {
    if (!_groupSpawned || _isSpecialEnemyActionRecorded) return;
    _controlTimer += eng::Time::DeltaTime();
    if (!(_controlTimer > kTick)) return;
    // Time beyond kTick is dropped, so a long frame gives one pass over the list, not several.
    _controlTimer = 0.f;
    if (!_spawnList) return;
    for (Group& group : _spawnList->Groups) {
        if (!(group.StartMinute <= _timerMinute && _timerMinute < group.EndMinute)) continue;
        for (GroupMember& member : group.GroupMember) {
            if (member.IsLocked()) continue;
            if (!(member.StartSecont <= _timerSecond && _timerSecond <= member.EndSecont)) continue;
            // A row without BetweenTwoTime stays locked until the next Start, so it fires once a
            // run even if its group spans several minutes.
            member.Lock();
            Create(member);
            if (member.BetweenTwoTime) StartCoroutine(member.DelayUnlock());
        }
    }
}

void EnemyManager::Create(const GroupMember& member) {
    if (!_enemyDatabase) return;
    if (!member.CanCreateMultiple) {
        _enemyDatabase->SpawnEnemy(member.Enemie);
        return;
    }
    // Below 1 the range would be reversed: such a row makes one enemy.
    const int upper = member.HowManyToCreate < 1 ? 2 : member.HowManyToCreate;
    // The upper bound is excluded: HowManyToCreate 4 gives 1, 2 or 3 enemies, and 0 gives Range(1,
    // 2), which is 1.
    const int count = eng::Random::Range(1, upper);
    for (int i = 0; i < count; ++i) _enemyDatabase->SpawnEnemy(member.Enemie);
}

}  // namespace Korvane::Spawn
