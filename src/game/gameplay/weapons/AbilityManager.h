#pragma once
// Draws the abilities the level-up screen offers.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

namespace Korvane::WeaponSystem {

class AbilitySO;
class AbilitySODatabase;

class AbilityManager : public eng::Component, public eng::Singleton<AbilityManager> {
public:
    Korvane::WeaponSystem::AbilitySODatabase* AbilitySODatabase = nullptr;

    // Up to three abilities below the top level, in random order.
    std::vector<AbilitySO*> GetThreeAbility() const;
    // Every ability of the table is at the top level (also true for an empty table).
    bool IsAllAbilityMaxLevel() const;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Korvane::WeaponSystem
