#include <string>

#include "game/art/Art.h"
#include "game/core/data/GameData.h"
#include "game/core/data/GameEventDatabase.h"
#include "game/core/state/GameManager.h"
#include "game/core/ui/UiKit.h"
#include "game/screens/event/GameEventBoxController.h"
#include "game/screens/event/PanelEnergyParadise.h"
#include "game/screens/leaderboard/EmptyLeaderboardBoxController.h"
#include "game/screens/leaderboard/LeaderboardLayout.h"
#include "game/screens/leaderboard/LeaderboardLoads.h"

// The mystery-egg event: the egg wallet, the title and the end date, the reward levels as
// a grid of boxes three to a row (the first reward's picture and amount, a buy button
// that reads the price in eggs, a tick over a claimed box), and the button that slides
// the event's leaderboard over the grid: its places, the player's own row pinned below
// them, and a button back to the levels.

namespace Korvane::Screens {

using eng::Color;
using eng::GameObject;
using eng::Vec2;

namespace {

constexpr int kColumns = 3;
constexpr Vec2 kBoxSize{300.f, 240.f};
constexpr float kColumnGap = 18.f;

GameEventBoxController* BuildBox(GameObject* row, const GameEventLevel& level, int index, int column) {
    const float x = (float(column) - (kColumns - 1) / 2.f) * (kBoxSize.x + kColumnGap);
    GameObject* box = Kit::Node(row, "GameEventBox" + std::to_string(index + 1), Kit::kCentre, {x, 0.f}, kBoxSize);
    Kit::Image(box, "Background", Art::ButtonWhite, Color::FromRGB(0x22305E), Kit::kCentre, {0.f, 0.f}, kBoxSize,
               Art::kButtonSlice * 0.6f);
    auto* controller = box->AddComponent<GameEventBoxController>();

    Kit::Text(box, "Level", "Level " + std::to_string(index + 1), UiTheme::kSmallSize - 6, true, UiTheme::kTextDim,
              Kit::kTop, {0.f, -30.f}, {260.f, 36.f});
    // The box's artwork: the first reward's picture (its amount is written on open).
    const ItemName item = level.Rewards.empty() ? ItemName::Gold : level.Rewards.front().ItemName;
    Kit::Image(box, "Reward", Art::ItemSprite(item), Color::White(), Kit::kCentre, {-62.f, 18.f}, {92.f, 92.f});
    controller->_rewardAmount = Kit::Text(box, "RewardAmount", "0", UiTheme::kHeadingSize, true, UiTheme::kGoldText,
                                          Kit::kCentre, {56.f, 18.f}, {150.f, 64.f}, eng::HAlign::Left);
    controller->_rewardAmount->SetMinFontSize(26);

    // The buy button reads the price; an egg stands before it.
    eng::Button* claim =
        Kit::Button(box, "ClaimButton", "0", Kit::ButtonStyle::Gold, Kit::kBottom, {0.f, 52.f}, {264.f, 84.f}, 40);
    Kit::Image(claim->gameObject(), "Egg", Art::ItemMysteryEgg, Color::White(), Kit::kLeft, {46.f, 2.f}, {52.f, 52.f});
    GameObject* price = claim->gameObject()->Find("Label");
    Kit::Rt(price)->Place(Kit::kCentre, {26.f, 6.f}, {170.f, 54.f}, {0.5f, 0.5f});
    controller->_reqireAmount = price->GetComponent<eng::Label>();
    controller->_claimButton = claim;
    claim->OnClick().AddListener([controller] { controller->Claim(); });

    // A claimed box: dimmed, with a tick.
    eng::UiImage* finish = Kit::Image(box, "Finish", Art::ButtonWhite, Color::FromRGB(0x03060F, 0.72f), Kit::kCentre,
                                      {0.f, 0.f}, kBoxSize, Art::kButtonSlice * 0.6f);
    finish->SetRaycastTarget(true);
    GameObject* tick = Kit::Image(finish->gameObject(), "Tick", Art::Circle, UiTheme::kButtonGreen, Kit::kCentre,
                                  {0.f, 10.f}, {110.f, 110.f})
                           ->gameObject();
    Kit::Text(tick, "Text", "OK", 40, true, UiTheme::kText, Kit::kCentre, {0.f, 0.f}, {100.f, 56.f});
    finish->gameObject()->SetActive(false);
    controller->_finishPanel = finish->gameObject();

    box->SetActive(false);  // shown once the screen gives it its level
    return controller;
}

// The event board's pane over the grid, hidden and faded out until its toggle opens it.
void BuildBoardPane(UI::PanelEnergyParadise* panel, GameObject* root) {
    constexpr Vec2 kPaneSize{1000.f, 1530.f};
    GameObject* pane = Kit::Node(root, "EventLeaderboard", Kit::kTop, {0.f, -(330.f + kPaneSize.y / 2.f)}, kPaneSize);
    Kit::FadeGroupOn(pane, 0.f);
    eng::UiImage* back = Kit::Plate(pane, "Background", Kit::kCentre, {0.f, 0.f}, kPaneSize,
                                    Color::FromRGB(0x0B1430, 0.98f));
    back->SetRaycastTarget(true);  // the boxes under the pane take no tap
    Kit::Text(pane, "Title", "EVENT LEADERBOARD", 56, true, UiTheme::kGoldText, Kit::kTop, {0.f, -62.f},
              {900.f, 76.f});

    eng::ScrollView* scroll = Kit::ScrollList(pane, "Places", Kit::kTop, {0.f, -640.f}, {960.f, 1060.f}, 10.f);
    panel->_leaderboardBoxes = LeaderboardRows(scroll->gameObject()->Find("Viewport/Content"), LeaderboardLoads::kPageLimit);

    LeaderboardRowLabels own =
        LeaderboardRow(pane, "PlayerRow", {960.f, 110.f}, Color::FromRGB(0x6B4A00, 0.95f), UiTheme::kGoldText);
    Kit::Rt(own.Object)->Place(Kit::kTop, {0.f, -1240.f}, {960.f, 110.f}, {0.5f, 0.5f});
    panel->_textPlayerRank = own.Rank;
    panel->_textPlayerName = own.Name;
    panel->_textPlayerScore = own.Score;

    Kit::Button(pane, "CloseLeaderboardButton", "Back", Kit::ButtonStyle::Neutral, Kit::kBottom, {0.f, 92.f},
                {400.f, 110.f}, 46)
        ->OnClick()
        .AddListener([panel] { panel->OnButtonEventLeaderboard(false); });
    pane->SetActive(false);
    panel->_panelLeaderboard = pane;
}

}  // namespace

void LayoutEnergyParadise(Kit::ScreenHost& host) {
    const auto screen = Kit::Screen<UI::PanelEnergyParadise>(host, "PanelEnergyParadise", PanelName::EnergyParadise, true);
    UI::PanelEnergyParadise* panel = screen.Panel;
    GameObject* root = screen.Root;
    if (GameData* data = GameData::Current()) panel->_gameEventDatabase = data->GameEventDatabase.get();
    if (!panel->_gameEventDatabase && host.GameManager) panel->_gameEventDatabase = host.GameManager->GameEventDatabase;
    panel->_gameEventName = GameEventName::EnergyParadise;

    Kit::Cover(root);
    Kit::Frame(root, "Frame", Kit::kCentre, {0.f, -40.f}, {1040.f, 1760.f});
    panel->_textMysteryEggAmount = Kit::Wallet(root, "MysteryEggWallet", Art::ItemMysteryEgg, {200.f, -84.f}, UiTheme::kGoldText);
    Kit::Text(root, "Title", "ENERGY PARADISE", 80, true, UiTheme::kGoldText, Kit::kTop, {0.f, -205.f}, {960.f, 110.f});
    panel->_textTitleDate = Kit::Text(root, "EndDate", "", UiTheme::kBodySize, true, UiTheme::kText, Kit::kTop,
                                      {0.f, -290.f}, {900.f, 56.f});

    // The reward levels, three to a row, as many as the event has.
    eng::ScrollView* grid = Kit::ScrollList(root, "Levels", Kit::kTop, {0.f, -(350.f + 645.f)}, {1000.f, 1290.f}, 16.f);
    GameObject* content = grid->gameObject()->Find("Viewport/Content");
    const GameEventData* event =
        panel->_gameEventDatabase ? panel->_gameEventDatabase->GetGameEventData(panel->_gameEventName) : nullptr;
    if (event) {
        const int count = int(event->GameEventLevels.size());
        GameObject* row = nullptr;
        for (int i = 0; i < count; ++i) {
            if (i % kColumns == 0)
                row = Kit::Row(content, "LevelRow" + std::to_string(i / kColumns + 1), {1000.f, kBoxSize.y},
                               Color::Clear());
            panel->_gameEventBoxControllers.push_back(BuildBox(row, event->GameEventLevels[size_t(i)], i, i % kColumns));
        }
    }

    Kit::Button(root, "EventLeaderboardButton", "Leaderboard", Kit::ButtonStyle::Primary, Kit::kBottom, {0.f, 130.f},
                {480.f, 120.f}, 48)
        ->OnClick()
        .AddListener([panel] { panel->OnButtonEventLeaderboard(true); });

    BuildBoardPane(panel, root);
    Kit::CloseButton(root, [panel] { panel->Close(); });
}

}  // namespace Korvane::Screens
