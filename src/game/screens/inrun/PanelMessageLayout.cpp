/*
 * Builds the two captions of the start message, inactive and transparent, and points the second at
 * the in-run timer. The in-run display has to be laid out first, because its panel is looked up by
 * name here.
 */
#include "game/core/ui/UiKit.h"
#include "game/screens/inrun/PanelGamePlay.h"
#include "game/screens/inrun/PanelMessage.h"

// The start message: "SURVIVE!", then the run's time, which flies to the timer.

namespace Korvane::Screens {

using eng::Color;
using eng::GameObject;

void LayoutMessage(Kit::ScreenHost& host) {
    // The time flies to the in-run display's timer, built before this screen.
    auto* display = dynamic_cast<UI::PanelGamePlay*>(Kit::FindScreen(host, PanelName::GamePlay));
    eng::Label* timer = display ? display->_textTimer : nullptr;
    const auto screen = Kit::Screen<PanelMessage>(host, "PanelMessage", PanelName::Message, false);
    auto* message = screen.Panel;
    GameObject* root = screen.Root;
    message->_ease = eng::Ease::OutBack;
    // Null is allowed: the caption then shrinks in place instead of flying.
    message->_targetTimerRect = timer ? Kit::Rt(timer) : nullptr;

    eng::Label* survive = Kit::Text(root, "Survive", "SURVIVE!", 170, true, UiTheme::kGoldText, Kit::kCentre,
                                    {0.f, 120.f}, {1040.f, 240.f});
    survive->SetShadow(true, Color::FromRGB(0x5A2A00, 0.9f), {0.f, 8.f});
    // PanelMessage looks for the group on the label's own object and plays nothing without it.
    Kit::FadeGroupOn(survive->gameObject(), 0.f);
    survive->gameObject()->SetActive(false);
    message->_textSurvive = survive;

    // This place holds only until the first ResetUI, which moves the caption to (0, 0).
    eng::Label* time =
        Kit::Text(root, "Time", "10:00", 200, true, Color::White(), Kit::kCentre, {0.f, 120.f}, {900.f, 260.f});
    time->SetShadow(true, Color::FromRGB(0x0A2A6A, 0.9f), {0.f, 8.f});
    Kit::FadeGroupOn(time->gameObject(), 0.f);
    time->gameObject()->SetActive(false);
    message->_textTime = time;
}

}  // namespace Korvane::Screens
