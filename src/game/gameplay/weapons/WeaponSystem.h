#pragma once
// Fires the ship's abilities: each frame of a run every ability of the table gets a firing
// attempt, in table order. The start ability reaches level 1 at every Start.
#include <vector>

#include "engine/core/Component.h"
#include "game/core/data/AbilityName.h"
#include "game/core/state/GameStateData.h"

namespace Korvane::WeaponSystem {

class AbilitySO;
class AbilitySODatabase;

class WeaponSystem : public eng::Component {
public:
    Korvane::AbilityName _startAbility = Korvane::AbilityName::Plasma;
    std::vector<AbilitySO*> Abilities;
    Korvane::WeaponSystem::AbilitySODatabase* _abilitySODatabase = nullptr;

    void AddAbility(AbilitySO* ability);
    void RemoveAbility(AbilitySO* ability);
    AbilitySO* GetAbility(Korvane::AbilityName abilityName) const;
    bool IsInitialized() const { return _isInitialized; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void OnGameStateChanged(GameStateData& data);
    bool _isInitialized = false;
};

}  // namespace Korvane::WeaponSystem
