/*
 * Fills one ability card and turns a tap on it into an upgrade. SetAbility copies the ability's
 * name, icon and level to the widgets, takes the bonus lines from CreateDescriptionText and binds
 * the button to that ability. The lock makes later calls do nothing until Unlock or a tap releases
 * it.
 */
#include "game/screens/levelup/AbilitySlotController.h"

#include <fmt/format.h>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/core/ui/NumberFormat.h"
#include "game/gameplay/weapons/AbilitySO.h"
#include "game/screens/levelup/Quality.h"

namespace Korvane::UI {

namespace {

// A row's value, or 0 for a row the ability does not have.
template <class Field>
float RowValue(const WeaponSystem::AbilitySO& ability, int index, Field field) {
    if (index < 0 || index >= int(ability.AbilityStat.size())) return 0.f;
    return ability.AbilityStat[size_t(index)].*field;
}

}  // namespace

// AbilityLevel counts the levels already gained, so row level - 1 is the current one and row level
// the next. At level 2 a damaging ability compares row 1 with row 2; at level 0 there is nothing
// to compare and only row 0 is shown.
std::string AbilitySlotController::CreateDescriptionText(const WeaponSystem::AbilitySO& ability) {
    using Row = WeaponSystem::AbilityStat;
    const int level = ability.AbilityLevel;
    if (ability.IsDamagableAbility()) {
        if (level >= 1)
            return fmt::format("Damage +<#f26457>{}</color>  >  +<#93f205>{}</color>\n\n",
                               FloatText(RowValue(ability, level - 1, &Row::Damage)),
                               FloatText(RowValue(ability, level, &Row::Damage))) +
                   fmt::format("Fire Rate +<#f26457>{}</color>  >  +<#93f205>{}</color>",
                               FloatText(RowValue(ability, level - 1, &Row::FireRate)),
                               FloatText(RowValue(ability, level, &Row::FireRate)));
        return fmt::format("Damage +<#93f205>{}</color>\n\n", FloatText(RowValue(ability, 0, &Row::Damage))) +
               fmt::format("Fire Rate +<#93f205>{}</color>", FloatText(RowValue(ability, 0, &Row::FireRate)));
    }
    // Other abilities compare totals from GetTotalStat, which takes the level itself and not a row
    // index, hence level and level + 1.
    if (level >= 1)
        return fmt::format("{}<#f26457>{}</color>  >  {}<#93f205>{}</color>\n", ability.VisibleBonusName,
                           FloatText(ability.GetTotalStat(level)), ability.VisibleBonusName,
                           FloatText(ability.GetTotalStat(level + 1)));
    return fmt::format("{}<#93f205>{}</color>\n", ability.VisibleBonusName, FloatText(RowValue(ability, 0, &Row::Stat)));
}

void AbilitySlotController::SetAbility(WeaponSystem::AbilitySO* ability, const Quality* quality) {
    if (_isLock) return;
    // The lock is taken before the null check, so a call with no ability also locks the card,
    // leaving its widgets as they were.
    _isLock = true;
    _ability = ability;
    if (!ability) return;
    if (_textAbilityName) _textAbilityName->SetText(ability->VisibleName);
    // The card shows the level on offer, one above the current: 3 gives "Lv. 4", and 4 gives
    // "Max".
    if (_textAbilityLevel)
        _textAbilityLevel->SetText(ability->AbilityLevel == 4 ? std::string("Max")
                                                              : fmt::format("Lv. {}", ability->AbilityLevel + 1));
    if (_imageAbility) _imageAbility->SetSprite(ability->AbilityIcon);
    if (_imageBackground && quality) _imageBackground->SetSprite(quality->QualitySprite);
    if (_textAbilityBonus) _textAbilityBonus->SetText(CreateDescriptionText(*ability));
    if (_abilityButton) {
        // The card is reused from draw to draw; without this a tap would also upgrade the
        // abilities of earlier draws.
        _abilityButton->OnClick().RemoveAllListeners();
        _abilityButton->OnClick().AddListener([this, ability] {
            // Released before the upgrade, so that a refill set off by the upgrade finds the card
            // open.
            _isLock = false;
            if (ability) ability->UpgradeAbility();
        });
    }
}

}  // namespace Korvane::UI
