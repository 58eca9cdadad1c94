/*
 * On Awake, adds a click listener to the button that plays the chosen sound.
 */
#include "game/core/ui/ButtonEffect.h"

#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "game/core/audio/AudioManager.h"

namespace Korvane {

void ButtonEffect::Awake() {
    auto* button = GetComponent<eng::Button>();
    if (!button) {
        eng::Log::Error("Button is null");
        return;
    }
    // Copied by value, so the listener does not need this component; changes after Awake have no
    // effect.
    const Korvane::AudioName sound = AudioName;
    button->OnClick().AddListener([sound] {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound);
    });
}

}  // namespace Korvane
