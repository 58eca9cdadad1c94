/*
 * Builds the upgrade screen from the upgrade table in one pass at layout time. Tiers first gives
 * each table row a depth from its requirements. LayoutUpgrade then goes through the depths from 0
 * down, gathers the rows of each, works out how high that tier must be and has BuildSlot make the
 * cards in a grid of three columns. BuildSlot gives each card an UpgradeSlotController that points
 * at its table row. The grid is not rebuilt later, so costs and captions start with the values the
 * table holds now.
 */
#include <algorithm>

#include <fmt/format.h>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/UiSprites.h"
#include "game/art/Art.h"
#include "game/core/data/GameData.h"
#include "game/core/data/UpgradeDatabase.h"
#include "game/core/ui/NumberFormat.h"
#include "game/core/ui/UiKit.h"
#include "game/screens/progression/PanelUpgrade.h"
#include "game/screens/progression/UpgradeSlotController.h"

// The upgrade screen: the gold wallet with its buy-gold button, and the upgrade tree as a
// scrolling list of tiers. A tier holds the slots whose requirements all sit in earlier
// tiers; under each slot's caption its requirement marks name the slots that open it.

namespace Korvane::Screens {

using eng::Color;
using eng::GameObject;
using eng::Vec2;

namespace {

constexpr int kColumns = 3;
constexpr Vec2 kSlotSize{295.f, 250.f};
constexpr float kTierHeading = 64.f;

// Abilities without a case of their own get the damage icon, so a new ability shows a picture even
// before it is added here.
const char* IconOf(AbilityName ability) {
    switch (ability) {
        case AbilityName::Health: return Art::IconHealth;
        case AbilityName::Shield: return Art::IconShield;
        case AbilityName::HealthRechargeRate: return Art::IconHealthRecharge;
        case AbilityName::ShieldRechargeRate: return Art::IconShieldRecharge;
        case AbilityName::Damage: return Art::IconDamage;
        case AbilityName::DropChance: return Art::IconDropChance;
        case AbilityName::CriticalChance: return Art::IconCriticalChance;
        case AbilityName::CriticalDamage: return Art::IconCriticalDamage;
        case AbilityName::CollectItemRange: return Art::IconCollectRange;
        case AbilityName::Experince: return Art::IconExperience;
        case AbilityName::MovementSpeed:
        case AbilityName::MoveSpeed: return Art::IconSpeed;
        case AbilityName::Plasma: return Art::IconPlasma;
        case AbilityName::MultiPlasma: return Art::IconMultiPlasma;
        case AbilityName::Rocket: return Art::IconRocket;
        case AbilityName::AstroMissle: return Art::IconAstroMissile;
        case AbilityName::BlackHole: return Art::IconBlackHole;
        case AbilityName::Laser: return Art::IconLaser;
        default: return Art::IconDamage;
    }
}

// Used for a slot's own label and for the marks of slots that need it, so both read the same. A
// name "Damage", sign "+" and stat 5 give "Damage +5".
std::string CaptionOf(const UpgradeData& row) {
    return fmt::format("{0} {1}{2}", row.VisibleName(), row.VisibleSign(), row.Stat);
}

// The tier of every row: one below its deepest requirement (a missing requirement counts
// as none), so each slot stands below every slot it needs.
std::map<const UpgradeData*, int> Tiers(const UpgradeDatabase& table) {
    std::map<const UpgradeData*, int> tier;
    // A row may be listed before the rows it needs, so the passes repeat until nothing changes.
    // Take C needing B and B needing A, listed C, B, A: the first pass gives C 1, B 1 and A 0, the
    // second lifts C to 2, and the third changes nothing and stops. The pass limit ends the loop
    // whatever the table holds.
    for (int pass = 0; pass <= int(table.UpgradeDatas.size()); ++pass) {
        bool changed = false;
        for (const auto& row : table.UpgradeDatas) {
            int t = 0;
            for (const UpgradeData* required : row->UnlockRequirement)
                if (required && required != row.get()) t = std::max(t, tier[required] + 1);
            // The cap matters when rows need each other in a circle, where the depth would
            // otherwise grow with each pass. Two rows that need one another both settle at 2, the
            // size of a table of two.
            t = std::min(t, int(table.UpgradeDatas.size()));
            if (tier[row.get()] != t) {
                tier[row.get()] = t;
                changed = true;
            }
        }
        if (!changed) break;
    }
    return tier;
}

void BuildSlot(GameObject* tierRow, UpgradeData* row, Vec2 centre) {
    Kit::Card card = Kit::MakeCard(tierRow, std::string("Slot ") + std::string(ToString(row->SlotID)), Art::ButtonWhite,
                                   Art::kButtonSlice * 0.6f, Kit::kTopLeft, centre, kSlotSize);
    card.Background->SetColor(Color::FromRGB(0x22305E));
    GameObject* slot = card.Object;
    auto* controller = slot->AddComponent<UI::UpgradeSlotController>();
    // The controller keeps a pointer to the table's own row, not a copy, so the table must outlive
    // the slot.
    controller->_upgradeData = row;
    controller->_buttonSlot = card.Button;

    Kit::Image(slot, "Icon", IconOf(row->AbilityName), Color::White(), Kit::kTopLeft, {58.f, -58.f}, {84.f, 84.f});
    eng::Label* caption = Kit::Text(slot, "Label", CaptionOf(*row), UiTheme::kSmallSize, true, UiTheme::kText,
                                    Kit::kTopLeft, {195.f, -58.f}, {180.f, 90.f}, eng::HAlign::Left);
    caption->SetWrap(true);
    caption->SetMinFontSize(22);
    controller->_textUpgradeName = caption;

    controller->_imageGold = Kit::Image(slot, "GoldIcon", Art::ItemGold, Color::White(), Kit::kBottomLeft, {70.f, 44.f},
                                        {52.f, 52.f});
    controller->_textGoldCost = Kit::Text(slot, "Cost", NumberFormat::Grouped(row->UnlockCost), UiTheme::kBodySize, true,
                                          UiTheme::kGoldText, Kit::kBottom, {30.f, 44.f}, {220.f, 56.f});

    // An owned slot keeps its colours (the button only stops answering) and gets a gold rim.
    eng::ColorBlock colours;
    colours.disabled = Color(0.92f, 0.92f, 0.92f, 1.f);
    card.Button->SetColors(colours);
    // The rim is 8 larger than the slot both ways, so it stands out by 4 on each side. It lies
    // across the whole card, hence the raycast is turned off to leave presses to the button.
    eng::UiImage* border = Kit::Image(slot, "UnlockBorder", eng::UiSprite::kOutline, UiTheme::kGold, Kit::kCentre, {0.f, 0.f},
                                      kSlotSize + Vec2{8.f, 8.f}, eng::UiSprite::kRoundSlice);
    border->SetRaycastTarget(false);
    controller->_imageUnlockBorder = border;

    // The cover of a hidden slot, under its requirement marks.
    GameObject* cover = Kit::Plate(slot, "HidePanel", Kit::kCentre, {0.f, 0.f}, kSlotSize, Color::FromRGB(0x070B1A, 0.92f), 0.6f)
                            ->gameObject();
    Kit::Text(cover, "Locked", "LOCKED", UiTheme::kSmallSize, true, UiTheme::kTextDim, Kit::kBottom, {0.f, 44.f},
              {260.f, 50.f});
    controller->_hidePanel = cover;

    // One mark per requirement: a coloured pip and the caption of the slot that opens it.
    float y = 122.f;
    // A null requirement still gets a pip, labelled "never", so the pips keep the same indexes as
    // UnlockRequirement. The marks stack downwards from 122 above the slot's bottom edge in steps
    // of 36: 122, 86, 50.
    for (const UpgradeData* required : row->UnlockRequirement) {
        eng::UiImage* pip = Kit::Image(slot, "ProgressSign", Art::Circle, UiTheme::kAccent, Kit::kBottomLeft, {34.f, y},
                                       {26.f, 26.f});
        controller->_imageProgressSign.push_back(pip);
        Kit::Text(pip->gameObject(), "Needs", required ? "after " + CaptionOf(*required) : "never", 24, false,
                  UiTheme::kTextDim, Kit::kLeft, {150.f, 0.f}, {250.f, 34.f}, eng::HAlign::Left)
            ->SetMinFontSize(18);
        y -= 36.f;
    }
}

}  // namespace

void LayoutUpgrade(Kit::ScreenHost& host) {
    const auto screen = Kit::Screen<UI::PanelUpgrade>(host, "PanelUpgrade", PanelName::Upgrade, true);
    UI::PanelUpgrade* panel = screen.Panel;
    GameObject* root = screen.Root;
    GameData* data = GameData::Current();
    // The panel borrows the table from the game data and does not own it.
    panel->_upgradeDatabase = data ? data->UpgradeDatabase.get() : nullptr;

    Kit::Cover(root);
    Kit::Frame(root, "Frame", Kit::kCentre, {0.f, -70.f}, {1040.f, 1700.f});
    panel->_textGoldAmount = Kit::Wallet(root, "GoldWallet", Art::ItemGold, {200.f, -84.f}, UiTheme::kGoldText);
    Kit::Button(root, "BuyGoldButton", "Buy Gold", Kit::ButtonStyle::Gold, Kit::kTopLeft, {510.f, -84.f}, {250.f, 100.f}, 38)
        ->OnClick()
        .AddListener([panel] { panel->OnButtonBuyGoldClicled(); });
    Kit::CloseButton(root, [panel] { panel->Close(); });
    Kit::Title(root, "UPGRADES", -240.f);

    eng::ScrollView* scroll =
        Kit::ScrollList(root, "UpgradeTree", Kit::kCentre, {0.f, -150.f}, {1000.f, 1460.f}, 24.f);
    GameObject* content = scroll->gameObject()->Find("Viewport/Content");
    panel->_rectContentUpgrade = Rt(content);
    // With no table the screen still opens with its wallet, buttons and an empty list.
    if (!panel->_upgradeDatabase || !content) return;

    const auto tiers = Tiers(*panel->_upgradeDatabase);
    int deepest = 0;
    for (const auto& [row, tier] : tiers) deepest = std::max(deepest, tier);
    for (int t = 0; t <= deepest; ++t) {
        // The rows are gathered by walking the table, not the map, because the map is ordered by
        // pointer address; this way a tier keeps the table's order. The lookup with at() cannot
        // miss, since Tiers enters every table row.
        std::vector<UpgradeData*> rows;
        for (const auto& row : panel->_upgradeDatabase->UpgradeDatas)
            if (tiers.at(row.get()) == t) rows.push_back(row.get());
        // A depth can be empty: rows in a circle of two settle at 2 and leave 0 and 1 bare, and an
        // empty table still runs the loop once for depth 0.
        if (rows.empty()) continue;
        // Rounds up to whole lines: four slots give (4 + 2) / 3 = 2 lines, and so a height of 64 +
        // 2 * 270 = 604.
        const int lines = (int(rows.size()) + kColumns - 1) / kColumns;
        const float height = kTierHeading + lines * (kSlotSize.y + 20.f);
        GameObject* tierRow = Kit::Row(content, "Tier " + std::to_string(t + 1), {960.f, height});
        Kit::Text(tierRow, "Heading", "TIER " + std::to_string(t + 1), UiTheme::kSmallSize, true, UiTheme::kTitleBlue,
                  Kit::kTop, {0.f, -34.f}, {900.f, 48.f});
        for (size_t i = 0; i < rows.size(); ++i) {
            // x and y are slot centres measured from the tier's top left corner, with y negative
            // going down. The columns stand at 162.5, 472.5 and 782.5, and the first two lines at
            // -189 and -459. The steps must match the 20 used in the height above, or the slots
            // run out of their tier.
            const float x = 15.f + kSlotSize.x / 2.f + float(i % kColumns) * (kSlotSize.x + 15.f);
            const float y = -kTierHeading - kSlotSize.y / 2.f - float(i / kColumns) * (kSlotSize.y + 20.f);
            BuildSlot(tierRow, rows[i], {x, y});
        }
    }
}

}  // namespace Korvane::Screens
