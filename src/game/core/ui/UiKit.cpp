/*
 * Builds interface objects through layers of free functions that keep no state of their own. Most
 * elements start at Node, which creates and places an object; Image and Text add a component to
 * it, and composites such as Plate, Button and Wallet are made from those. A caller gets back the
 * part it is likely to change later, such as a wallet's amount label. Children draw in creation
 * order, so a background has to be made before what lies on it. RegisterPanel and FindScreen work
 * on the same PanelList that UIManager searches to open panels and to answer the back key.
 */
#include "game/core/ui/UiKit.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiSprites.h"
#include "game/art/Art.h"
#include "game/core/ui/ButtonEffect.h"
#include "game/core/ui/ItemFrameController.h"
#include "game/core/ui/UiParticles.h"

namespace Korvane::Kit {

// --- Screens ------------------------------------------------------------------------------

GameObject* PanelRoot(GameObject* parent, std::string name, bool blocksInput) {
    return eng::MakePanelRoot(parent, std::move(name), blocksInput, UiTheme::kBackdrop);
}

// With no manager or no panel this does nothing, so a layout can run without a registry.
// Duplicates are not checked: a second panel of the same name is stored, but searches by name stop
// at the first one.
void RegisterPanel(ScreenHost& host, UI::Panel* panel) {
    if (host.UIManager && panel) host.UIManager->PanelList.push_back(panel);
}

// Takes the first match in registration order, the same one OpenPanel would open, whether or not
// it is open now. References that no longer resolve to a panel are skipped. A screen can be found
// only after its own layout has registered it.
UI::Panel* FindScreen(const ScreenHost& host, PanelName panelName) {
    if (!host.UIManager) return nullptr;
    for (const eng::Ref<UI::Panel>& ref : host.UIManager->PanelList)
        if (UI::Panel* panel = ref.Get(); panel && panel->PanelName == panelName) return panel;
    return nullptr;
}

// --- Elements -----------------------------------------------------------------------------

GameObject* Node(GameObject* parent, std::string name, Vec2 anchor, Vec2 centre, Vec2 size) {
    GameObject* object = eng::MakeUiObject(std::move(name), parent);
    // The middle pivot makes `centre` the element's true centre, whichever anchor is used. With
    // kTop, a centre of {0, -250} and a height of 130, the element spans 185 to 315 units below
    // the parent's top.
    Rt(object)->Place(anchor, centre, size, {0.5f, 0.5f});
    return object;
}

GameObject* Filler(GameObject* parent, std::string name) {
    GameObject* object = eng::MakeUiObject(std::move(name), parent);
    Rt(object)->Stretch();
    return object;
}

eng::UiImage* Image(GameObject* parent, std::string name, std::string_view sprite, Color color, Vec2 anchor,
                    Vec2 centre, Vec2 size, float slice) {
    GameObject* object = Node(parent, std::move(name), anchor, centre, size);
    auto* image = object->AddComponent<eng::UiImage>();
    image->SetSprite(std::string(sprite));
    image->SetColor(color);
    image->SetSlice(slice);
    // A sliced sprite has to stretch to the full size, so only an unsliced one keeps its aspect.
    // Without a sprite there is no aspect to keep, and the colour fills the whole size.
    if (slice <= 0.f && !sprite.empty()) image->SetPreserveAspect(true);
    return image;
}

// Create it before the screen's content: siblings draw in order, and a later cover would hide what
// was made before it.
eng::UiImage* Cover(GameObject* parent) {
    auto* image = Filler(parent, "Cover")->AddComponent<eng::UiImage>();
    image->SetSprite(Art::WhitePixel);
    image->SetColor(Color::FromRGB(0x03060F, 0.96f));
    return image;
}

// A sliceScale below 1 thins the corners for small plates, as Wallet does with 0.6. It must stay
// above 0: a slice of 0 makes Image treat the sprite as unsliced and keep its aspect.
eng::UiImage* Plate(GameObject* parent, std::string name, Vec2 anchor, Vec2 centre, Vec2 size, Color color,
                    float sliceScale) {
    return Image(parent, std::move(name), Art::Panel, color, anchor, centre, size, Art::kPanelSlice * sliceScale);
}

eng::UiImage* Frame(GameObject* parent, std::string name, Vec2 anchor, Vec2 centre, Vec2 size) {
    return Plate(parent, std::move(name), anchor, centre, size);
}

eng::UiImage* Box(GameObject* parent, std::string name, Vec2 anchor, Vec2 centre, Vec2 size, Color color) {
    GameObject* o = Node(parent, std::move(name), anchor, centre, size);
    // Children draw in order: the soft shadow first, then the body, then its outline.
    eng::UiImage* shadow = eng::MakeImage(o, "Shadow", UiTheme::kShadow, eng::UiSprite::kShadow);
    // Negative insets push the shadow outside the box, by 30 to 44 units depending on the side, so
    // that it shows around the body.
    Rt(shadow)->Stretch(-36.f, -30.f, -36.f, -44.f);
    eng::UiImage* body = eng::MakeImage(o, "Body", color, eng::UiSprite::kRound);
    body->SetSlice(eng::UiSprite::kRoundSlice);
    Rt(body)->Stretch();
    eng::UiImage* edge = eng::MakeImage(o, "Edge", UiTheme::kPanelEdge, eng::UiSprite::kOutline);
    edge->SetSlice(eng::UiSprite::kRoundSlice);
    Rt(edge)->Stretch();
    // The box's own image is invisible: it carries the colour for callers and blocks touches.
    auto* img = o->AddComponent<eng::UiImage>();
    img->SetColor(Color::Clear());
    img->SetRaycastTarget(true);
    return img;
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
    // Labels that miss this condition can still get a shadow from their caller, as the item count
    // does. Button and MakeBar call SetShadow again with their own colour and offset, whatever the
    // font size.
    if (bold && fontSize >= UiTheme::kHeadingSize) label->SetShadow(true);
    return label;
}

eng::Label* Title(GameObject* parent, std::string text, float y, Color color) {
    return Text(parent, "Title", std::move(text), 96, true, color, kTop, {0.f, y}, {900.f, 130.f});
}

// Adds a new group on each call without looking for an existing one, so use it once per object and
// not on a panel root, which already has its group.
eng::CanvasGroup* FadeGroupOn(GameObject* object, float alpha) {
    auto* group = object->AddComponent<eng::CanvasGroup>();
    group->SetAlpha(alpha);
    return group;
}

// --- Buttons ------------------------------------------------------------------------------

namespace {

// The switch has no default, so a compiler that checks enum switches can point out a style added
// later. Until it gets a case, such a style falls through to the plain button sprite, like
// Primary.
const char* ButtonSprite(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::Green: return Art::ButtonGreen;
        case ButtonStyle::Red: return Art::ButtonRed;
        case ButtonStyle::Gold: return Art::ButtonGold;
        case ButtonStyle::Neutral: return Art::ButtonWhite;
        case ButtonStyle::Primary: break;
    }
    return Art::Button;
}

}  // namespace

Color ButtonColor(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::Primary: return UiTheme::kButtonPrimary;
        case ButtonStyle::Green: return UiTheme::kButtonGreen;
        case ButtonStyle::Red: return UiTheme::kButtonRed;
        case ButtonStyle::Neutral: return UiTheme::kButtonNeutral;
        case ButtonStyle::Gold: return UiTheme::kButtonGold;
    }
    return UiTheme::kButtonPrimary;
}

// The caption box is the button's size less 36 by 30 units, so the size must be larger than that.
// A 480 x 150 button leaves 444 x 120 for the text.
eng::Button* Button(GameObject* parent, std::string name, std::string caption, ButtonStyle style, Vec2 anchor,
                    Vec2 centre, Vec2 size, int fontSize) {
    GameObject* object = Node(parent, std::move(name), anchor, centre, size);
    auto* face = object->AddComponent<eng::UiImage>();
    face->SetSprite(ButtonSprite(style));
    face->SetSlice(Art::kButtonSlice);
    // The neutral style uses the white sprite and gets its colour from this tint. The other
    // sprites already carry their colour, and white leaves them unchanged.
    face->SetColor(style == ButtonStyle::Neutral ? Color::FromRGB(0x4A5C96) : Color::White());
    face->SetRaycastTarget(true);
    auto* button = object->AddComponent<eng::Button>();
    eng::Label* label = Text(object, "Label", std::move(caption), fontSize, true, Color::White(), kCentre, {0.f, 6.f},
                             {size.x - 36.f, size.y - 30.f});
    label->SetShadow(true, Color(0.f, 0.f, 0.f, 0.45f), {0.f, 3.f});
    // A long caption shrinks on its single line, down to size 24, instead of wrapping out of the
    // button's face.
    label->SetMinFontSize(24);
    label->SetWrap(false);
    object->AddComponent<ButtonEffect>();
    return button;
}

eng::Button* RoundButton(GameObject* parent, std::string name, std::string caption, ButtonStyle style, Vec2 anchor,
                         Vec2 centre, Vec2 size) {
    eng::Button* button = eng::MakeButton(parent, std::move(name), std::move(caption), ButtonColor(style), size);
    Rt(button)->Place(anchor, centre, size, {0.5f, 0.5f});
    return button;
}

// With the default anchor and centre, the 128-unit square ends 26 units from the parent's right
// edge and 22 below its top.
eng::Button* CloseButton(GameObject* parent, std::function<void()> onClick, Vec2 anchor, Vec2 centre) {
    eng::Button* button = Button(parent, "CloseButton", "X", ButtonStyle::Neutral, anchor, centre, {128.f, 128.f}, 56);
    // An empty std::function throws when called, so it is not registered. The button is still
    // made, and the caller can add a listener later.
    if (onClick) button->OnClick().AddListener(std::move(onClick));
    return button;
}

// --- Counters, bars, cards, lists, cells ---------------------------------------------------

eng::Label* Wallet(GameObject* parent, std::string name, std::string_view icon, Vec2 centre, Color color) {
    // Across the 320-unit plate the icon takes 14 to 90 and the amount 90 to 290, so a wider icon
    // would run into the digits. The amount reads "0" until the screen writes to the returned
    // label.
    eng::UiImage* plate = Plate(parent, std::move(name), kTopLeft, centre, {320.f, 100.f}, Color::White(), 0.6f);
    GameObject* pill = plate->gameObject();
    Image(pill, "Icon", icon, Color::White(), kLeft, {52.f, 0.f}, {76.f, 76.f});
    return Text(pill, "Amount", "0", 50, true, color, kLeft, {190.f, 0.f}, {200.f, 80.f}, eng::HAlign::Left);
}

Header WalletHeader(GameObject* root) {
    Header header;
    // The plates are 320 wide, so gold spans 40 to 360 and energy 385 to 705, with a gap of 25.
    // Widening Wallet's plate means moving these centres too.
    header.Gold = Wallet(root, "GoldWallet", Art::ItemGold, {200.f, -84.f}, UiTheme::kGoldText);
    header.Energy = Wallet(root, "EnergyWallet", Art::ItemEnergy, {545.f, -84.f}, UiTheme::kTitleBlue);
    return header;
}

Bar MakeBar(GameObject* parent, std::string name, Vec2 anchor, Vec2 centre, Vec2 size, Color fillColor, int fontSize) {
    GameObject* track = Node(parent, std::move(name), anchor, centre, size);
    auto* back = track->AddComponent<eng::UiImage>();
    back->SetSprite(Art::BarBack);
    back->SetSlice(Art::kBarSlice);
    Bar bar;
    GameObject* fillObject = Filler(track, "Fill");
    bar.Fill = fillObject->AddComponent<eng::UiImage>();
    bar.Fill->SetSprite(Art::BarFill);
    bar.Fill->SetSlice(Art::kBarSlice);
    bar.Fill->SetColor(fillColor);
    // The fill object always covers the whole track; progress is shown through the image's fill
    // amount, not by resizing it. The text is created after the fill so that it draws on top.
    bar.Fill->SetFillMethod(eng::FillMethod::Horizontal);
    bar.Text = Text(track, "Text", "", fontSize, true, Color::White(), kCentre, {0.f, 0.f}, size);
    bar.Text->SetShadow(true, Color(0.f, 0.f, 0.f, 0.7f), {0.f, 2.f});
    return bar;
}

// The card comes without content: the caller hangs pictures and labels under Object. Unlike Image,
// a slice of 0 does not turn on aspect keeping here.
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

GameObject* Row(GameObject* parent, std::string name, Vec2 size, Color color) {
    GameObject* row = eng::MakeUiObject(std::move(name), parent);
    Rt(row)->SetSizeDelta(size);
    auto* back = row->AddComponent<eng::UiImage>();
    back->SetSprite(Art::ButtonWhite);
    back->SetSlice(Art::kButtonSlice * 0.6f);
    back->SetColor(color);
    return row;
}

GameObject* List(GameObject* parent, std::string name, float top, float inset, float spacing) {
    GameObject* content = eng::MakeUiObject(std::move(name), parent);
    // The anchors span the parent's top edge, so the width is the parent's less twice the inset:
    // 960 with an inset of 40 gives 880. The pivot is at the top, so the list grows downwards as
    // fitContent sets its height from the rows.
    Rt(content)->Assign({0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, -top}, {-2.f * inset, 0.f});
    auto* layout = content->AddComponent<eng::VerticalLayout>();
    layout->spacing = spacing;
    layout->fitContent = true;
    return content;
}

eng::ScrollView* ScrollList(GameObject* parent, std::string name, Vec2 anchor, Vec2 centre, Vec2 size, float spacing) {
    eng::ScrollView* scroll = eng::MakeScrollView(parent, std::move(name), size, spacing);
    Rt(scroll)->Place(anchor, centre, size, {0.5f, 0.5f});
    return scroll;
}

// The parts are stacked to fit 210 units: measured from the top, the name takes 10 to 50, the icon
// 53 to 149 and the count 155 to 201. Changing one size or the cell's height means checking the
// others.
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
    // The icon shows once Setup names the item.
    eng::UiImage* icon = eng::MakeImage(cell, "ItemSprite", Color::Clear(), {}, {96.f, 96.f});
    icon->SetPreserveAspect(true);
    Rt(icon)->Place(kCentre, {0.f, 4.f}, {96.f, 96.f}, {0.5f, 0.5f});
    eng::Label* count = Text(cell, "ItemCount", "", UiTheme::kBodySize, true, UiTheme::kGold, kBottom, {0.f, 32.f},
                             {kItemCellSize.x - 20.f, 46.f});
    count->SetShadow(true);
    count->SetMinFontSize(22);
    // Hand over the parts once all exist, and in this order: the two labels share a type, as do
    // the two images, so a swapped pair would still compile.
    cell->AddComponent<ItemFrameController>()->SetParts(name, count, border, icon);
    return cell;
}

// --- Controls and effects ------------------------------------------------------------------

eng::Slider* Slider(GameObject* parent, std::string name, Vec2 anchor, Vec2 centre, Vec2 size, bool interactable) {
    eng::Slider* slider =
        eng::MakeSlider(parent, std::move(name), size, interactable, UiTheme::kAccent, UiTheme::kInset);
    Rt(slider)->Place(anchor, centre, size, {0.5f, 0.5f});
    return slider;
}

eng::InputField* InputField(GameObject* parent, std::string name, std::string placeholder, Vec2 anchor, Vec2 centre,
                            Vec2 size) {
    eng::InputField* field = eng::MakeInputField(parent, std::move(name), std::move(placeholder), size, UiTheme::kInset,
                                                 UiTheme::kPanelEdge, UiTheme::kTextDim);
    Rt(field)->Place(anchor, centre, size, {0.5f, 0.5f});
    return field;
}

// The 10 x 10 node only marks the position; particles start on a circle of radius 90 or 50 and fly
// beyond it.
eng::ParticleSystem* Sparkles(GameObject* parent, std::string name, Vec2 anchor, Vec2 centre, bool looping) {
    GameObject* object = Node(parent, std::move(name), anchor, centre, {10.f, 10.f});
    auto* system = object->AddComponent<eng::ParticleSystem>();
    system->main.loop = looping;
    system->main.duration = looping ? 2.f : 1.f;
    system->main.playOnAwake = looping;
    system->main.startLifetime = {0.5f, 1.1f};
    system->main.startSpeed = looping ? eng::MinMax{40.f, 140.f} : eng::MinMax{220.f, 480.f};
    system->main.startSize = looping ? eng::MinMax{14.f, 34.f} : eng::MinMax{18.f, 40.f};
    // In world space, particles already in flight do not follow the emitter when it moves.
    system->main.simulationSpace = eng::SimulationSpace::World;
    system->shape.shape = eng::ParticleShape::Circle;
    system->shape.radius = looping ? 90.f : 50.f;
    // At 22 per second and lifetimes of up to 1.1 seconds, the glitter keeps about 24 particles
    // alive at most. The one-shot has a rate of 0, so its particles come only from the burst of 48
    // below, once Play is called.
    system->emission.rateOverTime = looping ? 22.f : 0.f;
    if (!looping) system->emission.bursts.push_back({0.f, 48, 1, 0.1f});
    system->look.sprite = Art::Spark;
    system->look.endSize = 0.2f;
    object->AddComponent<UI::UiParticles>();
    return system;
}

}  // namespace Korvane::Kit
