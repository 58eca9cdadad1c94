/*
 * Carries values between the settings controls and the places that keep them: volumes go to Prefs
 * and are announced by an event, a name goes to the profile and then to the online service.
 * SetControls comes first, since a control that is not set is skipped. Values are put into the
 * controls without notifying, so they are not taken for a change by the player.
 */
#include "game/screens/settings/PanelSetting.h"

#include <algorithm>

#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "game/core/data/PlayerData.h"
#include "game/core/events/EventManager.h"
#include "game/core/state/GameManager.h"
#include "game/core/ui/PanelPopUP.h"
#include "game/services/online/OnlineManager.h"

namespace Korvane::UI {

namespace {

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx. "Zoë12" is 6
// bytes but counts as 5, which just meets the minimum.
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// "#" separates the backend's discriminator; control characters have no place in a name.
bool HasRefusedCharacter(const std::string& s) {
    // The bytes are read as unsigned because a signed char above 0x7F is negative, would pass as
    // below 0x20 and get every accented name refused.
    for (unsigned char c : s)
        if (c == '#' || c < 0x20 || c == 0x7F) return true;
    // C1 controls (U+0080 to U+009F) are written C2 80 to C2 9F.
    for (size_t i = 0; i + 1 < s.size(); ++i)
        if (static_cast<unsigned char>(s[i]) == 0xC2 && static_cast<unsigned char>(s[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(s[i + 1]) <= 0x9F)
            return true;
    return false;
}

void ErrorBox(const char* message) { PanelPopUP::Create("Error", message, nullptr, nullptr, "Close", "Ok", false); }

// std::clamp lets NaN through, so values that are not finite become the default first. 1.7 gives
// 1, -0.2 gives 0 and NaN gives 0.5.
float ClampedVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : PanelSetting::kDefaultVolume; }

PlayerData* Profile() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->PlayerData : nullptr;
}

}  // namespace

void PanelSetting::SetControls(eng::Slider* sfxVolume, eng::Slider* musicVolume, eng::InputField* playerName) {
    _sliderSFXVolume = eng::Ref<eng::Slider>(sfxVolume);
    _sliderMusicVolume = eng::Ref<eng::Slider>(musicVolume);
    _textPlayerName = eng::Ref<eng::InputField>(playerName);
}

void PanelSetting::OnEnable() {
    if (eng::Slider* s = _sliderSFXVolume.Get())
        s->SetValueWithoutNotify(ClampedVolume(eng::Prefs::GetFloat(kSfxVolumeKey, kDefaultVolume)));
    if (eng::Slider* s = _sliderMusicVolume.Get())
        s->SetValueWithoutNotify(ClampedVolume(eng::Prefs::GetFloat(kMusicVolumeKey, kDefaultVolume)));
}

void PanelSetting::WillOpen() {
    eng::InputField* field = _textPlayerName.Get();
    PlayerData* profile = Profile();
    if (field && profile) field->SetTextWithoutNotify(ShownName(profile->PlayerName));
}

// "Robin#4821" gives "Robin". Without a "#", find returns npos and substr keeps the whole name.
std::string PanelSetting::ShownName(const std::string& name) { return name.substr(0, name.find('#')); }

void PanelSetting::VolumeChanged(eng::Slider* slider, const char* key, bool music) {
    if (!slider) return;
    // Stored before the event, which tells only the kind of audio and not the value, so a listener
    // that reads the preference finds the new one.
    eng::Prefs::SetFloat(key, ClampedVolume(slider->Value()));
    EventManager::OnAudioVolumeChangedEvent(music ? AudioType::Music : AudioType::SFX);
}

void PanelSetting::OnSFXVolumeChanged() { VolumeChanged(_sliderSFXVolume.Get(), kSfxVolumeKey, false); }

void PanelSetting::OnMusicVolumeChanged() { VolumeChanged(_sliderMusicVolume.Get(), kMusicVolumeKey, true); }

void PanelSetting::OnButtonPlayerNameChanged(const std::string& value) {
    PlayerData* profile = Profile();
    if (!profile || value == profile->PlayerName) return;
    const size_t length = CodePoints(value);
    // The limits in these two messages are written out, so they must change along with the
    // constants: 14 characters are refused, 13 pass, 5 pass and 4 are refused.
    if (length > kMaxNameLength) return ErrorBox("Player name must be less than 14 characters");
    if (length < kMinNameLength) return ErrorBox("Player name must be more than 4 characters");
    if (HasRefusedCharacter(value)) return ErrorBox("Player name must not contain \"#\" or control characters");
    if (eng::InputField* field = _textPlayerName.Get()) field->SetTextWithoutNotify(value);
    profile->PlayerNameChanged(value);
    // The profile already has the new name here, so it changes even when there is no online
    // manager.
    if (OnlineManager* online = OnlineManager::Instance()) online->UpdatePlayerCloudName(value);
}

void PanelSetting::OpenStore() { eng::Application::OpenURL(StoreListingUrl); }

}  // namespace Korvane::UI
