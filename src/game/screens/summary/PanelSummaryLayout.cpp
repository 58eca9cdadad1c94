/*
 * Builds the panel's object tree and hands its parts to the PanelSummary component by writing them
 * into that component's fields. LayoutSummary makes the screen, then the title, the takings, the
 * ability list and the buttons under one root. RewardLine creates one line of the takings and
 * gives its amount label back through a reference, while AbilityRow returns a template that builds
 * a row when it is called with a parent. The title, takings and ability list are given a fade
 * value of 0 and the buttons are made inactive, so revealing them is left to later code.
 */
#include <string>
#include <string_view>

#include "engine/core/Template.h"
#include "game/art/Art.h"
#include "game/core/ui/UiKit.h"
#include "game/screens/summary/FrameAbilityStatController.h"
#include "game/screens/summary/PanelSummary.h"

// The end-of-run summary: the title with its sparkles, the run's takings, each ability's
// damage, and the double-gold, continue and main-menu buttons.

namespace Korvane::Screens {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;

// Storing the template creates no row. Each call of its function makes a fresh one under the given
// parent and fills the controller's fields with labels and an icon that are still empty.
eng::Template AbilityRow() {
    return {
        "AbilityStatRow", [](GameObject* parent) {
            GameObject* row = Kit::Row(parent, "AbilityStatRow", {820.f, 112.f});
            auto* frame = row->AddComponent<UI::FrameAbilityStatController>();
            frame->_imageAbility = Kit::Image(row, "Icon", "", Color::White(), Kit::kLeft, {64.f, 0.f}, {88.f, 88.f});
            frame->_textAbilityName = Kit::Text(row, "Name", "", 42, true, Color::White(), Kit::kLeft, {370.f, 0.f},
                                                {460.f, 70.f}, eng::HAlign::Left);
            // A name must fit on one line, so it may shrink from size 42, but not below 28.
            frame->_textAbilityName->SetWrap(false);
            frame->_textAbilityName->SetMinFontSize(28);
            frame->_textAbilityDamage = Kit::Text(row, "Damage", "", 44, true, UiTheme::kGoldText, Kit::kRight,
                                                  {-130.f, 0.f}, {220.f, 70.f}, eng::HAlign::Right);
            // The row is returned inactive, so whoever creates it has to activate it before it can
            // be seen.
            row->SetActive(false);
            return row;
        }};
}

// `amount` refers to the caller's own pointer, so the label lands directly in a PanelSummary
// field. The callers step y by 130 (-210, -340, -470) while a line is 110 high, which leaves a gap
// of 20 between lines.
GameObject* RewardLine(GameObject* parent, std::string name, std::string_view icon, float y, eng::Label*& amount) {
    GameObject* line = Kit::Node(parent, std::move(name), Kit::kTop, {0.f, y}, {700.f, 110.f});
    Kit::Image(line, "Icon", icon, Color::White(), Kit::kLeft, {230.f, 0.f}, {96.f, 96.f});
    amount = Kit::Text(line, "Amount", "0", 72, true, Color::White(), Kit::kLeft, {470.f, 0.f}, {300.f, 100.f},
                       eng::HAlign::Left);
    return line;
}

}  // namespace

void LayoutSummary(Kit::ScreenHost& host) {
    const auto screen = Kit::Screen<UI::PanelSummary>(host, "PanelSummary", PanelName::Summary, true);
    auto* summary = screen.Panel;
    GameObject* root = screen.Root;

    // The title starts low and rises to the top once shown.
    GameObject* titleHolder = Kit::Node(root, "TitleHolder", Kit::kCentre, {0.f, -300.f}, {10.f, 10.f});
    eng::Label* title =
        Kit::Text(titleHolder, "Title", "", 120, true, Color::White(), Kit::kCentre, {0.f, 0.f}, {1040.f, 200.f});
    title->SetMinFontSize(60);
    title->SetWrap(false);
    title->SetShadow(true, Color(0.f, 0.f, 0.f, 0.75f), {0.f, 7.f});
    Kit::FadeGroupOn(title->gameObject(), 0.f);
    // This is the title's own rectangle, not the holder's. A local position of (0, 0) therefore
    // lies 300 below the centre of the root.
    summary->_textDestroy = Kit::Rt(title);
    summary->_destroyTextParticleSystems.push_back(
        Kit::Sparkles(title->gameObject(), "EffectLeft", Kit::kLeft, {120.f, 0.f}, true));
    summary->_destroyTextParticleSystems.push_back(
        Kit::Sparkles(title->gameObject(), "EffectRight", Kit::kRight, {-120.f, 0.f}, true));
    // Each entry gives the ending, the font colour and the effect colour, in the field order of
    // UIColorByName. SummaryType::None has no entry, so a lookup must cope with finding nothing.
    summary->_colorList = {
        {SummaryType::Win, Color::FromRGB(0xFFD45C), Color::FromRGB(0xFFC83D)},
        {SummaryType::Lose, Color::FromRGB(0xFF5A5A), Color::FromRGB(0xFF7A3C)},
        {SummaryType::GiveUp, Color::FromRGB(0xB8C6F0), Color::FromRGB(0x8FB4FF)},
    };

    // The run's takings.
    GameObject* rewards = Kit::Node(root, "Rewards", Kit::kCentre, {0.f, 120.f}, {860.f, 640.f});
    Kit::FadeGroupOn(rewards, 0.f);
    Kit::Frame(rewards, "Frame", Kit::kCentre, {0.f, 0.f}, {860.f, 640.f});
    Kit::Text(rewards, "Heading", "REWARDS", 56, true, UiTheme::kGoldText, Kit::kTop, {0.f, -80.f}, {700.f, 80.f});
    RewardLine(rewards, "GoldLine", Art::ItemGold, -210.f, summary->_textGoldAmount);
    RewardLine(rewards, "PearlLine", Art::ItemPearl, -340.f, summary->_textPearlAmount);
    // The egg line is kept as a whole, so its icon and amount can be handled together; gold and
    // pearls are reached through their amount labels alone.
    GameObject* eggLine =
        RewardLine(rewards, "MysteryEggLine", Art::ItemMysteryEgg, -470.f, summary->_textMysteryEggAmount);
    summary->_rectMysteryEgg = Kit::Rt(eggLine);
    summary->_rectRewards = Kit::Rt(rewards);

    // Each ability's damage, highest first.
    GameObject* stats = Kit::Node(root, "AbilityStats", Kit::kCentre, {0.f, 100.f}, {900.f, 1000.f});
    // This block and the takings sit almost on the same spot (y 100 and 120), so they cover each
    // other if both are visible.
    Kit::FadeGroupOn(stats, 0.f);
    Kit::Frame(stats, "Frame", Kit::kCentre, {0.f, 0.f}, {900.f, 1000.f});
    Kit::Text(stats, "Heading", "DAMAGE DEALT", 56, true, UiTheme::kGoldText, Kit::kTop, {0.f, -80.f}, {760.f, 80.f});
    GameObject* content = Kit::List(stats, "Content", 150.f, 20.f, 14.f);
    summary->_rectAbilityStats = Kit::Rt(stats);
    summary->_rectAbilitStatsContent = Kit::Rt(content);
    // This is the template and not a row: the list stays empty until rows are created under the
    // content rectangle.
    summary->_rectFrameAbilityStatController = AbilityRow();

    summary->_button2XGold = Kit::Button(root, "DoubleGoldButton", "2X GOLD", Kit::ButtonStyle::Gold, Kit::kBottom,
                                         {0.f, 470.f}, {560.f, 160.f}, 64);
    summary->_button2XGold->gameObject()->SetActive(false);
    summary->_buttonContinue = Kit::Button(root, "ContinueButton", "Continue", Kit::ButtonStyle::Primary, Kit::kBottom,
                                           {0.f, 260.f}, {560.f, 160.f}, 64);
    summary->_buttonContinue->gameObject()->SetActive(false);
    // Main Menu has the same position and size as Continue, so only one of the two should be
    // active at a time.
    summary->_buttonMainMenu = Kit::Button(root, "MainMenuButton", "Main Menu", Kit::ButtonStyle::Green, Kit::kBottom,
                                           {0.f, 260.f}, {560.f, 160.f}, 64);
    summary->_buttonMainMenu->gameObject()->SetActive(false);
}

}  // namespace Korvane::Screens
