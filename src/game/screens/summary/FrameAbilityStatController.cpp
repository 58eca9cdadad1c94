/*
 * Fills one row from an ability's data; each of the three widgets is optional, and an unset one is
 * skipped while the others are still filled.
 */
#include "game/screens/summary/FrameAbilityStatController.h"

#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/core/ui/NumberFormat.h"
#include "game/gameplay/weapons/AbilitySO.h"

namespace Korvane::UI {

void FrameAbilityStatController::SetAbilityData(const WeaponSystem::AbilitySO& ability) {
    if (_textAbilityName) _textAbilityName->SetText(ability.VisibleName);
    if (_textAbilityDamage) _textAbilityDamage->SetText(FloatText(ability.TotalDamageSummary));
    if (_imageAbility) _imageAbility->SetSprite(ability.AbilityIcon);
}

}  // namespace Korvane::UI
