/*
 * Builds the level-up screen and wires it to PanelLevelUP. LayoutLevelUp creates the panel, then
 * stores in its fields the widgets made by AbilityCard and PriceButton, along with the table of
 * qualities that the panel searches on each draw. Texts that change start as blanks or "0" and are
 * written later by the panel and its cards.
 */
#include <functional>
#include <string>

#include "game/art/Art.h"
#include "game/art/ScreenArt.h"
#include "game/core/ui/UiKit.h"
#include "game/screens/levelup/AbilitySlotController.h"
#include "game/screens/levelup/PanelLevelUP.h"

// The level-up choice: the title, the skill points, three ability cards and the two
// gold buttons (a skill point, new cards).

namespace Korvane::Screens {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;

// Builds card number index + 1 and connects its widgets to a new slot controller. The controller
// skips a widget that is null, so a field left unset here would show up only as a part of the card
// that never changes.
UI::AbilitySlotController* AbilityCard(GameObject* parent, int index, float centreY) {
    const Kit::Card card =
        Kit::MakeCard(parent, "AbilityCard" + std::to_string(index + 1), ScreenArt::CardBackgrounds[0],
                      ScreenArt::kCardSlice, Kit::kTop, {0.f, centreY}, {960.f, 300.f});
    auto* slot = card.Object->AddComponent<UI::AbilitySlotController>();
    slot->_imageBackground = card.Background;
    slot->_abilityButton = card.Button;

    Kit::Image(card.Object, "IconFrame", Art::IconFrame, Color::FromRGB(0xC8D4FF), Kit::kLeft, {140.f, 0.f},
               {200.f, 200.f}, Art::kIconFrameSlice);
    slot->_imageAbility = Kit::Image(card.Object, "Icon", "", Color::White(), Kit::kLeft, {140.f, 0.f}, {160.f, 160.f});
    // Ability icons need not be square; this fits them into the 160 by 160 box without stretching.
    slot->_imageAbility->SetPreserveAspect(true);
    slot->_textAbilityName = Kit::Text(card.Object, "Name", "", 52, true, Color::White(), Kit::kTopLeft, {520.f, -62.f},
                                       {480.f, 70.f}, eng::HAlign::Left);
    slot->_textAbilityName->SetMinFontSize(32);
    // The name has one line beside the level plate: its box ends 760 units from the card's left
    // edge and the plate begins at 765. A second line would run down into the bonus text.
    slot->_textAbilityName->SetWrap(false);
    GameObject* levelPlate = Kit::Node(card.Object, "LevelPlate", Kit::kTopRight, {-110.f, -62.f}, {170.f, 70.f});
    auto* plate = levelPlate->AddComponent<eng::UiImage>();
    plate->SetSprite(Art::ButtonWhite);
    plate->SetSlice(Art::kButtonSlice * 0.6f);
    plate->SetColor(Color::FromRGB(0x0A0F26, 0.85f));
    slot->_textAbilityLevel =
        Kit::Text(levelPlate, "Level", "", 40, true, UiTheme::kGoldText, Kit::kCentre, {0.f, 2.f}, {160.f, 60.f});
    slot->_textAbilityBonus = Kit::Text(card.Object, "Bonus", "", 36, true, Color::White(), Kit::kTopLeft,
                                        {600.f, -192.f}, {640.f, 160.f}, eng::HAlign::Left);
    slot->_textAbilityBonus->SetMinFontSize(24);
    // The card's caption: what a tap on it does.
    GameObject* choose = Kit::Node(card.Object, "Choose", Kit::kBottomRight, {-110.f, 52.f}, {170.f, 60.f});
    // Only a picture: the tap is taken by the card's own button, which SetAbility binds, so no
    // listener is added here.
    auto* chooseBack = choose->AddComponent<eng::UiImage>();
    chooseBack->SetSprite(Art::ButtonGreen);
    chooseBack->SetSlice(Art::kButtonSlice * 0.5f);
    // A child of the card and not of the green plate, added after it so that the text is drawn on
    // top.
    Kit::Text(card.Object, "Label", "SELECT", 30, true, Color::White(), Kit::kBottomRight, {-110.f, 55.f},
              {160.f, 50.f});
    return slot;
}

// Returns the price label, not the button, because the price is the part the panel rewrites after
// each purchase. The click handler is bound here once and stays for the life of the button.
eng::Label* PriceButton(GameObject* parent, std::string name, std::string caption, Kit::ButtonStyle style, Vec2 centre,
                        const std::function<void()>& onClick) {
    eng::Button* button =
        Kit::Button(parent, std::move(name), std::move(caption), style, Kit::kBottom, centre, {470.f, 180.f}, 44);
    // Moves the button's own caption to the upper part, which frees the lower part for the coin
    // and the price.
    if (GameObject* label = button->gameObject()->Find("Label"))
        Kit::Rt(label)->Place(Kit::kTop, {0.f, -58.f}, {430.f, 60.f}, {0.5f, 0.5f});
    button->OnClick().AddListener(onClick);
    Kit::Image(button->gameObject(), "Coin", Art::ItemGold, Color::White(), Kit::kBottom, {-50.f, 62.f}, {54.f, 54.f});
    return Kit::Text(button->gameObject(), "Price", "0", 48, true, Color::White(), Kit::kBottom, {40.f, 62.f},
                     {130.f, 60.f}, eng::HAlign::Left);
}

}  // namespace

void LayoutLevelUp(Kit::ScreenHost& host) {
    const auto screen = Kit::Screen<UI::PanelLevelUP>(host, "PanelLevelUP", PanelName::LevelUP, true);
    auto* levelUp = screen.Panel;
    GameObject* root = screen.Root;

    eng::Label* title =
        Kit::Text(root, "Title", "LEVEL UP!", 120, true, UiTheme::kGoldText, Kit::kTop, {0.f, -370.f}, {1000.f, 150.f});
    title->SetShadow(true, Color::FromRGB(0x5A2A00, 0.9f), {0.f, 6.f});
    Kit::Text(root, "Hint", "Choose an upgrade", 40, false, UiTheme::kTextDim, Kit::kTop, {0.f, -462.f}, {900.f, 56.f});

    GameObject* points = Kit::Node(root, "SkillPoints", Kit::kTop, {0.f, -556.f}, {540.f, 96.f});
    auto* plate = points->AddComponent<eng::UiImage>();
    plate->SetSprite(Art::Panel);
    plate->SetSlice(Art::kPanelSlice * 0.6f);
    Kit::Text(points, "Caption", "SKILL POINTS", 34, true, UiTheme::kTextDim, Kit::kLeft, {190.f, 0.f}, {320.f, 60.f});
    levelUp->_textPlayerSkillPointAmount =
        Kit::Text(points, "Amount", "0", 60, true, Color::FromRGB(0x6CFF9E), Kit::kRight, {-80.f, 0.f}, {120.f, 80.f});
    levelUp->_particleLevelEffect = Kit::Sparkles(points, "LevelEffect", Kit::kCentre, {0.f, 0.f}, false);

    GameObject* content = Kit::Filler(root, "Cards");
    levelUp->_contentArea = Kit::Rt(content);
    // The order matters, since LoadAbility puts ability i of a draw on slot i. Centres fall at
    // -790, -1110 and -1430; with cards 300 tall, the step of 320 leaves a gap of 20.
    for (int i = 0; i < 3; ++i) levelUp->_abilitySlots.push_back(AbilityCard(content, i, -790.f - 320.f * float(i)));

    // IDs count from 1, to match the level a card offers, while the enum and the sprite array
    // count from 0: ID 1 pairs with QualityLevel(0) and the first background.
    for (int id = 1; id <= ScreenArt::kQualityCount; ++id)
        levelUp->_qualities.push_back(
            {id, UI::QualityLevel(id - 1), Color::White(), ScreenArt::CardBackgrounds[size_t(id - 1)]});

    // Both handlers keep a plain pointer to the panel, which belongs to the same screen as the
    // buttons. They call the methods that ask first, so a tap here never spends gold by itself.
    levelUp->_textSkillPointGoldAmount = PriceButton(root, "SkillPointButton", "+1 Skill Point", Kit::ButtonStyle::Gold,
                                                     {-250.f, 200.f}, [levelUp] { levelUp->OnSkillPointButton(); });
    levelUp->_textChangeSkillGoldAmount =
        PriceButton(root, "ChangeSkillsButton", "Change Skills", Kit::ButtonStyle::Primary, {250.f, 200.f},
                    [levelUp] { levelUp->OnChangeSkillsButton(); });
}

}  // namespace Korvane::Screens
