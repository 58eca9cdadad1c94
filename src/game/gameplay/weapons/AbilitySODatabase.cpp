/*
 * Keeps the abilities twice, as owning pointers and as the plain list that lookups and loading go
 * through; Add fills both.
 */
#include "game/gameplay/weapons/AbilitySODatabase.h"


namespace Korvane::WeaponSystem {

// Runs before the owned abilities are destroyed, while the plain pointers are still good.
AbilitySODatabase::~AbilitySODatabase() { Unload(); }

AbilitySO* AbilitySODatabase::Add(std::unique_ptr<AbilitySO> ability) {
    AbilitySO* raw = ability.get();
    _owned.push_back(std::move(ability));
    AbilitiesSO.push_back(raw);
    return raw;
}

AbilitySO* AbilitySODatabase::GetAbility(Korvane::AbilityName abilityName) const {
    for (AbilitySO* a : AbilitiesSO)
        if (a && a->AbilityName == abilityName) return a;
    return nullptr;
}

void AbilitySODatabase::Load() {
    for (AbilitySO* a : AbilitiesSO)
        if (a) a->Load();
}

void AbilitySODatabase::Unload() {
    for (AbilitySO* a : AbilitiesSO)
        if (a) a->Unload();
}

}  // namespace Korvane::WeaponSystem
