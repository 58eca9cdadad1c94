#pragma once
// Plays a click sound when the button on its own object is pressed.
#include "engine/core/Component.h"
#include "game/core/data/AudioName.h"

namespace Korvane {

class ButtonEffect : public eng::Component {
public:
    ButtonEffect() = default;
    explicit ButtonEffect(Korvane::AudioName audioName) : AudioName(audioName) {}

    Korvane::AudioName AudioName = Korvane::AudioName::SFX_Button;

protected:
    void Awake() override;
};

}  // namespace Korvane
