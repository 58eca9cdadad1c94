/*
 * Builds the leaderboard screen's objects and hands the labels and rows to PanelLeaderboard, which
 * later fills them. LeaderboardRow makes one row for both uses: LeaderboardRows repeats it inside
 * the scroll content and attaches a controller to each, while LayoutLeaderboard uses it once more
 * for the player's row, whose labels go straight to the panel.
 */
#include <string>

#include "game/screens/leaderboard/EmptyLeaderboardBoxController.h"
#include "game/screens/leaderboard/PanelLeaderboard.h"
#include "game/screens/leaderboard/LeaderboardLayout.h"
#include "game/art/Art.h"
#include "game/core/ui/UiKit.h"

// The pearl leaderboard screen: the title and the countdown to the weekly reset, the list
// of places (rank, name, score) and, pinned below it, the player's own row in gold.

namespace Korvane::Screens {

using eng::Color;
using eng::GameObject;
using eng::Vec2;

namespace {
constexpr Vec2 kRowSize{940.f, 100.f};
}  // namespace

// The name column takes what the fixed columns leave: 180 units on the left for the rank and 280
// on the right for the score. A 940 wide row gives a name 480 wide, centred at 420, so it runs
// from 180 to 660 and the score starts at 700. A row narrower than 460 would give it a negative
// width.
LeaderboardRowLabels LeaderboardRow(GameObject* parent, std::string name, Vec2 size, Color back, Color text) {
    GameObject* row = Kit::Row(parent, std::move(name), size, back);
    const float w = size.x;
    LeaderboardRowLabels labels;
    labels.Object = row;
    labels.Rank = Kit::Text(row, "Rank", "-", UiTheme::kBodySize, true, text, Kit::kLeft, {80.f, 0.f}, {140.f, 60.f});
    labels.Name = Kit::Text(row, "Name", "-", UiTheme::kBodySize, false, text, Kit::kLeft, {180.f + (w - 460.f) / 2.f, 0.f},
                            {w - 460.f, 60.f}, eng::HAlign::Left);
    labels.Score = Kit::Text(row, "Score", "-", UiTheme::kBodySize, true, text, Kit::kRight, {-130.f, 0.f}, {220.f, 60.f},
                             eng::HAlign::Right);
    return labels;
}

// Object names count from 1, while the returned vector counts from 0 in the order of the places.
std::vector<EmptyLeaderboardBoxController*> LeaderboardRows(GameObject* content, int count) {
    std::vector<EmptyLeaderboardBoxController*> rows;
    for (int i = 0; i < count; ++i) {
        LeaderboardRowLabels labels =
            LeaderboardRow(content, "LeaderboardRow" + std::to_string(i + 1), kRowSize, UiTheme::kRow, UiTheme::kText);
        auto* row = labels.Object->AddComponent<EmptyLeaderboardBoxController>();
        row->_textRank = labels.Rank;
        row->_textName = labels.Name;
        row->_textScore = labels.Score;
        labels.Object->SetActive(false);  // shown when an entry fills it
        rows.push_back(row);
    }
    return rows;
}

void LayoutLeaderboard(Kit::ScreenHost& host) {
    const auto screen = Kit::Screen<UI::PanelLeaderboard>(host, "PanelLeaderboard", PanelName::Leaderboard, true);
    UI::PanelLeaderboard* panel = screen.Panel;
    GameObject* root = screen.Root;

    Kit::Cover(root);
    Kit::Frame(root, "Frame", Kit::kCentre, {0.f, -40.f}, {1040.f, 1760.f});
    Kit::CloseButton(root, [panel] { panel->Close(); });
    Kit::Title(root, "LEADERBOARD", -160.f);
    Kit::Text(root, "ResetCaption", "Weekly reset in", UiTheme::kSmallSize, false, UiTheme::kTextDim, Kit::kTop,
              {0.f, -240.f}, {900.f, 44.f});
    // Starts empty, since the panel writes the first countdown text itself, about a second after
    // its updates begin.
    panel->_textDayLeft = Kit::Text(root, "DayLeft", "", UiTheme::kBodySize, true, UiTheme::kGoldText, Kit::kTop,
                                    {0.f, -296.f}, {900.f, 56.f});

    eng::ScrollView* scroll = Kit::ScrollList(root, "Places", Kit::kCentre, {0.f, 0.f}, {980.f, 1180.f}, 10.f);
    // One row is made up front for each entry of a page, so the same limit sizes the list and the
    // load.
    panel->_leaderboardBoxes = LeaderboardRows(scroll->gameObject()->Find("Viewport/Content"), LeaderboardLoads::kPageLimit);

    LeaderboardRowLabels own = LeaderboardRow(root, "PlayerRow", {980.f, 120.f}, Color::FromRGB(0x6B4A00, 0.95f),
                                              UiTheme::kGoldText);
    // LeaderboardRow takes no position, so the row is placed afterwards, against the bottom edge
    // and outside the scroll list, which keeps it in view while the places scroll.
    Kit::Rt(own.Object)->Place(Kit::kBottom, {0.f, 180.f}, {980.f, 120.f}, {0.5f, 0.5f});
    panel->_textPlayerRank = own.Rank;
    panel->_textPlayerName = own.Name;
    panel->_textPlayerScore = own.Score;
}

}  // namespace Korvane::Screens
