/*
 * Collects experience during a run and turns it into levels and skill points. Pickups arrive
 * through OnItemCollected and lead to TakeEXP, which may call LevelUp and then refreshes the
 * display. The Start state sets the run values back, so totals stay readable after a run until the
 * next one starts.
 */
#include "game/gameplay/exp/EXPSystem.h"

#include "game/core/events/EventManager.h"
#include "game/gameplay/GameplayServices.h"
#include "game/core/ui/NumberFormat.h"

namespace Korvane::EXP {

void EXPSystem::OnEnable() {
    EventManager::OnItemCollected.Add(this, &EXPSystem::OnItemCollected);
    EventManager::OnAbilityUpgraded.Add(this, &EXPSystem::OnAbilityUpgraded);
    EventManager::OnGameStateChanged.Add(this, &EXPSystem::OnGameStateChanged);
}

void EXPSystem::OnDisable() {
    EventManager::OnItemCollected.Remove(this, &EXPSystem::OnItemCollected);
    EventManager::OnAbilityUpgraded.Remove(this, &EXPSystem::OnAbilityUpgraded);
    EventManager::OnGameStateChanged.Remove(this, &EXPSystem::OnGameStateChanged);
}

void EXPSystem::TakeEXP(float exp) {
    // The multiplier is a percentage: at its starting 1, a pickup of 100 adds 101.
    _currentEXP += (1.f + _experinceMultiplier / 100.f) * exp;
    if (_currentEXP >= _nextLevelRequirementEXP) LevelUp();
    UpdateUI();
}

void EXPSystem::LevelUp() {
    // The requirement grows from 150 to 270 and then 486 with the default factor; experience above
    // the old requirement is not carried over.
    _nextLevelRequirementEXP *= _nextLevelExperinceMultiplier;
    _currentLevel += 1.f;
    _currentEXP = 0.f;
    CurrentSkillPoint += 1;
    // Raised after the point is added, so listeners read the new level and points.
    EventManager::OnPlayerLevelUpEvent();
    LogGameplayEvent(FirebaseEvent::level_up);
}

void EXPSystem::OnItemCollected(ItemCollectRequest& request) {
    if (request.ItemName == ItemName::Experince) TakeEXP(request.Amount);
}

void EXPSystem::OnAbilityUpgraded(UpgradedAbility& upgraded) {
    if (upgraded.AbilityName == AbilityName::Experince) _experinceMultiplier += upgraded.AbilityBonus;
}

void EXPSystem::OnGameStateChanged(GameStateData& data) {
    if (data.GameState != GameState::Start) return;
    CurrentSkillPoint = 0;
    _currentLevel = 1.f;
    _currentEXP = 0.f;
    _nextLevelRequirementEXP = 150.f;
    _experinceMultiplier = 1.f;
    UpdateUI();
}

std::string EXPSystem::LevelText() const { return FloatText(_currentLevel); }

std::string EXPSystem::CurrentEXPText() const { return FloatText(_currentEXP) + " / " + WholeText(_nextLevelRequirementEXP, 3); }

float EXPSystem::SliderValue() const { return _nextLevelRequirementEXP == 0.f ? 0.f : _currentEXP / _nextLevelRequirementEXP; }

void EXPSystem::UpdateUI() {
    if (Display.sliderEXP) Display.sliderEXP(SliderValue());
    if (Display.textCurrentEXP) Display.textCurrentEXP(CurrentEXPText());
    if (Display.textLevel) Display.textLevel(LevelText());
}

}  // namespace Korvane::EXP
