// The local review prompt's card: a rating of one to five stars or "Not now", above every
// screen, as a store's prompt would stand over the game.
#include "engine/core/GameObject.h"
#include "engine/ui/UiBuilder.h"
#include "game/services/review/ReviewCard.h"

namespace Korvane {
namespace {

using eng::Rt;
using eng::Vec2;

constexpr int kCardSortOrder = 120;
constexpr Vec2 kBoxSize{960.f, 820.f};
constexpr Vec2 kStarSize{150.f, 150.f};

}  // namespace

LocalReview* BuildReviewCard(eng::GameObject* parent) {
    eng::GameObject* canvas = eng::MakeCanvas(LocalReview::kCardName, kCardSortOrder, parent);
    auto* review = canvas->AddComponent<LocalReview>();
    eng::GameObject* root = eng::MakePanelRoot(canvas, LocalReview::kCardName);

    eng::GameObject* box = eng::MakeBox(root, "Box", kBoxSize)->gameObject();
    eng::Label* title = eng::MakeLabel(box, "Title", "Enjoying Korvane?", eng::UiTheme::kTitleSize, true, eng::UiTheme::kGold);
    Rt(title)->Place({0.5f, 1.f}, {0.f, -110.f}, {kBoxSize.x - 100.f, 110.f}, {0.5f, 0.5f});
    eng::Label* body = eng::MakeLabel(box, "Message", "Tap a star to rate the game.", eng::UiTheme::kBodySize, false,
                                      eng::UiTheme::kTextDim);
    body->SetWrap(true);
    Rt(body)->Place({0.5f, 1.f}, {0.f, -230.f}, {kBoxSize.x - 120.f, 100.f}, {0.5f, 0.5f});

    LocalReview::Parts parts{root, {}, nullptr};
    for (int i = 0; i < 5; ++i) {
        const std::string caption = std::to_string(i + 1) + "\u2605";
        eng::Button* star = eng::MakeButton(box, "Star" + std::to_string(i + 1), caption, eng::ButtonStyle::Gold, kStarSize);
        Rt(star)->Place({0.5f, 0.5f}, {(float(i) - 2.f) * (kStarSize.x + 24.f), -20.f}, kStarSize, {0.5f, 0.5f});
        parts.Stars.push_back(star);
    }
    eng::Label* note = eng::MakeLabel(box, "Note", "Ratings stay on this machine.", eng::UiTheme::kSmallSize, false,
                                      eng::UiTheme::kTextDim);
    Rt(note)->Place({0.5f, 0.f}, {0.f, 250.f}, {kBoxSize.x - 120.f, 60.f}, {0.5f, 0.5f});
    parts.NotNow = eng::MakeButton(box, "NotNow", "Not now", eng::ButtonStyle::Neutral, {380.f, 120.f});
    Rt(parts.NotNow)->Place({0.5f, 0.f}, {0.f, 120.f}, {380.f, 120.f}, {0.5f, 0.5f});

    review->SetParts(parts);
    return review;
}

}  // namespace Korvane
