#pragma once
// The table of every ability, loaded from data/abilities.json. It owns its abilities and
// loads them (they listen on the bus) while the table itself is loaded.
#include <memory>
#include <vector>

#include "game/gameplay/weapons/AbilitySO.h"

namespace Korvane::WeaponSystem {

class AbilitySODatabase {
public:
    std::vector<AbilitySO*> AbilitiesSO;

    AbilitySODatabase() = default;
    ~AbilitySODatabase();
    AbilitySODatabase(const AbilitySODatabase&) = delete;
    AbilitySODatabase& operator=(const AbilitySODatabase&) = delete;

    // Adds an ability the table owns (in table order).
    AbilitySO* Add(std::unique_ptr<AbilitySO> ability);
    AbilitySO* GetAbility(Korvane::AbilityName abilityName) const;

    // Every ability starts or stops listening.
    void Load();
    void Unload();


private:
    std::vector<std::unique_ptr<AbilitySO>> _owned;
};

}  // namespace Korvane::WeaponSystem
