// The local advertising service's card: a full-screen panel above every screen and
// pop-up, with what it is, a countdown and then a close button.
#include "engine/core/GameObject.h"
#include "engine/ui/UiBuilder.h"
#include "game/services/ads/AdCard.h"

namespace Korvane {
namespace {

using eng::Rt;
using eng::Vec2;

// Above the pop-up boxes (100): an ad covers everything.
constexpr int kCardSortOrder = 120;
constexpr Vec2 kBoxSize{940.f, 1240.f};

}  // namespace

LocalAds* BuildAdCard(eng::GameObject* parent) {
    eng::GameObject* canvas = eng::MakeCanvas(LocalAds::kCardName, kCardSortOrder, parent);
    auto* ads = canvas->AddComponent<LocalAds>();
    eng::GameObject* root = eng::MakePanelRoot(canvas, LocalAds::kCardName);

    eng::GameObject* box = eng::MakeBox(root, "Box", kBoxSize)->gameObject();
    eng::Label* badge = eng::MakeLabel(box, "Badge", "AD", eng::UiTheme::kSmallSize, true, eng::UiTheme::kGold);
    Rt(badge)->Place({0.f, 1.f}, {90.f, -60.f}, {120.f, 60.f}, {0.5f, 0.5f});
    eng::Label* title = eng::MakeLabel(box, "Title", "Advertisement", eng::UiTheme::kTitleSize, true);
    Rt(title)->Place({0.5f, 1.f}, {0.f, -170.f}, {kBoxSize.x - 120.f, 110.f}, {0.5f, 0.5f});
    eng::Label* body = eng::MakeLabel(box, "Message",
                                      "This card stands where an advertisement would play.\n"
                                      "Nothing is loaded from the network and nothing is tracked.",
                                      eng::UiTheme::kBodySize, false, eng::UiTheme::kTextDim);
    body->SetWrap(true);
    Rt(body)->Place({0.5f, 0.5f}, {0.f, 120.f}, {kBoxSize.x - 140.f, 420.f}, {0.5f, 0.5f});
    eng::Label* countdown = eng::MakeLabel(box, "Countdown", "", eng::UiTheme::kHeadingSize, true, eng::UiTheme::kAccent);
    Rt(countdown)->Place({0.5f, 0.f}, {0.f, 330.f}, {600.f, 90.f}, {0.5f, 0.5f});
    eng::Button* close = eng::MakeButton(box, "Close", "Close", eng::ButtonStyle::Red, {380.f, 130.f});
    Rt(close)->Place({0.5f, 0.f}, {0.f, 150.f}, {380.f, 130.f}, {0.5f, 0.5f});

    ads->SetParts({root, title, countdown, close});
    return ads;
}

}  // namespace Korvane
