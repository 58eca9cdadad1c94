#pragma once
// The designer assets of a run that the scene holds: the enemy registry and the ability
// table. They listen on the bus from the load stage that makes them until the scene goes.
#include <memory>

#include "engine/core/Component.h"
#include "game/gameplay/enemies/EnemyList.h"
#include "game/gameplay/weapons/AbilitySODatabase.h"

namespace Korvane {

class GameplayAssets : public eng::Component {
public:
    std::unique_ptr<EnemyGroup::EnemyList> EnemyList;
    std::unique_ptr<WeaponSystem::AbilitySODatabase> Abilities;

    // Loads both (they start listening).
    void Load();

protected:
    void OnDestroy() override;
};

}  // namespace Korvane
