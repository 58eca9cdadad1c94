#pragma once
// One card of the level-up screen: the ability's name, icon, the level it offers, its
// bonus text and a background by that level's quality. A tap upgrades the ability; the
// screen spends the skill point when it hears the upgrade.
//
// A filled card is locked until the screen unlocks it for the next draw, so that one
// draw fills each card once.
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Button;
class Label;
class UiImage;
}  // namespace eng

namespace Korvane {
namespace WeaponSystem {
class AbilitySO;
}

namespace UI {

struct Quality;

class AbilitySlotController : public eng::Component {
public:
    // Scene data.
    eng::Label* _textAbilityName = nullptr;
    eng::Label* _textAbilityBonus = nullptr;
    eng::Label* _textAbilityLevel = nullptr;
    eng::UiImage* _imageAbility = nullptr;
    eng::UiImage* _imageBackground = nullptr;
    eng::Button* _abilityButton = nullptr;

    // Fills the card (nothing while it is locked) and locks it.
    void SetAbility(WeaponSystem::AbilitySO* ability, const Quality* quality);
    void Unlock() { _isLock = false; }
    bool IsLock() const { return _isLock; }
    WeaponSystem::AbilitySO* Ability() const { return _ability; }

    // The rich-text lines of what the next level brings.
    static std::string CreateDescriptionText(const WeaponSystem::AbilitySO& ability);

private:
    bool _isLock = false;
    WeaponSystem::AbilitySO* _ability = nullptr;
};

}  // namespace UI
}  // namespace Korvane
