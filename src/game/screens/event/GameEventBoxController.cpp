/*
 * Shows one event level as a box and sells its reward for the player's MysteryEgg. Setup stores
 * the level and SetupBox draws it; Claim checks the balance and asks for confirmation, and OnClaim
 * checks again before it pays, announces the rewards and marks the level claimed. The claimed flag
 * is kept by the level, not the box.
 */
#include "game/screens/event/GameEventBoxController.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/core/data/GameEventData.h"
#include "game/core/data/PlayerData.h"
#include "game/core/events/EventManager.h"
#include "game/core/state/GameManager.h"
#include "game/core/ui/PanelPopUP.h"
#include "game/services/analytics/FirebaseManager.h"

namespace Korvane {

namespace {

PlayerData* Profile() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->PlayerData : nullptr;
}

}  // namespace

// Keeps a pointer to the caller's level, not a copy, so the level must outlive its use here.
void GameEventBoxController::Setup(const GameEventLevel& gameEventLevel) {
    _gameEventLevel = &gameEventLevel;
    SetupBox();
}

void GameEventBoxController::Setup() {
    if (_gameEventLevel) SetupBox();
}

void GameEventBoxController::SetupBox() {
    const GameEventLevel& level = *_gameEventLevel;
    const bool claimed = level.Claim();
    if (_finishPanel) _finishPanel->SetActive(claimed);
    if (_claimButton) _claimButton->SetInteractable(!claimed);
    // front() on an empty list is undefined, so a level without rewards throws before it is read.
    if (level.Rewards.empty())
        throw std::runtime_error("The event level " + std::string(ToString(level.SlotID)) + " has no reward");
    if (_rewardAmount) _rewardAmount->SetText(std::to_string(level.Rewards.front().Amount));
    if (_reqireAmount) _reqireAmount->SetText(std::to_string(level.RequireAmount));
    gameObject()->SetActive(true);
}

// False without a profile or level. A balance equal to the price is enough: at RequireAmount 5, 5
// eggs pass and 4 do not.
bool GameEventBoxController::CanAfford() const {
    const PlayerData* profile = Profile();
    return profile && _gameEventLevel && profile->MysteryEgg >= _gameEventLevel->RequireAmount;
}

void GameEventBoxController::ShowNotEnough() {
    PanelPopUP::Create("Not Enough", "You don't have enough Mystery Egg", nullptr, nullptr, std::string("Close"),
                       std::string("Ok"), false);
}

void GameEventBoxController::Claim() {
    if (!_gameEventLevel) return;
    if (!CanAfford()) {
        ShowNotEnough();
        return;
    }
    // The box may be gone when the pop-up is answered; Get() then gives null and the answer is
    // dropped.
    eng::Ref<GameEventBoxController> self(this);
    PanelPopUP::Create(
        "Are you sure?", "You will claim the reward", nullptr,
        [self] {
            if (GameEventBoxController* box = self.Get()) box->OnClaim();
        },
        std::string("No"), std::string("Buy"), false);
}

void GameEventBoxController::OnClaim() {
    if (!_gameEventLevel) return;
    const GameEventLevel& level = *_gameEventLevel;
    // What held when the box asked may not hold now: another confirmation of this level,
    // or of a level bought with the same eggs, may have been answered first.
    if (level.Claim()) {
        SetupBox();
        return;
    }
    PlayerData* profile = Profile();
    if (!profile) return;
    // With 8 eggs, two levels priced 5 can both reach confirmation; once one is paid, the other
    // stops here.
    if (!CanAfford()) {
        ShowNotEnough();
        return;
    }

    profile->UsePlayerMysteryEgg(level.RequireAmount);
    EventManager::OnPlayerBuyItemEvent(level.Rewards);
    level.SetClaim(true);
    PanelPopUP::Create("Claimed", level.Rewards);
    // Follows SetClaim because SetupBox reads the flag to disable the button.
    SetupBox();
    if (!level.Rewards.empty()) {
        const ItemWithAmount& first = level.Rewards.front();
        FirebaseManager::LogEvent(FirebaseEvent::game_event_buy_product, "event_product_name",
                                  std::string(ToString(first.ItemName)) + std::to_string(first.Amount));
    }
}

}  // namespace Korvane
