#include "game/core/ui/UiKit.h"
#include "game/screens/settings/PanelSetting.h"

// The settings screen: the two volume sliders, the player's name with its button, the
// store listing and the close button, on one frame over a dimmed screen.

namespace Korvane::Screens {

using eng::GameObject;

void LayoutSetting(Kit::ScreenHost& host) {
    const auto screen = Kit::Screen<UI::PanelSetting>(host, "PanelSetting", PanelName::Setting, true);
    UI::PanelSetting* setting = screen.Panel;
    GameObject* root = screen.Root;
    Kit::Frame(root, "Frame", Kit::kCentre, {0.f, -20.f}, {900.f, 1300.f});
    Kit::Text(root, "Title", "SETTINGS", 96, true, UiTheme::kTitleBlue, Kit::kCentre, {0.f, 520.f}, {640.f, 130.f});
    Kit::CloseButton(root, [setting] { setting->Close(); }, Kit::kCentre, {370.f, 540.f});

    auto caption = [root](const char* name, const char* text, float y) {
        Kit::Text(root, name, text, 52, true, UiTheme::kText, Kit::kCentre, {0.f, y}, {700.f, 70.f}, eng::HAlign::Left);
    };
    caption("SfxCaption", "Sound Effects", 380.f);
    eng::Slider* sfx = Kit::Slider(root, "SfxSlider", Kit::kCentre, {0.f, 300.f}, {700.f, 60.f});
    caption("MusicCaption", "Music", 180.f);
    eng::Slider* music = Kit::Slider(root, "MusicSlider", Kit::kCentre, {0.f, 100.f}, {700.f, 60.f});
    caption("NameCaption", "Player Name", -20.f);
    eng::InputField* name = Kit::InputField(root, "NameField", "Your name", Kit::kCentre, {0.f, -110.f}, {700.f, 110.f});
    name->SetCharacterLimit(32);  // room to type a name that is too long and be told so

    setting->SetControls(sfx, music, name);
    sfx->OnValueChanged().AddListener([setting](float) { setting->OnSFXVolumeChanged(); });
    music->OnValueChanged().AddListener([setting](float) { setting->OnMusicVolumeChanged(); });
    Kit::Button(root, "NameButton", "Change Name", Kit::ButtonStyle::Green, Kit::kCentre, {0.f, -250.f}, {520.f, 130.f})
        ->OnClick()
        .AddListener([setting, name] { setting->OnButtonPlayerNameChanged(name->Text()); });
    Kit::Button(root, "StoreButton", "Store Page", Kit::ButtonStyle::Primary, Kit::kCentre, {0.f, -460.f},
                {520.f, 130.f})
        ->OnClick()
        .AddListener([setting] { setting->OpenStore(); });
}

}  // namespace Korvane::Screens
