/*
 * Offers random abilities that can still gain a level and tells when none is left to raise; both
 * queries read the table through a pointer that may be unset.
 */
#include "game/gameplay/weapons/AbilityManager.h"

#include "game/gameplay/weapons/AbilitySO.h"
#include "game/gameplay/weapons/AbilitySODatabase.h"
#include "game/gameplay/weapons/ListExtensions.h"

namespace Korvane::WeaponSystem {

void AbilityManager::Awake() { ClaimInstance(this); }

void AbilityManager::OnDestroy() { ReleaseInstance(this); }

std::vector<AbilitySO*> AbilityManager::GetThreeAbility() const {
    std::vector<AbilitySO*> list;
    if (AbilitySODatabase)
        for (AbilitySO* a : AbilitySODatabase->AbilitiesSO)
            if (a && a->AbilityLevel < AbilitySO::kMaxLevel) list.push_back(a);
    // Shuffled before the cut, so that the three kept are not simply the first in the table; with
    // two candidates the list stays at two.
    ListExtensions::Shuffle(list);
    if (list.size() > 3) list.resize(3);
    return list;
}

bool AbilityManager::IsAllAbilityMaxLevel() const {
    if (!AbilitySODatabase) return true;
    for (AbilitySO* a : AbilitySODatabase->AbilitiesSO)
        if (a && a->AbilityLevel != AbilitySO::kMaxLevel) return false;
    return true;
}

}  // namespace Korvane::WeaponSystem
