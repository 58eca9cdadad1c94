#include "game/core/ui/GameAssets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSprites.h"
#include "game/art/Art.h"
#include "game/core/data/GameData.h"
#include "game/core/ui/ItemFrameController.h"
#include "game/core/ui/PanelPopUP.h"

namespace Korvane {
namespace {

using eng::Rt;
using eng::Vec2;

// Pop-up boxes draw above every screen, below the loading cover.
constexpr int kPopUpSortOrder = 100;
constexpr Vec2 kBoxSize{1000.f, 880.f};
constexpr Vec2 kCellSize{210.f, 210.f};
constexpr Vec2 kButtonSize{330.f, 140.f};

eng::GameObject* BuildItemCell(eng::GameObject* parent) {
    eng::GameObject* cell = eng::MakeUiObject("EmptyItem", parent);
    Rt(cell)->SetSizeDelta(kCellSize);
    auto* border = cell->AddComponent<eng::UiImage>();
    border->SetSprite(Art::IconFrame);
    border->SetSlice(Art::kIconFrameSlice);
    border->SetColor(eng::UiTheme::kAccent);
    eng::Label* name = eng::MakeLabel(cell, "ItemName", "", eng::UiTheme::kSmallSize - 4, true, eng::UiTheme::kTextDim);
    name->SetMinFontSize(18);
    Rt(name)->Place({0.5f, 1.f}, {0.f, -30.f}, {kCellSize.x - 24.f, 40.f}, {0.5f, 0.5f});
    // The icon shows once Setup names the item.
    eng::UiImage* icon = eng::MakeImage(cell, "ItemSprite", eng::Color::Clear(), {}, {96.f, 96.f});
    icon->SetPreserveAspect(true);
    Rt(icon)->Place({0.5f, 0.5f}, {0.f, 4.f}, {96.f, 96.f}, {0.5f, 0.5f});
    eng::Label* count = eng::MakeLabel(cell, "ItemCount", "", eng::UiTheme::kBodySize, true, eng::UiTheme::kGold);
    count->SetShadow(true);
    count->SetMinFontSize(22);
    Rt(count)->Place({0.5f, 0.f}, {0.f, 32.f}, {kCellSize.x - 20.f, 46.f}, {0.5f, 0.5f});
    cell->AddComponent<ItemFrameController>()->SetParts(name, count, border, icon);
    return cell;
}

eng::GameObject* BuildMessagePopUp(eng::GameObject* parent) {
    eng::GameObject* top = eng::MakeCanvas("PanelPopUP", kPopUpSortOrder, parent);
    auto* box = top->AddComponent<PanelPopUP>();
    box->PanelName = PanelName::PopUP;
    // Full screen, dimming and taking every touch: nothing below is pressed while a box is up.
    eng::GameObject* root = eng::MakePanelRoot(top, "PopUP");

    // The decoration of an animated message: a warm glow rising behind the box.
    eng::UiImage* animations = eng::MakeImage(root, "Animations", eng::UiTheme::kGold.WithAlpha(0.4f), Art::Glow);
    Rt(animations)->Place({0.5f, 0.5f}, {0.f, kBoxSize.y * 0.5f + 30.f}, {1100.f, 520.f}, {0.5f, 0.5f});
    eng::UiImage* frameImage = eng::MakeBox(root, "Box", kBoxSize);
    eng::GameObject* frame = frameImage->gameObject();

    eng::Label* title = eng::MakeLabel(frame, "Title", "", eng::UiTheme::kTitleSize + 8, true, eng::UiTheme::kGold);
    title->SetMinFontSize(40);
    Rt(title)->Place({0.5f, 1.f}, {0.f, -100.f}, {kBoxSize.x - 100.f, 110.f}, {0.5f, 0.5f});
    eng::UiImage* rule = eng::MakeImage(frame, "Rule", eng::UiTheme::kPanelEdge, eng::UiSprite::kWhite);
    Rt(rule)->Place({0.5f, 1.f}, {0.f, -178.f}, {kBoxSize.x - 220.f, 3.f}, {0.5f, 0.5f});
    eng::Label* message = eng::MakeLabel(frame, "Message", "", eng::UiTheme::kHeadingSize, false);
    message->SetWrap(true);
    message->SetMinFontSize(28);
    Rt(message)->Place({0.5f, 0.5f}, {0.f, 26.f}, {kBoxSize.x - 140.f, 420.f}, {0.5f, 0.5f});

    eng::GameObject* content = eng::MakeUiObject("Content", frame);
    Rt(content)->Place({0.5f, 0.5f}, {0.f, 26.f}, {kBoxSize.x - 100.f, 460.f}, {0.5f, 0.5f});
    auto* grid = content->AddComponent<eng::GridLayout>();
    grid->cellSize = kCellSize;
    grid->cellSpacing = {24.f, 24.f};
    grid->columns = 3;
    grid->childAlignment = eng::HAlign::Center;

    eng::Button* red = eng::MakeButton(frame, "ButtonRed", "", eng::ButtonStyle::Red, kButtonSize);
    eng::Button* green = eng::MakeButton(frame, "ButtonGreen", "", eng::ButtonStyle::Green, kButtonSize);
    for (eng::Button* b : {red, green}) {
        Rt(b)->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
        Rt(b)->SetPivot({0.5f, 0.5f});
    }

    PanelPopUP::Parts parts;
    parts.TextTitle = title;
    parts.TextMessage = message;
    parts.TextButtonRed = eng::ButtonLabel(red);
    parts.TextButtonGreen = eng::ButtonLabel(green);
    parts.Animations = animations->gameObject();
    parts.SpawnContent = content;
    if (const eng::Template* cell = eng::Templates::Find(GameAssets::kItemCellName)) parts.EmptyItemPrefab = *cell;
    parts.ItemDatabase = GameData::Current() ? GameData::Current()->ItemDatabase.get() : nullptr;
    parts.ButtonRed = red;
    parts.ButtonGreen = green;
    box->SetParts(parts);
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

void RegisterIfMissing(const char* name, std::function<eng::GameObject*(eng::GameObject*)> build) {
    if (!eng::Templates::Find(name)) eng::Templates::Register({name, std::move(build)});
}

}  // namespace

void GameAssets::RegisterTemplates() {
    RegisterIfMissing(kItemCellName, BuildItemCell);
    RegisterIfMissing(kMessagePopUpName, BuildMessagePopUp);
    RegisterIfMissing(kResourceName, BuildHolder);
}

GameAssets* GameAssets::Instance() {
    if (!_instance) {
        RegisterTemplates();
        eng::GameObject* copy = eng::Templates::Instantiate(kResourceName);
        if (!copy) return nullptr;
        GameAssets* assets = copy->GetComponent<GameAssets>();
        if (!assets) {
            eng::Destroy(copy);
            return nullptr;
        }
        _instance = assets;
    }
    eng::SceneManager::DontDestroyOnLoad(_instance->gameObject());
    return _instance.Get();
}

std::string_view GameAssets::ItemSprite(ItemName itemName) {
    switch (itemName) {
        case ItemName::Gold: return Art::ItemGold;
        case ItemName::Experince: return Art::ItemExperience;
        case ItemName::Health: return Art::ItemHealth;
        case ItemName::Magnet: return Art::ItemMagnet;
        case ItemName::Energy: return Art::ItemEnergy;
        case ItemName::MysteryEgg: return Art::ItemMysteryEgg;
        case ItemName::Pearl: return Art::ItemPearl;
    }
    return {};
}

std::string_view GameAssets::ItemBorder(ItemName) { return Art::IconFrame; }

}  // namespace Korvane
