// The local advertising service's card: a full-screen panel above every screen and
// pop-up, with what it is, a countdown and then a close button.
#include "engine/core/GameObject.h"
#include "game/core/ui/UiKit.h"
#include "game/services/ads/AdCard.h"

namespace Korvane {
namespace {

using Kit::kCentre;
using Kit::kTop;
using eng::Vec2;

// The title and message take their widths from this box: 940 - 120 = 820 and 940 - 140 = 800.
// Changing the box width changes both.
constexpr Vec2 kBoxSize{940.f, 1240.f};

}  // namespace

LocalAds* BuildAdCard(eng::GameObject* parent) {
    // `root` is what gets shown and hidden as a whole, while `box` is the parent of the texts and
    // the button.
    const auto [ads, root, box] = Kit::OverlayCard<LocalAds>(parent, LocalAds::kCardName, kBoxSize);
    Kit::Text(box, "Badge", "AD", UiTheme::kSmallSize, true, UiTheme::kGold, Kit::kTopLeft, {90.f, -60.f}, {120.f, 60.f});
    eng::Label* title = Kit::Text(box, "Title", "Advertisement", UiTheme::kTitleSize, true, UiTheme::kText, kTop,
                                  {0.f, -170.f}, {kBoxSize.x - 120.f, 110.f});
    eng::Label* body = Kit::Text(box, "Message",
                                 "This card stands where an advertisement would play.\n"
                                 "Nothing is loaded from the network and nothing is tracked.",
                                 UiTheme::kBodySize, false, UiTheme::kTextDim, kCentre, {0.f, 120.f},
                                 {kBoxSize.x - 140.f, 420.f});
    body->SetWrap(true);
    // The text starts empty because LocalAds::Countdown writes the remaining seconds into it.
    eng::Label* countdown = Kit::Text(box, "Countdown", "", UiTheme::kHeadingSize, true, UiTheme::kAccent, Kit::kBottom,
                                      {0.f, 330.f}, {600.f, 90.f});
    eng::Button* close =
        Kit::Button(box, "Close", "Close", Kit::ButtonStyle::Red, Kit::kBottom, {0.f, 150.f}, {380.f, 130.f});

    // This comes last because SetParts needs the finished parts: it attaches the close handler to
    // the button and deactivates the root.
    ads->SetParts({root, title, countdown, close});
    return ads;
}

}  // namespace Korvane
