/*
 * Builds the notice around RemoteConfigManager, which is the panel itself and also takes the
 * clicks of both buttons. Screen creates it hidden and adds it to the host's panel list, if there
 * is a manager; the listeners then hold the plain panel pointer.
 */
#include "game/core/ui/UiKit.h"
#include "game/services/online/RemoteConfigManager.h"

// The update notice: a frame over a dimmed screen with the message, the store button and
// a close control.

namespace Korvane::Screens {

using eng::GameObject;

void LayoutUpdateNotice(Kit::ScreenHost& host) {
    const auto screen = Kit::Screen<RemoteConfigManager>(host, "RemoteConfigManager", PanelName::RemoteConfig, true);
    RemoteConfigManager* notice = screen.Panel;
    GameObject* root = screen.Root;
    Kit::Frame(root, "Frame", Kit::kCentre, {0.f, 0.f}, {880.f, 760.f});
    Kit::Text(root, "Title", "UPDATE AVAILABLE", 72, true, UiTheme::kTitleBlue, Kit::kCentre, {0.f, 250.f},
              {760.f, 110.f});
    Kit::Text(root, "Message", "A new version of the game is out. Get it from the store.", 46, false, UiTheme::kText,
              Kit::kCentre, {0.f, 80.f}, {740.f, 200.f});
    // The two buttons are 330 wide and centred 190 to either side, which leaves 50 between them.
    Kit::Button(root, "CloseButton", "Later", Kit::ButtonStyle::Red, Kit::kCentre, {-190.f, -200.f}, {330.f, 130.f})
        ->OnClick()
        .AddListener([notice] { notice->Close(); });
    Kit::Button(root, "UpdateButton", "Update", Kit::ButtonStyle::Green, Kit::kCentre, {190.f, -200.f}, {330.f, 130.f})
        ->OnClick()
        .AddListener([notice] { notice->OpenStore(); });
}

}  // namespace Korvane::Screens
