#pragma once
// The spawn timeline of a run. Each Group is a window of whole run minutes
// [StartMinute, EndMinute) holding GroupMember rows; each row is a window of seconds
// [StartSecont, EndSecont] inside the minute that names what to spawn, whether the row
// repeats (BetweenTwoTime, every SpawnCooldown seconds) and whether it makes a random
// count (CanCreateMultiple: 1 up to but excluding HowManyToCreate, at most
// kMaxHowManyToCreate).
//
// Its data file (data/spawn.json):
//
//   { "Groups": [ { "StartMinute": 0, "EndMinute": 1, "GroupMember": [
//       { "Enemie": "Asteroid", "StartSecont": 0, "EndSecont": 59, "BetweenTwoTime": true,
//         "SpawnCooldown": 3, "CanCreateMultiple": true, "HowManyToCreate": 3 } ] } ] }
#include <memory>
#include <string_view>
#include <vector>

#include "engine/routines/Routine.h"
#include "game/core/data/EnemyName.h"

namespace Korvane {
class DataNode;
}

namespace Korvane::Spawn {

// The largest HowManyToCreate the data may hold: a row makes at most 19 enemies at once,
// all in one frame.
inline constexpr int kMaxHowManyToCreate = 20;

class GroupMember {
public:
    bool BetweenTwoTime = false;
    float StartSecont = 0.f;
    float EndSecont = 60.f;
    EnemyGroup::EnemyName Enemie = EnemyGroup::EnemyName::Asteroid;
    float SpawnCooldown = 1.f;
    bool CanCreateMultiple = false;
    int HowManyToCreate = 0;

    bool IsLocked() const { return _isLocked; }
    void Lock() { _isLocked = true; }
    void Unlock() { _isLocked = false; }
    // Waits SpawnCooldown seconds of game time (1 when it is 0 or less), then unlocks.
    eng::Routine DelayUnlock();

private:
    bool _isLocked = false;
};

class Group {
public:
    float StartMinute = 0.f;
    float EndMinute = 1.f;
    std::vector<Spawn::GroupMember> GroupMember;
};

class SpawnList {
public:
    std::vector<Group> Groups;

    // Unlocks every row of every group.
    void Initialize();

    static std::unique_ptr<SpawnList> FromData(const DataNode& root);
    static std::unique_ptr<SpawnList> LoadFile(std::string_view fileName);
};

}  // namespace Korvane::Spawn
