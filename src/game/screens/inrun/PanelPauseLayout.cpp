/*
 * Builds the pause menu: a frame, a title and a column of buttons made from one table, each
 * calling a method of the pause panel when clicked.
 */
#include "game/core/ui/UiKit.h"
#include "game/screens/inrun/PanelPause.h"

// The pause menu: resume, restart, give up and settings.

namespace Korvane::Screens {

using eng::GameObject;

void LayoutPause(Kit::ScreenHost& host) {
    const auto screen = Kit::Screen<UI::PanelPause>(host, "PanelPause", PanelName::Pause, true);
    auto* pause = screen.Panel;
    GameObject* root = screen.Root;
    Kit::Frame(root, "Frame", Kit::kCentre, {0.f, 0.f}, {820.f, 1040.f});
    Kit::Text(root, "Title", "PAUSED", 96, true, UiTheme::kTitleBlue, Kit::kCentre, {0.f, 390.f}, {700.f, 130.f});
    // One row per button. To add a button, add a row with a PanelPause method that takes no
    // arguments.
    struct Choice {
        const char* name;
        const char* caption;
        Kit::ButtonStyle style;
        void (UI::PanelPause::*action)();
    };
    const Choice choices[] = {
        {"ResumeButton", "Resume", Kit::ButtonStyle::Green, &UI::PanelPause::ButtonClosePausePanel},
        {"RestartButton", "Restart", Kit::ButtonStyle::Primary, &UI::PanelPause::ButtonRestartGame},
        {"GiveUpButton", "Give Up", Kit::ButtonStyle::Red, &UI::PanelPause::ButtonGiveUp},
        {"SettingButton", "Settings", Kit::ButtonStyle::Neutral, &UI::PanelPause::ButtonSetting},
    };
    // Buttons are 150 high and 185 apart, leaving gaps of 35: centres at 200, 15, -170 and -355.
    // The last one ends at -430, inside the frame's bottom edge at -520.
    float y = 200.f;
    for (const Choice& c : choices) {
        // Copied because the table is gone by the time a click comes.
        auto action = c.action;
        Kit::Button(root, c.name, c.caption, c.style, Kit::kCentre, {0.f, y}, {620.f, 150.f}, 60)
            ->OnClick()
            .AddListener([pause, action] { (pause->*action)(); });
        y -= 185.f;
    }
}

}  // namespace Korvane::Screens
