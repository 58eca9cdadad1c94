#pragma once
// One reward box of the mystery-egg event: the amount of the level's first reward, its
// price in mystery eggs, and a claim button. A claim asks "Are you sure?" (or says "Not
// Enough" when the eggs fall short); the confirmation pays the eggs, grants the level's
// rewards, marks the level claimed and shows what was granted. A claimed box shows its
// overlay and its button no longer reacts.
//
// The confirmation checks the level and the eggs again when it is pressed: two boxes
// asked one after the other (or a level bought meanwhile by another box) pay once and
// never drive the eggs below zero.
#include "engine/core/Component.h"

namespace eng {
class Button;
class GameObject;
class Label;
}  // namespace eng

namespace Korvane {

struct GameEventLevel;

namespace UI {
class PanelEnergyParadise;
}  // namespace UI

class GameEventBoxController : public eng::Component {
public:
    eng::Label* _rewardAmount = nullptr;
    eng::Label* _reqireAmount = nullptr;
    eng::GameObject* _finishPanel = nullptr;
    eng::Button* _claimButton = nullptr;
    // The level shown; set by the event screen. It lives in the event table.
    const GameEventLevel* _gameEventLevel = nullptr;

    // The claim button: checks the price and asks for confirmation.
    void Claim();
    // Stores the level and refreshes the box.
    void Setup(const GameEventLevel& gameEventLevel);
    // Refreshes the box when it has a level.
    void Setup();

private:
    friend class UI::PanelEnergyParadise;

    // The confirmed claim: pays, grants, marks the level claimed, shows the rewards.
    void OnClaim();
    // From the level: the claimed overlay, the button, the reward amount and the price;
    // then the box is shown. A level without rewards throws.
    void SetupBox();
    // Whether the profile's eggs pay the level's price.
    bool CanAfford() const;
    static void ShowNotEnough();
};

}  // namespace Korvane
