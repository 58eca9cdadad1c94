/*
 * Fires abilities frame by frame from the Start state until the next StartMessage or Summary. The
 * component's own Start copies the ability list from the table, so the table pointer has to be set
 * before it runs.
 */
#include "game/gameplay/weapons/WeaponSystem.h"

#include <algorithm>

#include "game/core/events/EventManager.h"
#include "game/gameplay/weapons/AbilitySO.h"
#include "game/gameplay/weapons/AbilitySODatabase.h"

namespace Korvane::WeaponSystem {

void WeaponSystem::OnEnable() { EventManager::OnGameStateChanged.Add(this, &WeaponSystem::OnGameStateChanged); }

void WeaponSystem::OnDisable() { EventManager::OnGameStateChanged.Remove(this, &WeaponSystem::OnGameStateChanged); }

void WeaponSystem::Start() {
    _isInitialized = false;
    if (_abilitySODatabase) Abilities = _abilitySODatabase->AbilitiesSO;
}

void WeaponSystem::Update() {
    if (!_isInitialized) return;
    // An index stays usable if a listener of the ability-used event adds an ability during the
    // loop, where an iterator might not.
    for (size_t i = 0; i < Abilities.size(); ++i)
        if (AbilitySO* a = Abilities[i]) a->UseAbility();
}

void WeaponSystem::OnGameStateChanged(GameStateData& data) {
    switch (data.GameState) {
        case GameState::Start:
            _isInitialized = true;
            // AbilitySO sets its level back to 0 at StartMessage, so this one step brings the
            // start ability to level 1.
            if (_abilitySODatabase)
                if (AbilitySO* start = _abilitySODatabase->GetAbility(_startAbility)) start->UpgradeAbility();
            break;
        case GameState::StartMessage:
        case GameState::Summary: _isInitialized = false; break;
        default: break;
    }
}

void WeaponSystem::AddAbility(AbilitySO* ability) { Abilities.push_back(ability); }

void WeaponSystem::RemoveAbility(AbilitySO* ability) {
    Abilities.erase(std::remove(Abilities.begin(), Abilities.end(), ability), Abilities.end());
}

AbilitySO* WeaponSystem::GetAbility(Korvane::AbilityName abilityName) const {
    for (AbilitySO* a : Abilities)
        if (a && a->AbilityName == abilityName) return a;
    return nullptr;
}

}  // namespace Korvane::WeaponSystem
