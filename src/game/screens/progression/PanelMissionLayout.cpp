/*
 * Builds the missions screen and prepares the template for its rows, without making a row itself.
 * LayoutMission fills the panel's scene fields: the wallet labels, the mission table, the list
 * content and the template. PanelMission instantiates that template under the list content when it
 * first opens, and BuildRow then runs once per mission. BuildRow wires a MissionDataController to
 * the widgets of its row and gives it a second template, from which reward cells can be made.
 */
#include <string>

#include "engine/core/Template.h"
#include "game/art/Art.h"
#include "game/core/data/GameData.h"
#include "game/core/ui/ItemFrameController.h"
#include "game/core/ui/UiKit.h"
#include "game/screens/progression/MissionDataController.h"
#include "game/screens/progression/PanelMission.h"

// The missions screen: the gold and energy wallets with a way to the shop, and one row per
// daily mission: its icon, name and description, a progress bar with "done/target", its
// reward cells and, once finished, the claim button (then the claimed mark).

namespace Korvane::Screens {

using eng::Color;
using eng::GameObject;
using eng::Vec2;

namespace {

// The widgets in BuildRow are placed by hand to fit this size. Measured down from the top of the
// 270-high row, the name takes 18 to 70, the description 72 to 112, the progress bar 130 to 170
// and the rewards 173 to 263. Making one of them taller, or the row lower, means moving the
// others.
constexpr Vec2 kRowSize{960.f, 270.f};
constexpr Vec2 kCellSize{160.f, 80.f};

// One mission row, hidden until the screen binds it to a mission.
GameObject* BuildRow(GameObject* parent, const ItemDatabase* items) {
    GameObject* row = Kit::Row(parent, "MissionRow", kRowSize);
    auto* controller = row->AddComponent<UI::MissionDataController>();
    // The item table is passed on as a plain pointer and is null when there is no game data.
    controller->_itemDatabase = items;
    // This relies on Kit::Row putting a UiImage on the row object, as the result is used on the
    // next line without a check.
    controller->_imageBackground = row->GetComponent<eng::UiImage>();
    controller->_imageBackground->SetColor(Color(1.f, 1.f, 1.f, 0.9f));
    Kit::Plate(row, "Well", Kit::kLeft, {90.f, 0.f}, {140.f, 140.f}, UiTheme::kInset, 0.6f);
    // The icon and the texts start blank because the row is built before it knows its mission;
    // PanelMission hands that over through InitializeMissionUI.
    controller->_imageMission = Kit::Image(row, "Icon", "", Color::White(), Kit::kLeft, {90.f, 0.f}, {110.f, 110.f});
    controller->_textMissionName = Kit::Text(row, "Name", "", UiTheme::kBodySize, true, UiTheme::kText, Kit::kTopLeft,
                                             {380.f, -44.f}, {400.f, 52.f}, eng::HAlign::Left);
    controller->_textMissionDescription = Kit::Text(row, "Description", "", UiTheme::kSmallSize - 4, false,
                                                    UiTheme::kTextDim, Kit::kTopLeft, {380.f, -92.f}, {400.f, 40.f},
                                                    eng::HAlign::Left);
    controller->_sliderMissionProgress = Kit::Slider(row, "Progress", Kit::kTopLeft, {380.f, -150.f}, {400.f, 40.f}, false);
    // The progress text is a child of the bar and has the same 400 by 40 size, so it stays centred
    // on the bar wherever the bar is moved.
    controller->_textMissionProgress = Kit::Text(controller->_sliderMissionProgress->gameObject(), "Text", "",
                                                 UiTheme::kSmallSize - 4, true, UiTheme::kText, Kit::kCentre, {0.f, 0.f},
                                                 {400.f, 40.f});
    controller->_textMissionProgress->SetShadow(true);

    // The reward cells, small, along the bottom of the row.
    GameObject* rewards = Kit::Node(row, "Rewards", Kit::kBottomLeft, {380.f, 52.f}, {400.f, 90.f});
    // The layout component places the cells side by side, so cells need no position of their own.
    // Two cells take 160 + 10 + 160 = 330 of the 400 available.
    auto* layout = rewards->AddComponent<eng::HorizontalLayout>();
    layout->spacing = 10.f;
    controller->_rewardContent = rewards;
    // The builder captures nothing, so it can run long after BuildRow has returned and for as many
    // cells as a mission needs.
    controller->_missionRewardPrefab = eng::Template{"MissionReward", [](GameObject* into) {
                                                         // A compact item cell: the icon and the amount.
                                                         GameObject* cell = eng::MakeUiObject("RewardCell", into);
                                                         Rt(cell)->SetSizeDelta(kCellSize);
                                                         eng::UiImage* icon = Kit::Image(cell, "ItemSprite", "", Color::White(),
                                                                                         Kit::kLeft, {36.f, 0.f}, {64.f, 64.f});
                                                         eng::Label* count = Kit::Text(cell, "ItemCount", "", UiTheme::kSmallSize, true,
                                                                                       UiTheme::kGoldText, Kit::kLeft, {110.f, 0.f},
                                                                                       {90.f, 50.f}, eng::HAlign::Left);
                                                         // This compact cell has just a count and an icon, so
                                                         // the other two parts are passed as null. The order
                                                         // of the arguments decides which part is which.
                                                         cell->AddComponent<ItemFrameController>()->SetParts(nullptr, count, nullptr, icon);
                                                         cell->SetActive(false);
                                                         return cell;
                                                     }};

    // The claim area: the claim button while finished, the claimed mark once claimed.
    GameObject* claim = Kit::Node(row, "ClaimArea", Kit::kRight, {-150.f, 0.f}, {260.f, 220.f});
    controller->_panelClaim = claim;
    // The button and the complete mark share the centre of the claim area, so they are meant to be
    // shown one at a time. Both start in the unfinished state: the button does not answer and the
    // mark is hidden. "DONE" is a child of the mark and appears and disappears with it.
    controller->_buttonClaim =
        Kit::Button(claim, "ClaimButton", "Claim", Kit::ButtonStyle::Green, Kit::kCentre, {0.f, 0.f}, {240.f, 120.f}, 48);
    controller->_textClaim = eng::ButtonLabel(controller->_buttonClaim);
    controller->_buttonClaim->SetInteractable(false);
    controller->_imageComplete =
        Kit::Image(claim, "Complete", Art::Circle, UiTheme::kButtonGreen, Kit::kCentre, {0.f, 0.f}, {150.f, 150.f});
    Kit::Text(controller->_imageComplete->gameObject(), "Done", "DONE", UiTheme::kSmallSize, true, UiTheme::kText,
              Kit::kCentre, {0.f, 0.f}, {150.f, 50.f});
    controller->_imageComplete->gameObject()->SetActive(false);
    return row;
}

}  // namespace

void LayoutMission(Kit::ScreenHost& host) {
    const auto screen = Kit::Screen<UI::PanelMission>(host, "PanelMission", PanelName::Mission, true);
    UI::PanelMission* panel = screen.Panel;
    GameObject* root = screen.Root;
    GameData* data = GameData::Current();
    // With no game data the table stays null, and PanelMission then makes no rows; the frame,
    // wallets and buttons are still built.
    panel->_missionDatabase = data ? data->MissionDatabase.get() : nullptr;
    const ItemDatabase* items = data ? data->ItemDatabase.get() : nullptr;

    Kit::Cover(root);
    Kit::Frame(root, "Frame", Kit::kCentre, {0.f, -70.f}, {1040.f, 1700.f});
    Kit::Header header = Kit::WalletHeader(root);
    // These are the labels that PanelMission's gold and energy handlers write to.
    panel->_textGoldAmount = header.Gold;
    panel->_textEnergyAmount = header.Energy;
    Kit::Button(root, "ShopButton", "Shop", Kit::ButtonStyle::Gold, Kit::kTopRight, {-290.f, -84.f}, {200.f, 100.f}, 38)
        ->OnClick()
        .AddListener([panel] { panel->ButtonOpenShop(); });
    Kit::CloseButton(root, [panel] { panel->Close(); });
    Kit::Title(root, "DAILY MISSIONS", -240.f);
    Kit::Text(root, "Hint", "New missions every day", UiTheme::kSmallSize, false, UiTheme::kTextDim, Kit::kTop,
              {0.f, -310.f}, {900.f, 44.f});

    eng::ScrollView* scroll = Kit::ScrollList(root, "Missions", Kit::kCentre, {0.f, -180.f}, {1000.f, 1400.f}, 18.f);
    GameObject* content = scroll->gameObject()->Find("Viewport/Content");
    panel->_missionDataContent = content;
    // The builder runs at the first opening, after this function has returned, so it captures the
    // items pointer by value; a capture by reference would point at a dead local. The row is
    // returned inactive, so it does not show blank before it has a mission.
    panel->_missionDataController = eng::Template{"MissionRow", [items](GameObject* into) {
                                                      GameObject* row = BuildRow(into, items);
                                                      row->SetActive(false);
                                                      return row;
                                                  }};
}

}  // namespace Korvane::Screens
