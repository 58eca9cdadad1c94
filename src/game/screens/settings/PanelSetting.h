#pragma once
// The settings screen: the sound-effects and music volumes (stored under "SFX_Volume" and
// "Music_Volume", 0 to 1, applied at once through OnAudioVolumeChanged), the player's
// name (5 to 13 characters, no "#" and no control characters; changed in the profile at
// once and then at the backend, which reports in its own box) and the store listing.
#include <string>

#include "engine/core/Object.h"
#include "game/core/ui/Panel.h"

namespace eng {
class InputField;
class Slider;
}  // namespace eng

namespace Korvane::UI {

class PanelSetting : public Panel {
public:
    static constexpr const char* kSfxVolumeKey = "SFX_Volume";
    static constexpr const char* kMusicVolumeKey = "Music_Volume";
    static constexpr float kDefaultVolume = 0.5f;
    // Accepted name lengths, in characters.
    static constexpr size_t kMinNameLength = 5;
    static constexpr size_t kMaxNameLength = 13;

    // The scene's controls.
    void SetControls(eng::Slider* sfxVolume, eng::Slider* musicVolume, eng::InputField* playerName);
    eng::Slider* SfxSlider() const { return _sliderSFXVolume.Get(); }
    eng::Slider* MusicSlider() const { return _sliderMusicVolume.Get(); }
    eng::InputField* NameField() const { return _textPlayerName.Get(); }

    // The store listing (a setting of the application).
    std::string StoreListingUrl = "https://korvane.example/store";

    // Bound to the controls.
    void OnSFXVolumeChanged();
    void OnMusicVolumeChanged();
    void OnButtonPlayerNameChanged(const std::string& value);
    void OpenStore();

    // The name up to its first "#" (the backend's discriminator), or the whole name.
    static std::string ShownName(const std::string& name);

protected:
    void OnEnable() override;
    void WillOpen() override;

private:
    void VolumeChanged(eng::Slider* slider, const char* key, bool music);

    eng::Ref<eng::Slider> _sliderSFXVolume;
    eng::Ref<eng::Slider> _sliderMusicVolume;
    eng::Ref<eng::InputField> _textPlayerName;
};

}  // namespace Korvane::UI
