#pragma once
// Helpers that build the standard widgets in the game's look. Each returns the widget;
// its object hangs under `parent`, centred with a default size, ready to be placed with
// its RectTransform (Rt(object)->Place(...), Stretch(...)).
//
//   GameObject* canvas = MakeCanvas("UI");
//   GameObject* root = MakePanelRoot(canvas, "MainMenu");          // full screen, faded by its group
//   UiImage* card = MakeBox(root, "Card", {900, 1200});
//   Label* title = MakeLabel(card->gameObject(), "Title", "Settings", UiTheme::kTitleSize, true);
//   Rt(title)->Place({0.5f, 1.f}, {0, -90}, {800, 100});
//   Button* ok = MakeButton(card->gameObject(), "Ok", "Ok", ButtonStyle::Green);
//   ok->OnClick().AddListener([] { ... });
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTheme.h"

namespace eng {

enum class ButtonStyle { Primary, Green, Red, Neutral, Gold };
Color ButtonColor(ButtonStyle style);

// The RectTransform of an object, or of a component's object.
RectTransform* Rt(GameObject* object);
RectTransform* Rt(Component* component);

GameObject* MakeCanvas(std::string name, int sortOrder = 0, GameObject* parent = nullptr);
// An empty element (a RectTransform, 100 x 100, centred).
GameObject* MakeUiObject(std::string name, GameObject* parent);
// A full-screen panel root: a canvas group for its fades and a panel tag with its name;
// blocking panels also get a dim backdrop that takes every touch.
GameObject* MakePanelRoot(GameObject* parent, std::string name, bool blocksInput = true);
UiImage* MakeImage(GameObject* parent, std::string name, Color color, std::string sprite = {}, Vec2 size = {100.f, 100.f});
// A rounded translucent box with a soft shadow and a thin bright outline.
UiImage* MakeBox(GameObject* parent, std::string name, Vec2 size, Color color = UiTheme::kPanel);
Label* MakeLabel(GameObject* parent, std::string name, std::string text, int fontSize = UiTheme::kBodySize, bool bold = false,
                 Color color = UiTheme::kText, Vec2 size = {600.f, 80.f});
// A rounded button with a bold caption (its child "Label").
Button* MakeButton(GameObject* parent, std::string name, std::string caption, ButtonStyle style = ButtonStyle::Primary,
                   Vec2 size = {380.f, 120.f});
Label* ButtonLabel(Button* button);
// A bar with a fill (child "Fill") and, when interactable, a handle (child "Handle").
Slider* MakeSlider(GameObject* parent, std::string name, Vec2 size = {600.f, 44.f}, bool interactable = true,
                   Color fill = UiTheme::kAccent);
InputField* MakeInputField(GameObject* parent, std::string name, std::string placeholder, Vec2 size = {640.f, 110.f});
// A vertical scroll view: child "Viewport" (clipped) holding "Content" (hung from the top,
// full width, with a vertical layout that fits its height to the rows).
ScrollView* MakeScrollView(GameObject* parent, std::string name, Vec2 size, float rowSpacing = 16.f);

}  // namespace eng
