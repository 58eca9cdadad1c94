#pragma once
// A formation: taken from its definition's pool and placed at (0, 10, 0), it takes one
// member enemy per spawn point from the member kind's pool, puts each on its point, and
// returns itself to its own pool 5 s later, or at once when the run ends or restarts.
// The members live on their own after that.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/state/GameStateData.h"

namespace Korvane::EnemyGroup {
class EnemySO;
}

namespace Korvane::Spawn {

class GroupController : public eng::Component {
public:
    static constexpr float kReleaseDelay = 5.f;
    using ReleaseAction = std::function<void(eng::GameObject*)>;

    EnemyGroup::EnemySO* _enemySO = nullptr;
    std::vector<eng::Transform*> _spawnPositions;

    void Initialize(ReleaseAction releaseEnemy);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameStateChanged(GameStateData& data);
    void Release();

    ReleaseAction _releaseAction;
};

}  // namespace Korvane::Spawn
