#pragma once
// The registry of the run's enemies that the player's weapons fire at: every enemy object
// taken from a pool since the last Start, in order of first registration (it keeps those
// that went back to their pools). A designer asset shared by the enemies and the
// abilities; it listens on the bus while loaded and starts a new list at every Start.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/state/GameStateData.h"

namespace Korvane::EnemyGroup {

class EnemyList : public eng::Object {
public:
    EnemyList() = default;
    ~EnemyList() override;

    // The registered enemies (entries of destroyed objects read as null).
    const std::vector<eng::Ref<eng::GameObject>>& Enemies() const { return _enemies; }
    size_t Count() const { return _enemies.size(); }

    void AddEnemy(eng::Transform* enemy);
    void RemoveEnemy(eng::Transform* enemy);
    // The nearest live, untargeted enemy standing at least 2 units above `position`; of
    // equal distances the earlier registered one. Null when none qualifies.
    eng::Transform* GetClosestEnemy(eng::Vec3 position) const;

    void Load();
    void Unload();

private:
    void OnGameStateChanged(GameStateData& data);

    std::vector<eng::Ref<eng::GameObject>> _enemies;
    bool _loaded = false;
};

}  // namespace Korvane::EnemyGroup
