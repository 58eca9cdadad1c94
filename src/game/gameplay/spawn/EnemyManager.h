#pragma once
// The spawner. It reads the run clock as a minute and a second and, on a tick of a
// little over 0.2 s of game time, walks the spawn list: every unlocked row whose minute
// and second windows hold the clock is locked and spawns (a repeating row unlocks again
// after its cooldown). It runs from Start until the next state broadcast and stands
// still while the cruiser or the boss lives.
#include "engine/core/Component.h"
#include "game/core/data/SpecialEnemyAction.h"
#include "game/core/state/GameStateData.h"

namespace Korvane::EnemyGroup {
class EnemyDatabase;
}

namespace Korvane::Spawn {

class SpawnList;
class GroupMember;

class EnemyManager : public eng::Component {
public:
    static constexpr float kTick = 0.2f;

    SpawnList* _spawnList = nullptr;
    EnemyGroup::EnemyDatabase* _enemyDatabase = nullptr;

    bool IsSpawning() const { return _groupSpawned; }
    bool IsHeld() const { return _isSpecialEnemyActionRecorded; }
    float TimerMinute() const { return _timerMinute; }
    float TimerSecond() const { return _timerSecond; }

    // The clock mapping (the handler of GameManager::OnCurrentTimeChanged).
    void UpdateTimer(float currentTime);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnGameStateChanged(GameStateData& data);
    void OnSpecialEnemyActionRecorded(SpecialEnemyAction action);
    void Create(const GroupMember& member);

    float _controlTimer = 0.f;
    bool _groupSpawned = false;
    float _timerMinute = 0.f;
    float _timerSecond = 0.f;
    bool _isSpecialEnemyActionRecorded = false;
};

}  // namespace Korvane::Spawn
