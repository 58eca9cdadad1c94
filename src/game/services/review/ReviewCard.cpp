// The local review prompt's card: a rating of one to five stars or "Not now", above every
// screen, as a store's prompt would stand over the game.
#include <string>

#include "engine/core/GameObject.h"
#include "game/core/ui/UiKit.h"
#include "game/services/review/ReviewCard.h"

namespace Korvane {
namespace {

using Kit::kCentre;
using Kit::kTop;
using eng::Vec2;

// Five stars of 150 with gaps of 24 make a row 846 wide, which leaves 57 on either side of the 960
// box. Check a wider star, gap or box against this sum.
constexpr Vec2 kBoxSize{960.f, 820.f};
constexpr Vec2 kStarSize{150.f, 150.f};

}  // namespace

LocalReview* BuildReviewCard(eng::GameObject* parent) {
    const auto [review, root, box] = Kit::OverlayCard<LocalReview>(parent, LocalReview::kCardName, kBoxSize);
    Kit::Text(box, "Title", "Enjoying Korvane?", UiTheme::kTitleSize, true, UiTheme::kGold, kTop, {0.f, -110.f},
              {kBoxSize.x - 100.f, 110.f});
    Kit::Text(box, "Message", "Tap a star to rate the game.", UiTheme::kBodySize, false, UiTheme::kTextDim, kTop,
              {0.f, -230.f}, {kBoxSize.x - 120.f, 100.f});

    // NotNow stays null until its button is built further down, so the record is handed to
    // SetParts only once it is complete.
    LocalReview::Parts parts{root, {}, nullptr};
    // Stars are pushed from low to high, so index 0 is one star and index 4 is five. Their x
    // offsets come out as -348, -174, 0, 174 and 348, with the third star on the centre line.
    for (int i = 0; i < 5; ++i) {
        const std::string caption = std::to_string(i + 1) + "\u2605";
        parts.Stars.push_back(Kit::Button(box, "Star" + std::to_string(i + 1), caption, Kit::ButtonStyle::Gold, kCentre,
                                          {(float(i) - 2.f) * (kStarSize.x + 24.f), -20.f}, kStarSize));
    }
    Kit::Text(box, "Note", "Ratings stay on this machine.", UiTheme::kSmallSize, false, UiTheme::kTextDim, Kit::kBottom,
              {0.f, 250.f}, {kBoxSize.x - 120.f, 60.f});
    parts.NotNow =
        Kit::Button(box, "NotNow", "Not now", Kit::ButtonStyle::Neutral, Kit::kBottom, {0.f, 120.f}, {380.f, 120.f});

    review->SetParts(parts);
    return review;
}

}  // namespace Korvane
