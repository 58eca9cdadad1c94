#pragma once
// The ship's experience in a run: experience pickups fill the bar; each full bar gives one
// level and one skill point, announced with OnPlayerLevelUp.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "game/core/data/ItemCollectRequest.h"
#include "game/core/data/UpgradedAbility.h"
#include "game/core/state/GameStateData.h"

namespace Korvane::EXP {

// Where the bar and labels show; unset sinks are skipped.
struct EXPDisplay {
    std::function<void(float)> sliderEXP;
    std::function<void(const std::string&)> textLevel, textCurrentEXP;
};

class EXPSystem : public eng::Component {
public:
    float _nextLevelExperinceMultiplier = 1.8f;
    EXPDisplay Display;
    // Unspent skill points; the level-up screen reads and spends them.
    int CurrentSkillPoint = 0;

    float CurrentLevel() const { return _currentLevel; }
    void SetCurrentLevel(float level) { _currentLevel = level; }

    void TakeEXP(float exp);
    void SetExperinceMultiplier(float multiplier) { _experinceMultiplier += multiplier; }
    void UpdateUI();

    float CurrentEXP() const { return _currentEXP; }
    float NextLevelRequirementEXP() const { return _nextLevelRequirementEXP; }
    float ExperinceMultiplier() const { return _experinceMultiplier; }
    std::string LevelText() const;
    std::string CurrentEXPText() const;
    float SliderValue() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnItemCollected(ItemCollectRequest& request);
    void OnAbilityUpgraded(UpgradedAbility& upgraded);
    void OnGameStateChanged(GameStateData& data);
    void LevelUp();

    float _currentLevel = 0.f;
    float _currentEXP = 0.f;
    float _nextLevelRequirementEXP = 150.f;
    float _experinceMultiplier = 1.f;
};

}  // namespace Korvane::EXP
