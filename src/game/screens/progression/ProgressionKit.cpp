/*
 * Builds UI objects in the game's look out of engine components. Most builders go through Node,
 * which makes an object under a parent and places it; Image and Text add one component to that
 * object, and Plate, Frame, Title and Wallet are presets over those two. Row and ItemCell set a
 * size but no position. The builders keep no state of their own: they hand back pointers, and the
 * caller fills in the values and wires the clicks.
 */
#include "game/screens/progression/ProgressionKit.h"

#include "game/core/ui/ItemFrameController.h"
#include "game/screens/menu/ButtonEffect.h"

namespace Korvane::Kit {

// The centre is an offset from the anchor point, with y pointing up, so an object hung from a top
// anchor needs a negative y to come down into its parent.
GameObject* Node(GameObject* parent, std::string name, Vec2 anchor, Vec2 centre, Vec2 size) {
    GameObject* object = eng::MakeUiObject(std::move(name), parent);
    Rt(object)->Place(anchor, centre, size, {0.5f, 0.5f});
    return object;
}

eng::UiImage* Image(GameObject* parent, std::string name, std::string_view sprite, Color color, Vec2 anchor,
                    Vec2 centre, Vec2 size, float slice) {
    GameObject* object = Node(parent, std::move(name), anchor, centre, size);
    auto* image = object->AddComponent<eng::UiImage>();
    image->SetSprite(std::string(sprite));
    image->SetColor(color);
    image->SetSlice(slice);
    // Only an unsliced, named sprite keeps its proportions. A sliced one has to stretch to the
    // given size, and without a sprite there are no proportions to keep.
    if (slice <= 0.f && !sprite.empty()) image->SetPreserveAspect(true);
    return image;
}

eng::UiImage* Plate(GameObject* parent, std::string name, Vec2 anchor, Vec2 centre, Vec2 size, Color color,
                    float sliceScale) {
    // The scale thins the sliced border for small plates: Wallet passes 0.6 for a plate 100 high,
    // while Frame keeps the default of 1.
    return Image(parent, std::move(name), Art::Panel, color, anchor, centre, size, Art::kPanelSlice * sliceScale);
}

eng::UiImage* Frame(GameObject* parent, std::string name, Vec2 anchor, Vec2 centre, Vec2 size) {
    return Plate(parent, std::move(name), anchor, centre, size);
}

eng::Label* Text(GameObject* parent, std::string name, std::string text, int fontSize, bool bold, Color color,
                 Vec2 anchor, Vec2 centre, Vec2 box, eng::HAlign align) {
    GameObject* object = Node(parent, std::move(name), anchor, centre, box);
    auto* label = object->AddComponent<eng::Label>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->SetBold(bold);
    label->SetColor(color);
    label->SetAlignment(align);
    if (bold && fontSize >= UiTheme::kHeadingSize) label->SetShadow(true);
    return label;
}

eng::Label* Title(GameObject* parent, std::string text, float y, Color color) {
    return Text(parent, "Title", std::move(text), 96, true, color, kTop, {0.f, y}, {900.f, 130.f});
}

namespace {

const char* ButtonSprite(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::Green: return Art::ButtonGreen;
        case ButtonStyle::Red: return Art::ButtonRed;
        case ButtonStyle::Gold: return Art::ButtonGold;
        case ButtonStyle::Neutral: return Art::ButtonWhite;
        // Primary leaves the switch for the return below, which also catches a value outside the
        // enum. With no default case, a compiler that checks enum switches can point out a style
        // added later.
        case ButtonStyle::Primary: break;
    }
    return Art::Button;
}

}  // namespace

eng::Button* Button(GameObject* parent, std::string name, std::string caption, ButtonStyle style, Vec2 anchor,
                    Vec2 centre, Vec2 size, int fontSize) {
    GameObject* object = Node(parent, std::move(name), anchor, centre, size);
    auto* face = object->AddComponent<eng::UiImage>();
    face->SetSprite(ButtonSprite(style));
    face->SetSlice(Art::kButtonSlice);
    // Neutral gets its blue from this tint over the white button art; the other styles have
    // coloured art of their own, which a white tint leaves as drawn.
    face->SetColor(style == ButtonStyle::Neutral ? Color::FromRGB(0x4A5C96) : Color::White());
    face->SetRaycastTarget(true);
    auto* button = object->AddComponent<eng::Button>();
    // The caption box is smaller than the face and sits 6 above its middle. A 128 by 128 close
    // button leaves 92 by 98 for its "X".
    eng::Label* label = Text(object, "Label", std::move(caption), fontSize, true, Color::White(), kCentre, {0.f, 6.f},
                             {size.x - 36.f, size.y - 30.f});
    // Set after Text, so this softer shadow replaces the one Text may already have given a bold
    // caption of heading size.
    label->SetShadow(true, Color(0.f, 0.f, 0.f, 0.45f), {0.f, 3.f});
    label->SetMinFontSize(24);
    // The caption stays on one line, so a long one has to fit by size, down to the minimum of 24
    // set above.
    label->SetWrap(false);
    object->AddComponent<ButtonEffect>();
    return button;
}

eng::Button* CloseButton(GameObject* parent, std::function<void()> onClick, Vec2 anchor, Vec2 centre) {
    eng::Button* button = Button(parent, "CloseButton", "X", ButtonStyle::Neutral, anchor, centre, {128.f, 128.f}, 56);
    // Calling an empty std::function throws, so an empty one is not added. The caller can still
    // add a listener to the returned button.
    if (onClick) button->OnClick().AddListener(std::move(onClick));
    return button;
}

// Returns the amount label, which reads "0" until the caller sets it. Along the 320 wide plate the
// icon covers 14 to 90 and the amount 90 to 290, so a wider icon would run into the digits.
eng::Label* Wallet(GameObject* parent, std::string name, std::string_view icon, Vec2 centre, Color color) {
    eng::UiImage* plate = Plate(parent, std::move(name), kTopLeft, centre, {320.f, 100.f}, Color::White(), 0.6f);
    GameObject* pill = plate->gameObject();
    Image(pill, "Icon", icon, Color::White(), kLeft, {52.f, 0.f}, {76.f, 76.f});
    return Text(pill, "Amount", "0", 50, true, color, kLeft, {190.f, 0.f}, {200.f, 80.f}, eng::HAlign::Left);
}

Header WalletHeader(GameObject* root) {
    Header header;
    header.Gold = Wallet(root, "GoldWallet", Art::ItemGold, {200.f, -84.f}, UiTheme::kGoldText);
    // The plates are 320 wide and centred at 200 and 545, so they cover 40 to 360 and 385 to 705,
    // with a gap of 25.
    header.Energy = Wallet(root, "EnergyWallet", Art::ItemEnergy, {545.f, -84.f}, UiTheme::kTitleBlue);
    return header;
}

// Makes only the clickable background. The caller adds the content under Object and a listener on
// Button; until then a press has only its visual effect.
Card MakeCard(GameObject* parent, std::string name, std::string_view sprite, float slice, Vec2 anchor, Vec2 centre,
              Vec2 size) {
    Card card;
    card.Object = Node(parent, std::move(name), anchor, centre, size);
    card.Background = card.Object->AddComponent<eng::UiImage>();
    card.Background->SetSprite(std::string(sprite));
    card.Background->SetSlice(slice);
    card.Background->SetRaycastTarget(true);
    card.Button = card.Object->AddComponent<eng::Button>();
    card.Button->SetPressScale(0.97f);
    card.Object->AddComponent<ButtonEffect>();
    return card;
}

// Takes no anchor or centre: only the size is set here, and the position is left to the parent
// that holds the rows.
GameObject* Row(GameObject* parent, std::string name, Vec2 size, Color color) {
    GameObject* row = eng::MakeUiObject(std::move(name), parent);
    Rt(row)->SetSizeDelta(size);
    auto* back = row->AddComponent<eng::UiImage>();
    back->SetSprite(Art::ButtonWhite);
    back->SetSlice(Art::kButtonSlice * 0.6f);
    back->SetColor(color);
    return row;
}

eng::ScrollView* ScrollList(GameObject* parent, std::string name, Vec2 anchor, Vec2 centre, Vec2 size, float spacing) {
    eng::ScrollView* scroll = eng::MakeScrollView(parent, std::move(name), size, spacing);
    // The size goes in twice, once to build the view and once here, because Place sets anchor,
    // centre and size together. Slider does the same.
    Rt(scroll)->Place(anchor, centre, size, {0.5f, 0.5f});
    return scroll;
}

// The offsets below are fitted to a cell 210 high. Measured from the bottom, the count covers 9 to
// 55, the icon 61 to 157 and the name 160 to 200, so a change to one part or to kItemCellSize can
// make them overlap.
GameObject* ItemCell(GameObject* parent) {
    GameObject* cell = eng::MakeUiObject("EmptyItem", parent);
    Rt(cell)->SetSizeDelta(kItemCellSize);
    auto* border = cell->AddComponent<eng::UiImage>();
    border->SetSprite(Art::IconFrame);
    border->SetSlice(Art::kIconFrameSlice);
    border->SetColor(UiTheme::kAccent);
    eng::Label* name = Text(cell, "ItemName", "", UiTheme::kSmallSize - 4, true, UiTheme::kTextDim, kTop, {0.f, -30.f},
                            {kItemCellSize.x - 24.f, 40.f});
    name->SetMinFontSize(18);
    // Starts clear, and the labels start empty, so a cell that has not been filled shows only its
    // border.
    eng::UiImage* icon = eng::MakeImage(cell, "ItemSprite", Color::Clear(), {}, {96.f, 96.f});
    icon->SetPreserveAspect(true);
    Rt(icon)->Place(kCentre, {0.f, 4.f}, {96.f, 96.f}, {0.5f, 0.5f});
    eng::Label* count = Text(cell, "ItemCount", "", UiTheme::kBodySize, true, UiTheme::kGold, kBottom, {0.f, 32.f},
                             {kItemCellSize.x - 20.f, 46.f});
    count->SetShadow(true);
    count->SetMinFontSize(22);
    // Comes last because the controller is handed all four parts, which must exist by then.
    cell->AddComponent<ItemFrameController>()->SetParts(name, count, border, icon);
    return cell;
}

eng::Slider* Slider(GameObject* parent, std::string name, Vec2 anchor, Vec2 centre, Vec2 size, bool interactable) {
    eng::Slider* slider = eng::MakeSlider(parent, std::move(name), size, interactable);
    Rt(slider)->Place(anchor, centre, size, {0.5f, 0.5f});
    return slider;
}

}  // namespace Korvane::Kit
