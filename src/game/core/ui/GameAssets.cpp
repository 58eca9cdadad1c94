/*
 * Builds the pop-up box and the item cell in code and registers their builders as named templates
 * beside that of a holder object. The first call of Instance registers whatever is missing, copies
 * the holder and keeps a reference to it. While the holder is being built it looks the other two
 * templates up by name and stores them in its fields, from which PanelPopUP then copies its boxes.
 * The box in turn takes the item cell template along for its reward list.
 */
#include "game/core/ui/GameAssets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiSprites.h"
#include "game/art/InterfaceArt.h"
#include "game/core/data/GameData.h"
#include "game/core/ui/ItemFrameController.h"
#include "game/core/ui/PanelPopUP.h"
#include "game/core/ui/UiKit.h"

namespace Korvane {
namespace {

using Kit::Rt;
using Kit::Vec2;

// Pop-up boxes draw above every screen, below the loading cover.
constexpr int kPopUpSortOrder = 100;
constexpr Vec2 kBoxSize{1000.f, 880.f};
// PanelPopUP centres a pair at x -300 and 300, so two 330 wide buttons leave 270 between them and
// 35 to each side of the 1000 wide box.
constexpr Vec2 kButtonSize{330.f, 140.f};

eng::GameObject* BuildItemCell(eng::GameObject* parent) { return Kit::ItemCell(parent); }

// Builds a hidden box with empty texts and unplaced buttons; PanelPopUP::Setup fills and opens it.
// The PanelPopUP sits on the canvas object and its root is a child, so hiding the root leaves the
// component's own object active.
eng::GameObject* BuildMessagePopUp(eng::GameObject* parent) {
    eng::GameObject* top = eng::MakeCanvas("PanelPopUP", kPopUpSortOrder, parent);
    auto* box = top->AddComponent<PanelPopUP>();
    box->PanelName = PanelName::PopUP;
    // Full screen, dimming and taking every touch: nothing below is pressed while a box is up.
    eng::GameObject* root = Kit::PanelRoot(top, "PopUP");

    // The decoration of an animated message: a warm glow rising behind the box.
    eng::UiImage* animations = Kit::Image(root, "Animations", Art::Glow, UiTheme::kGold.WithAlpha(0.4f), Kit::kCentre,
                                          {0.f, kBoxSize.y * 0.5f + 30.f}, {1100.f, 520.f});
    animations->SetPreserveAspect(false);  // a wide glow
    eng::UiImage* frameImage = Kit::Box(root, "Box", Kit::kCentre, {0.f, 0.f}, kBoxSize);
    eng::GameObject* frame = frameImage->gameObject();

    eng::Label* title = Kit::Text(frame, "Title", "", UiTheme::kTitleSize + 8, true, UiTheme::kGold, Kit::kTop,
                                  {0.f, -100.f}, {kBoxSize.x - 100.f, 110.f});
    title->SetMinFontSize(40);
    eng::UiImage* rule = Kit::Image(frame, "Rule", eng::UiSprite::kWhite, UiTheme::kPanelEdge, Kit::kTop, {0.f, -178.f},
                                    {kBoxSize.x - 220.f, 3.f});
    rule->SetPreserveAspect(false);  // a thin line
    eng::Label* message = Kit::Text(frame, "Message", "", UiTheme::kHeadingSize, false, UiTheme::kText, Kit::kCentre,
                                    {0.f, 26.f}, {kBoxSize.x - 140.f, 420.f});
    message->SetWrap(true);
    message->SetMinFontSize(28);

    // Shares the middle of the box with the message: a box fills one of the two and leaves the
    // other empty.
    eng::GameObject* content = Kit::Node(frame, "Content", Kit::kCentre, {0.f, 26.f}, {kBoxSize.x - 100.f, 460.f});
    auto* grid = content->AddComponent<eng::GridLayout>();
    grid->cellSize = Kit::kItemCellSize;
    grid->cellSpacing = {24.f, 24.f};
    grid->columns = 3;
    grid->childAlignment = eng::HAlign::Center;

    // Setup places the buttons along the bottom of the box.
    eng::Button* red = Kit::RoundButton(frame, "ButtonRed", "", Kit::ButtonStyle::Red, Kit::kBottom, {0.f, 0.f}, kButtonSize);
    eng::Button* green =
        Kit::RoundButton(frame, "ButtonGreen", "", Kit::ButtonStyle::Green, Kit::kBottom, {0.f, 0.f}, kButtonSize);

    PanelPopUP::Parts parts;
    parts.TextTitle = title;
    parts.TextMessage = message;
    parts.TextButtonRed = eng::ButtonLabel(red);
    parts.TextButtonGreen = eng::ButtonLabel(green);
    parts.Animations = animations->gameObject();
    parts.SpawnContent = content;
    if (const eng::Template* cell = eng::Templates::Find(GameAssets::kItemCellName)) parts.EmptyItemPrefab = *cell;
    // The box borrows this pointer and does not own the database. Without current game data it is
    // null, and the reward cells then get no item data.
    parts.ItemDatabase = GameData::Current() ? GameData::Current()->ItemDatabase.get() : nullptr;
    parts.ButtonRed = red;
    parts.ButtonGreen = green;
    box->SetParts(parts);
    // SetRoot comes before RootGroup is used, because it finds or adds the canvas group that the
    // next line makes transparent.
    box->SetRoot(root);  // the box starts hidden and faded out; Setup opens it
    box->RootGroup()->SetAlpha(0.f);
    root->SetActive(false);
    return top;
}

eng::GameObject* BuildHolder(eng::GameObject* parent) {
    auto* holder = eng::GameObject::Create("GameAssets", parent);
    auto* assets = holder->AddComponent<GameAssets>();
    if (const eng::Template* t = eng::Templates::Find(GameAssets::kMessagePopUpName)) assets->MessagePopUpPrefab = *t;
    if (const eng::Template* t = eng::Templates::Find(GameAssets::kItemCellName)) assets->ItemCellPrefab = *t;
    return holder;
}

// A name already registered keeps its builder, so repeated calls change nothing.
void RegisterIfMissing(const char* name, std::function<eng::GameObject*(eng::GameObject*)> build) {
    if (!eng::Templates::Find(name)) eng::Templates::Register({name, std::move(build)});
}

}  // namespace

// All three names must be registered before a holder is built: BuildHolder leaves a field at its
// default when it cannot find that template.
void GameAssets::RegisterTemplates() {
    RegisterIfMissing(kItemCellName, BuildItemCell);
    RegisterIfMissing(kMessagePopUpName, BuildMessagePopUp);
    RegisterIfMissing(kResourceName, BuildHolder);
}

GameAssets* GameAssets::Instance() {
    // The reference also tests false once the holder has been destroyed, so the next call makes a
    // new one. A failed attempt stores nothing and is tried again on the next call.
    if (!_instance) {
        RegisterTemplates();
        eng::GameObject* copy = eng::Templates::Instantiate(kResourceName);
        if (!copy) return nullptr;
        GameAssets* assets = copy->GetComponent<GameAssets>();
        if (!assets) {
            // A copy without the component cannot serve as the holder, so it is removed rather
            // than left behind in the scene.
            eng::Destroy(copy);
            return nullptr;
        }
        _instance = assets;
    }
    eng::SceneManager::DontDestroyOnLoad(_instance->gameObject());
    return _instance.Get();
}

}  // namespace Korvane
