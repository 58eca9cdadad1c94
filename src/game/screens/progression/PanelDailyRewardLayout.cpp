/*
 * Builds the calendar card and one tile per entry of the reward table. BuildTile makes the
 * widgets, adds a controller to the tile and fills in its day, reward and widget pointers.
 * LayoutDailyReward places the tiles in two centred rows and adds the controllers to the panel's
 * list, which the panel walks at SystemLoad to call Setup. Until then a tile shows neither glow
 * nor tick and its button does not answer.
 */
#include <string>

#include "game/art/Art.h"
#include "game/core/data/GameData.h"
#include "game/core/ui/UiKit.h"
#include "game/screens/progression/DailyRewardItemController.h"
#include "game/screens/progression/PanelDailyReward.h"

// The weekday reward calendar: a card of seven tiles, Monday to Sunday as the designer
// data lists them, four above and three below. Today's tile glows and can be claimed;
// claimed tiles carry a tick. A close button dismisses the card.

namespace Korvane::Screens {

using eng::Color;
using eng::GameObject;
using eng::Vec2;

namespace {

constexpr Vec2 kTileSize{215.f, 300.f};

// Returns the controller rather than the tile object, since that is what the panel keeps. The
// reward is copied into the controller, while the amount text and item picture are made once from
// the table's values.
UI::DailyRewardItemController* BuildTile(GameObject* parent, const DailyRewardTile& tile, Vec2 centre) {
    Kit::Card card = Kit::MakeCard(parent, "Tile" + std::to_string(tile.ID), Art::ButtonWhite, Art::kButtonSlice * 0.6f,
                                   Kit::kCentre, centre, kTileSize);
    card.Background->SetColor(Color::FromRGB(0x22305E));
    GameObject* object = card.Object;
    auto* controller = object->AddComponent<UI::DailyRewardItemController>();
    controller->ID = tile.ID;
    controller->SelectedDay = tile.SelectedDay;
    controller->_reward = tile.Reward;
    controller->_buttonClaim = card.Button;
    // The tile starts closed to claims, so it cannot be pressed before its controller has been set
    // up.
    card.Button->SetInteractable(false);

    // The glow reaches 45 past the tile on each side, more than the gap of 20 between neighbours.
    // It is kept out of raycasts so that it cannot take presses meant for this tile or the next
    // one.
    eng::UiImage* focus = Kit::Image(object, "Focus", Art::Glow, UiTheme::kGold, Kit::kCentre, {0.f, 0.f},
                                     kTileSize + Vec2{90.f, 90.f});
    focus->SetRaycastTarget(false);
    focus->gameObject()->SetActive(false);
    controller->_rectFocus = focus->gameObject();

    Kit::Text(object, "Label", std::string(ToString(tile.SelectedDay)), UiTheme::kSmallSize - 4, true, UiTheme::kTitleBlue,
              Kit::kTop, {0.f, -36.f}, {200.f, 44.f})
        ->SetMinFontSize(20);
    Kit::Image(object, "Item", Art::ItemSprite(tile.Reward.ItemName), Color::White(), Kit::kCentre, {0.f, 10.f},
               {110.f, 110.f});
    controller->_textGoldAmount = Kit::Text(object, "Amount", std::to_string(tile.Reward.Amount), UiTheme::kBodySize,
                                            true, UiTheme::kGoldText, Kit::kBottom, {0.f, 50.f}, {200.f, 56.f});

    // The tick text is a child of this circle, so switching the one object shows or hides both.
    GameObject* complete = Kit::Image(object, "Complete", Art::Circle, UiTheme::kButtonGreen, Kit::kTopRight, {-30.f, -30.f},
                                      {76.f, 76.f})
                               ->gameObject();
    Kit::Text(complete, "Tick", "OK", 30, true, UiTheme::kText, Kit::kCentre, {0.f, 0.f}, {76.f, 40.f});
    complete->SetActive(false);
    controller->_rectComplete = complete;
    return controller;
}

}  // namespace

void LayoutDailyReward(Kit::ScreenHost& host) {
    const auto screen = Kit::Screen<UI::PanelDailyReward>(host, "PanelDailyReward", PanelName::DailyReward, true);
    UI::PanelDailyReward* panel = screen.Panel;
    GameObject* root = screen.Root;

    Kit::Frame(root, "Frame", Kit::kCentre, {0.f, -40.f}, {1000.f, 1080.f});
    Kit::Text(root, "Title", "DAILY BONUS", 80, true, UiTheme::kGoldText, Kit::kCentre, {0.f, 400.f}, {800.f, 110.f});
    Kit::Text(root, "Hint", "A reward for every day of the week", UiTheme::kSmallSize, false, UiTheme::kTextDim,
              Kit::kCentre, {0.f, 320.f}, {900.f, 44.f});
    Kit::CloseButton(root, [panel] { panel->Close(); }, Kit::kCentre, {420.f, 400.f});

    GameData* data = GameData::Current();
    // Without the reward table the screen still has its frame, title and close button, and the
    // tile list stays empty.
    if (!data || !data->DailyRewardDatabase) return;
    const auto& tiles = data->DailyRewardDatabase->DailyRewards;
    for (size_t i = 0; i < tiles.size(); ++i) {
        const bool top = i < 4;
        // The subtraction is reached only when i is 4 or more, so the size is at least 5 and
        // cannot wrap below zero. Seven tiles give rows of 4 and 3; three tiles give a single row
        // of 3.
        const size_t inRow = top ? std::min<size_t>(tiles.size(), 4) : tiles.size() - 4;
        const size_t column = top ? i : i - 4;
        // Centres the row on x = 0 with a step of 235, the tile width plus 20. Four tiles stand at
        // -352.5, -117.5, 117.5 and 352.5, and three at -235, 0 and 235.
        const float x = (float(column) - (float(inRow) - 1.f) / 2.f) * (kTileSize.x + 20.f);
        const float y = top ? 110.f : -250.f;
        // The table's order becomes the order in which the panel sets the tiles up.
        panel->DailyRewardItems.push_back(BuildTile(root, tiles[i], {x, y}));
    }
}

}  // namespace Korvane::Screens
