/*
 * Declares the builders and defines the one that is a template, Screen. A layout passes its
 * ScreenHost to Screen, gets back the panel component and the root object, and then hangs the
 * other builders' results under that root, using the anchor constants for placement. The theme
 * namespace here takes in the engine's colours and sizes and adds a few more, so layouts read them
 * all from one place.
 */
#pragma once
// The building blocks the between-run screens' layouts use, in the game's look: a
// screen with its faded root, frames, plates, labels, buttons, cards, wallets, list rows,
// scroll lists, sliders and item cells.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiImage.h"
#include "game/core/data/PanelName.h"
#include "game/core/ui/Panel.h"
#include "game/core/ui/UIManager.h"
#include "game/scenes/Art.h"

namespace Korvane::UiTheme {
using namespace eng::UiTheme;
inline constexpr eng::Color kGoldText = eng::Color::FromRGB(0xFFD45C);
inline constexpr eng::Color kTitleBlue = eng::Color::FromRGB(0x8FE3FF);
inline constexpr eng::Color kRow = eng::Color::FromRGB(0x0A0F26, 0.8f);
}  // namespace Korvane::UiTheme

namespace Korvane::Kit {

using eng::Color;
using eng::GameObject;
using eng::Rt;
using eng::Vec2;

// Anchors are fractions of the parent: x runs from 0 at the left to 1 at the right, y from 0 at
// the bottom to 1 at the top.
inline constexpr Vec2 kTop{0.5f, 1.f};
inline constexpr Vec2 kTopLeft{0.f, 1.f};
inline constexpr Vec2 kTopRight{1.f, 1.f};
inline constexpr Vec2 kCentre{0.5f, 0.5f};
inline constexpr Vec2 kBottom{0.5f, 0.f};
inline constexpr Vec2 kBottomLeft{0.f, 0.f};
inline constexpr Vec2 kLeft{0.f, 0.5f};
inline constexpr Vec2 kRight{1.f, 0.5f};
// ItemCell places its labels and icon by fixed offsets that suit this height, so change both
// together.
inline constexpr Vec2 kItemCellSize{210.f, 210.f};

// ButtonSprite picks the art for each style; a style added here without a case there gets the
// Primary art.
enum class ButtonStyle { Primary, Green, Red, Neutral, Gold };

// Filled by position in BuildProgressionScreens, so the order of the fields matters. UIManager may
// be null, and Screen then skips the registration.
struct ScreenHost {
    GameObject* Canvas = nullptr;
    UI::UIManager* UIManager = nullptr;
};

template <class T>
struct ScreenParts {
    // Sits on the holder, the parent of Root, and not on Root itself.
    T* Panel = nullptr;
    GameObject* Root = nullptr;
};

// Makes a holder that carries T and, under it, the root that carries the visible content. T needs
// a PanelName field and SetRoot, and its pointer must fit into the manager's PanelList. Screens
// built later are added later to the same canvas, which is why callers order their calls.
template <class T>
ScreenParts<T> Screen(ScreenHost& host, std::string objectName, PanelName panelName, bool blocksInput = true) {
    GameObject* holder = eng::MakeUiObject(std::move(objectName), host.Canvas);
    Rt(holder)->Stretch();
    T* panel = holder->AddComponent<T>();
    panel->PanelName = panelName;
    GameObject* root = eng::MakePanelRoot(holder, std::string(ToString(panelName)), blocksInput);
    panel->SetRoot(root);
    // The screen starts transparent and inactive, so nothing shows while the layout is still
    // adding to it.
    if (auto* group = root->GetComponent<eng::CanvasGroup>()) group->SetAlpha(0.f);
    // Only the root is switched off; the holder stays as it is, so the panel component is not
    // disabled along with its content.
    root->SetActive(false);
    if (host.UIManager) host.UIManager->PanelList.push_back(panel);
    return {panel, root};
}

GameObject* Node(GameObject* parent, std::string name, Vec2 anchor, Vec2 centre, Vec2 size);
eng::UiImage* Image(GameObject* parent, std::string name, std::string_view sprite, Color color, Vec2 anchor,
                    Vec2 centre, Vec2 size, float slice = 0.f);
eng::UiImage* Plate(GameObject* parent, std::string name, Vec2 anchor, Vec2 centre, Vec2 size,
                    Color color = Color::White(), float sliceScale = 1.f);
eng::UiImage* Frame(GameObject* parent, std::string name, Vec2 anchor, Vec2 centre, Vec2 size);
eng::Label* Text(GameObject* parent, std::string name, std::string text, int fontSize, bool bold, Color color,
                 Vec2 anchor, Vec2 centre, Vec2 box, eng::HAlign align = eng::HAlign::Center);
eng::Label* Title(GameObject* parent, std::string text, float y, Color color = UiTheme::kTitleBlue);
eng::Button* Button(GameObject* parent, std::string name, std::string caption, ButtonStyle style, Vec2 anchor,
                    Vec2 centre, Vec2 size, int fontSize = 52);
// With the default place, the 128 wide button keeps 26 from the right edge and 22 from the top.
eng::Button* CloseButton(GameObject* parent, std::function<void()> onClick, Vec2 anchor = kTopRight,
                         Vec2 centre = {-90.f, -86.f});
eng::Label* Wallet(GameObject* parent, std::string name, std::string_view icon, Vec2 centre, Color color);
// The amount labels of the two wallets, for the screen to write its numbers into.
struct Header {
    eng::Label* Gold = nullptr;
    eng::Label* Energy = nullptr;
};
Header WalletHeader(GameObject* root);
// Background and Button are components of Object, so hiding Object hides the whole card.
struct Card {
    GameObject* Object = nullptr;
    eng::UiImage* Background = nullptr;
    eng::Button* Button = nullptr;
};
Card MakeCard(GameObject* parent, std::string name, std::string_view sprite, float slice, Vec2 anchor, Vec2 centre,
              Vec2 size);
GameObject* Row(GameObject* parent, std::string name, Vec2 size, Color color = UiTheme::kRow);
eng::ScrollView* ScrollList(GameObject* parent, std::string name, Vec2 anchor, Vec2 centre, Vec2 size,
                            float spacing = 16.f);
GameObject* ItemCell(GameObject* parent);
eng::Slider* Slider(GameObject* parent, std::string name, Vec2 anchor, Vec2 centre, Vec2 size, bool interactable = true);

}  // namespace Korvane::Kit
