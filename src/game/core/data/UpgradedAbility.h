#pragma once
// The payload of OnAbilityUpgraded: which ability gained a level, and its bonus: the
// running total of its stat through the new level plus its owned-upgrade bonus.
#include "game/core/data/AbilityName.h"

namespace Korvane {

struct UpgradedAbility {
    Korvane::AbilityName AbilityName = Korvane::AbilityName::None;
    float AbilityBonus = 0.f;
};

}  // namespace Korvane
