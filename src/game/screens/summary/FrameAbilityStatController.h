#pragma once
// One row of the summary's ability list: the ability's icon, name and the damage it dealt
// in the run.
#include "engine/core/Component.h"

namespace eng {
class Label;
class UiImage;
}  // namespace eng

namespace Korvane {
namespace WeaponSystem {
class AbilitySO;
}

namespace UI {

class FrameAbilityStatController : public eng::Component {
public:
    eng::Label* _textAbilityName = nullptr;
    eng::Label* _textAbilityDamage = nullptr;
    eng::UiImage* _imageAbility = nullptr;

    void SetAbilityData(const WeaponSystem::AbilitySO& ability);
};

}  // namespace UI
}  // namespace Korvane
