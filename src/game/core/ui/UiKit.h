#pragma once
// The kit every screen of the game is built with: the panel root of a screen, the
// header's wallets, buttons of each style, cards, frames, lists and scroll lists, item
// cells, close buttons, labels and images, all in the game's look (UiTheme, the art
// catalogue's interface sprites). Layout units are the logical 1080 x 1920 portrait
// screen; an element is placed by an anchor (a fraction of its parent), the position of
// its centre from that anchor (y up) and its size.
//
// A screen's layout is one function in one file next to the screen's code, listed once
// in src/game/screens/ScreenLayouts.cpp:
//
//   void LayoutShop(Kit::ScreenHost& host) {
//       const auto screen = Kit::Screen<PanelShop>(host, "PanelShop", PanelName::Shop);
//       PanelShop* shop = screen.Panel;
//       const Kit::Header header = Kit::WalletHeader(screen.Root);
//       shop->_textGold = header.Gold;
//       Kit::Frame(screen.Root, "Frame", Kit::kCentre, {0.f, -60.f}, {960.f, 1400.f});
//       Kit::Title(screen.Root, "SHOP", -250.f);
//       Kit::CloseButton(screen.Root, [shop] { shop->Close(); });
//       Kit::Button(screen.Root, "BuyButton", "Buy", Kit::ButtonStyle::Gold, Kit::kBottom, {0.f, 200.f},
//                   {480.f, 150.f})
//           ->OnClick()
//           .AddListener([shop] { shop->Buy(); });
//   }
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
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
#include "game/core/ui/UiTheme.h"

namespace eng {
class ParticleSystem;
}

namespace Korvane {
class GameManager;
}

namespace Korvane::Kit {

using eng::Color;
using eng::GameObject;
using eng::Rt;
using eng::Vec2;

// Anchors: fractions of the parent.
inline constexpr Vec2 kTop{0.5f, 1.f};
inline constexpr Vec2 kTopLeft{0.f, 1.f};
inline constexpr Vec2 kTopRight{1.f, 1.f};
inline constexpr Vec2 kCentre{0.5f, 0.5f};
inline constexpr Vec2 kBottom{0.5f, 0.f};
inline constexpr Vec2 kBottomLeft{0.f, 0.f};
inline constexpr Vec2 kBottomRight{1.f, 0.f};
inline constexpr Vec2 kLeft{0.f, 0.5f};
inline constexpr Vec2 kRight{1.f, 0.5f};

enum class ButtonStyle { Primary, Green, Red, Neutral, Gold };

// --- Screens ------------------------------------------------------------------------------

// What a screen's layout gets from the scene that builds it.
struct ScreenHost {
    GameObject* Canvas = nullptr;        // every screen hangs under it, drawn in build order
    UI::UIManager* UIManager = nullptr;  // the panel registry (OpenPanel, the back key)
    Korvane::GameManager* GameManager = nullptr;
    GameObject* Gameplay = nullptr;  // the run's objects (the ship), for in-run displays
};

// A screen's layout: builds the screen under host.Canvas and registers it.
using ScreenLayout = void (*)(ScreenHost& host);

template <class T>
struct ScreenParts {
    T* Panel = nullptr;
    GameObject* Root = nullptr;  // the faded root the content hangs under
};

// A full-screen panel root in the game's look: a canvas group for its fades, a panel tag
// with its name; a blocking one dims what is below and takes every touch.
GameObject* PanelRoot(GameObject* parent, std::string name, bool blocksInput = true);

// The registry of the panels the host's UIManager opens (in registration order).
void RegisterPanel(ScreenHost& host, UI::Panel* panel);
// The screen registered under that name, or null.
UI::Panel* FindScreen(const ScreenHost& host, PanelName panelName);

// A screen: an object filling the canvas that carries the panel component T, and the
// panel's root (named after the PanelName), hidden and faded out until it opens. The
// panel is registered with the host's UIManager.
template <class T>
ScreenParts<T> Screen(ScreenHost& host, std::string objectName, PanelName panelName, bool blocksInput = true) {
    GameObject* holder = eng::MakeUiObject(std::move(objectName), host.Canvas);
    Rt(holder)->Stretch();
    T* panel = holder->AddComponent<T>();
    panel->PanelName = panelName;
    GameObject* root = PanelRoot(holder, std::string(ToString(panelName)), blocksInput);
    panel->SetRoot(root);
    if (auto* group = root->GetComponent<eng::CanvasGroup>()) group->SetAlpha(0.f);
    root->SetActive(false);
    RegisterPanel(host, panel);
    return {panel, root};
}

// --- Elements -----------------------------------------------------------------------------

// An empty element placed at its anchor.
GameObject* Node(GameObject* parent, std::string name, Vec2 anchor, Vec2 centre, Vec2 size);
// An empty element filling its parent.
GameObject* Filler(GameObject* parent, std::string name);
// A picture; an unsliced sprite keeps its aspect inside the size.
eng::UiImage* Image(GameObject* parent, std::string name, std::string_view sprite, Color color, Vec2 anchor,
                    Vec2 centre, Vec2 size, float slice = 0.f);
// A plate behind a group: a nine-sliced sprite, tinted (the art's panel by default).
eng::UiImage* Plate(GameObject* parent, std::string name, Vec2 anchor, Vec2 centre, Vec2 size,
                    Color color = Color::White(), float sliceScale = 1.f);
// The near-opaque cover of a screen that takes the whole screen (upgrades, missions, the
// leaderboard): it fills its parent, so nothing of the screens below shows through.
eng::UiImage* Cover(GameObject* parent);
// The translucent frame of a panel (the art catalogue's panel, nine-sliced).
eng::UiImage* Frame(GameObject* parent, std::string name, Vec2 anchor, Vec2 centre, Vec2 size);
// A rounded translucent box with a soft shadow and a thin bright outline (the pop-up's);
// its own image is clear and takes the touches that land on it.
eng::UiImage* Box(GameObject* parent, std::string name, Vec2 anchor, Vec2 centre, Vec2 size,
                  Color color = UiTheme::kPanel);
// A label; bold text of heading size and up gets a drop shadow.
eng::Label* Text(GameObject* parent, std::string name, std::string text, int fontSize, bool bold, Color color,
                 Vec2 anchor, Vec2 centre, Vec2 box, eng::HAlign align = eng::HAlign::Center);
// A screen's title: large, bold, in the title blue, centred at `y` from the top.
eng::Label* Title(GameObject* parent, std::string text, float y, Color color = UiTheme::kTitleBlue);
// A canvas group on the object (for an element that fades by itself), at that alpha.
eng::CanvasGroup* FadeGroupOn(GameObject* object, float alpha);

// --- Cards over everything ----------------------------------------------------------------

// A service's card over every screen and pop-up (the ad card, the rating card): a canvas
// of its own carrying the component T, a blocking panel root named like the canvas, and
// the card's box centred on it, which the caller fills.
inline constexpr int kOverlayCardSortOrder = 120;  // above the pop-up boxes (100)

template <class T>
struct OverlayCardParts {
    T* Component = nullptr;
    GameObject* Root = nullptr;
    GameObject* Box = nullptr;
};

template <class T>
OverlayCardParts<T> OverlayCard(GameObject* parent, const std::string& name, Vec2 boxSize) {
    GameObject* canvas = eng::MakeCanvas(name, kOverlayCardSortOrder, parent);
    T* component = canvas->AddComponent<T>();
    GameObject* root = PanelRoot(canvas, name);
    GameObject* box = Box(root, "Box", kCentre, {0.f, 0.f}, boxSize)->gameObject();
    return {component, root, box};
}

// --- Buttons ------------------------------------------------------------------------------

// A button in the art catalogue's look: its face in the style's sprite, its bold caption
// in the child "Label", the click sound of every button.
eng::Button* Button(GameObject* parent, std::string name, std::string caption, ButtonStyle style, Vec2 anchor,
                    Vec2 centre, Vec2 size, int fontSize = 52);
// A flat rounded button tinted in the style's colour, with a sheen (the pop-up box's).
eng::Button* RoundButton(GameObject* parent, std::string name, std::string caption, ButtonStyle style, Vec2 anchor,
                         Vec2 centre, Vec2 size);
// The close button of a screen: a neutral "X" in the top right corner ("CloseButton").
eng::Button* CloseButton(GameObject* parent, std::function<void()> onClick, Vec2 anchor = kTopRight,
                         Vec2 centre = {-90.f, -86.f});
// The tint of a flat button of that style.
Color ButtonColor(ButtonStyle style);

// --- Counters, bars, cards, lists, cells ---------------------------------------------------

// A wallet of the header: an icon and an amount on a plate, at `centre` from the top left.
eng::Label* Wallet(GameObject* parent, std::string name, std::string_view icon, Vec2 centre, Color color);
// The header of a screen: the gold and the energy wallets across the top left.
struct Header {
    eng::Label* Gold = nullptr;
    eng::Label* Energy = nullptr;
};
Header WalletHeader(GameObject* root);

// A bar: a dark track, a coloured fill (horizontal fill amount) and its text inside.
struct Bar {
    eng::UiImage* Fill = nullptr;
    eng::Label* Text = nullptr;
};
Bar MakeBar(GameObject* parent, std::string name, Vec2 anchor, Vec2 centre, Vec2 size, Color fillColor, int fontSize);

// A card that is one big button: its background (nine-sliced sprite), the button with a
// slight press and the click sound.
struct Card {
    GameObject* Object = nullptr;
    eng::UiImage* Background = nullptr;
    eng::Button* Button = nullptr;
};
Card MakeCard(GameObject* parent, std::string name, std::string_view sprite, float slice, Vec2 anchor, Vec2 centre,
              Vec2 size);

// A row of a list: a dark rounded plate of that size, centred (a layout places it).
GameObject* Row(GameObject* parent, std::string name, Vec2 size, Color color = UiTheme::kRow);
// A list: rows stacked from the top of the parent down, `inset` from its sides, with the
// content's height fitted to the rows.
GameObject* List(GameObject* parent, std::string name, float top, float inset, float spacing);
// A scroll list: a clipped viewport whose content stacks rows from the top.
eng::ScrollView* ScrollList(GameObject* parent, std::string name, Vec2 anchor, Vec2 centre, Vec2 size,
                            float spacing = 16.f);
// One item cell (an item's border, picture, name and amount), filled in by its
// ItemFrameController.
GameObject* ItemCell(GameObject* parent);
inline constexpr Vec2 kItemCellSize{210.f, 210.f};

// --- Controls and effects ------------------------------------------------------------------

eng::Slider* Slider(GameObject* parent, std::string name, Vec2 anchor, Vec2 centre, Vec2 size,
                    bool interactable = true);
eng::InputField* InputField(GameObject* parent, std::string name, std::string placeholder, Vec2 anchor, Vec2 centre,
                            Vec2 size);
// Sparkles drawn with the UI, in pixels: a looping glitter, or one burst on Play.
eng::ParticleSystem* Sparkles(GameObject* parent, std::string name, Vec2 anchor, Vec2 centre, bool looping);

}  // namespace Korvane::Kit
