/*
 * Builds the menu's object tree in code and connects it to its panel. The data pointers are filled
 * first because the cost text further down reads the player data. Widgets the panel updates later
 * are stored in its fields, while the other buttons get a click listener that calls the matching
 * panel method. The badge, the event button and the announcement are only created here; the panel
 * decides at run time when they show.
 */
#include <string>
#include <string_view>
#include <tuple>

#include "game/art/Art.h"
#include "game/core/data/GameData.h"
#include "game/core/state/GameManager.h"
#include "game/core/ui/UiKit.h"
#include "game/screens/menu/Circle.h"
#include "game/screens/menu/MainMenuSideBarButtonController.h"
#include "game/screens/menu/PanelMainMenu.h"

// The main menu: wallets and settings, the title, the side bars, upgrades and the
// battle button with its energy cost, and the event announcement.

namespace Korvane::Screens {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;

// Makes a standard kit button and rearranges it into an icon above a caption. The button is
// returned so that the caller can attach the click, which this helper leaves out.
eng::Button* SideButton(GameObject* parent, std::string name, std::string caption, std::string_view icon, Vec2 anchor,
                        Vec2 centre, Kit::ButtonStyle style = Kit::ButtonStyle::Primary) {
    eng::Button* button =
        Kit::Button(parent, std::move(name), std::move(caption), style, anchor, centre, {210.f, 170.f}, 34);
    // The caption is found by its child name, "Label"; without such a child it stays where the kit
    // put it. Centred 36 above the bottom edge and 44 high, it fills the strip from 14 to 58,
    // leaving the upper part to the icon.
    if (GameObject* label = button->gameObject()->Find("Label"))
        Kit::Rt(label)->Place(Kit::kBottom, {0.f, 36.f}, {190.f, 44.f}, {0.5f, 0.5f});
    Kit::Image(button->gameObject(), "Icon", icon, Color::White(), Kit::kTop, {0.f, -62.f}, {84.f, 84.f});
    button->gameObject()->AddComponent<MainMenuSideBarButtonController>();
    return button;
}

}  // namespace

void LayoutMainMenu(Kit::ScreenHost& host) {
    const auto screen = Kit::Screen<PanelMainMenu>(host, "PanelMainMenu", PanelName::MainMenu, false);
    auto* menu = screen.Panel;
    GameObject* root = screen.Root;
    // Without game data the pointers stay null, which the panel tolerates: the battle button then
    // starts nothing and the badge stays hidden.
    if (GameData* data = GameData::Current()) {
        menu->_playerData = data->PlayerData.get();
        menu->_missionDatabase = data->MissionDatabase.get();
        menu->_gameEventDatabase = data->GameEventDatabase.get();
    }
    // A fallback that fills only what is still null, so the values from GameData win. The mission
    // database has no second source here.
    if (host.GameManager) {
        if (!menu->_playerData) menu->_playerData = host.GameManager->PlayerData;
        if (!menu->_gameEventDatabase) menu->_gameEventDatabase = host.GameManager->GameEventDatabase;
    }

    // Wallets and settings.
    const Kit::Header header = Kit::WalletHeader(root);
    // These labels belong to the shared header; the panel writes new amounts into them when the
    // gold or energy events arrive.
    menu->_textGoldAmount = header.Gold;
    menu->_textEnergyAmount = header.Energy;
    eng::Button* settings = Kit::Button(root, "SettingsButton", "Settings", Kit::ButtonStyle::Neutral, Kit::kTopRight,
                                        {-150.f, -84.f}, {240.f, 104.f}, 38);
    settings->OnClick().AddListener([menu] { menu->OnSettingButtonClicked(); });

    // Title with two orbiting lights.
    GameObject* orbit = Kit::Node(root, "Orbit", Kit::kTop, {0.f, -390.f}, {10.f, 10.f});
    // The signs differ, so the lights turn in opposite directions: at 34 degrees per second the
    // outer one needs about 10.6 seconds for a turn, at 52 the inner one about 6.9. Both are
    // children of the orbit node, whose origin is the centre of their circles.
    for (auto [radius, speed, size, color] : {std::tuple{250.f, 34.f, 54.f, Color::FromRGB(0x6FD6FF)},
                                              std::tuple{170.f, -52.f, 36.f, Color::FromRGB(0xFFB86B)}}) {
        // Placed at (radius, 0), which is where Circle puts an angle of zero, so the light does
        // not jump on its first update.
        eng::UiImage* light = Kit::Image(orbit, "Light", Art::Glow, color, Kit::kCentre, {radius, 0.f}, {size, size});
        light->SetBlend(eng::DrawBlend::Additive);
        auto* circle = light->gameObject()->AddComponent<Circle>();
        // Replaces the component's defaults of 5 units and 30 degrees per second.
        circle->_radius = radius;
        circle->_rotationSpeed = speed;
    }
    eng::Label* title =
        Kit::Text(root, "Title", "KORVANE", 150, true, UiTheme::kTitleBlue, Kit::kTop, {0.f, -370.f}, {1000.f, 190.f});
    title->SetShadow(true, Color::FromRGB(0x0A2A6A, 0.9f), {0.f, 6.f});
    Kit::Text(root, "Subtitle", "HOLD THE LINE FOR TEN MINUTES", 34, true, UiTheme::kTextDim, Kit::kTop, {0.f, -485.f},
              {1000.f, 50.f});

    // Side bars.
    eng::Button* missions =
        SideButton(root, "MissionButton", "Missions", Art::IconCriticalChance, Kit::kLeft, {135.f, 240.f});
    missions->OnClick().AddListener([menu] { menu->OnMissionButtonClicked(); });
    // A child of the missions button, so it moves and hides with it. The offset is measured from
    // the button's top right corner.
    GameObject* badge = Kit::Node(missions->gameObject(), "MissionBadge", Kit::kTopRight, {-14.f, -14.f}, {62.f, 62.f});
    badge->AddComponent<eng::UiImage>()->SetSprite(Art::Circle);
    badge->GetComponent<eng::UiImage>()->SetColor(Color::FromRGB(0xE0434E));
    // The badge is left active here and hidden by the panel's Start. The "0" below is a
    // placeholder: CheckMissionNotify writes the real count before it shows the badge.
    menu->_missionNotifiy = badge;
    menu->_missionNotifiyText =
        Kit::Text(badge, "Count", "0", 34, true, Color::White(), Kit::kCentre, {0.f, 0.f}, {60.f, 50.f});
    SideButton(root, "DailyRewardButton", "Daily", Art::ItemMysteryEgg, Kit::kLeft, {135.f, 40.f})
        ->OnClick()
        .AddListener([menu] { menu->OnDailyRewardButtonClicked(); });
    SideButton(root, "LeaderboardButton", "Ranks", Art::ItemPearl, Kit::kLeft, {135.f, -160.f})
        ->OnClick()
        .AddListener([menu] { menu->OnLeaderboardButtonClicked(); });
    SideButton(root, "ShopButton", "Shop", Art::ItemGold, Kit::kRight, {-135.f, 240.f}, Kit::ButtonStyle::Gold)
        ->OnClick()
        .AddListener([menu] { menu->OnShopButtonClicked(); });
    SideButton(root, "AdButton", "Free", Art::ItemEnergy, Kit::kRight, {-135.f, 40.f})->OnClick().AddListener([menu] {
        menu->OnAdButtonClicked();
    });
    eng::Button* eventButton = SideButton(root, "EnergyParadiseButton", "Event", Art::ItemMysteryEgg, Kit::kRight,
                                          {-135.f, -160.f}, Kit::ButtonStyle::Green);
    eventButton->OnClick().AddListener([menu] { menu->OnEnergyParadiseButtonClicked(); });
    // Hidden until GameEventControl finds the event running. Without an event database that method
    // returns early and the button stays hidden.
    eventButton->gameObject()->SetActive(false);
    // GameEventControl finds the button by this event name, so a button missing from the list
    // would not be switched with its event.
    menu->_gameEventButtons.push_back({GameEventName::EnergyParadise, eventButton});

    // Upgrades and the battle button.
    Kit::Button(root, "UpgradeButton", "Upgrades", Kit::ButtonStyle::Primary, Kit::kBottom, {0.f, 470.f},
                {460.f, 130.f}, 48)
        ->OnClick()
        .AddListener([menu] { menu->OnUpgradeButtonClicked(); });
    // No click listener is added here because the panel's Start attaches one; a second would run
    // OnPlayButtonClicked twice for each tap.
    menu->_buttonBattle = Kit::Button(root, "BattleButton", "BATTLE", Kit::ButtonStyle::Green, Kit::kBottom,
                                      {0.f, 265.f}, {640.f, 200.f}, 88);
    // Read once, while the layout is built: a cost of 5 is shown as "-5", and missing player data
    // as "-0".
    const int cost = menu->_playerData ? menu->_playerData->EntryEnergyCost : 0;
    Kit::Image(root, "CostIcon", Art::ItemEnergy, Color::White(), Kit::kBottom, {-60.f, 130.f}, {48.f, 48.f});
    // Left-aligned a little to the right of the icon, so the minus sign clears it.
    Kit::Text(root, "Cost", "-" + std::to_string(cost), 40, true, UiTheme::kTitleBlue, Kit::kBottom, {46.f, 130.f},
              {140.f, 50.f}, eng::HAlign::Left);

    // The event announcement, shown once per launch while the event runs.
    GameObject* announcement = Kit::Node(root, "EventMessage", Kit::kCentre, {0.f, 60.f}, {880.f, 640.f});
    announcement->AddComponent<eng::UiImage>()->SetColor(Color::Clear());
    // The image is fully transparent but still takes taps, so those within the 880 by 640 area do
    // not reach the menu buttons behind it.
    announcement->GetComponent<eng::UiImage>()->SetRaycastTarget(true);
    Kit::Frame(announcement, "Frame", Kit::kCentre, {0.f, 0.f}, {880.f, 640.f});
    Kit::Image(announcement, "Egg", Art::ItemMysteryEgg, Color::White(), Kit::kTop, {0.f, -110.f}, {130.f, 130.f});
    Kit::Text(announcement, "Title", "ENERGY PARADISE", 60, true, UiTheme::kGoldText, Kit::kTop, {0.f, -232.f},
              {800.f, 80.f});
    eng::Label* body = Kit::Text(announcement, "Message",
                                 "The event is on! Collect mystery eggs in your runs and trade them for rewards.", 38,
                                 false, Color::White(), Kit::kTop, {0.f, -350.f}, {760.f, 150.f});
    // The sentence is too long for one line of the 760 wide box at this size, so it has to break.
    body->SetWrap(true);
    eng::Button* ok =
        Kit::Button(announcement, "OkButton", "OK", Kit::ButtonStyle::Green, Kit::kBottom, {0.f, 95.f}, {320.f, 120.f});
    // The listener keeps a reference it can test rather than a raw pointer, so a click does
    // nothing once the announcement is gone.
    eng::Ref<GameObject> announcementRef(announcement);
    ok->OnClick().AddListener([announcementRef] {
        if (GameObject* a = announcementRef.Get()) a->SetActive(false);
    });
    // Starts hidden; the panel switches the whole object, children included, through the transform
    // stored below.
    announcement->SetActive(false);
    menu->_rectEventMessage = Kit::Rt(announcement);
}

}  // namespace Korvane::Screens
