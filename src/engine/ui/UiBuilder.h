#pragma once
// Helpers that build the engine's plain widgets. Each returns the widget; its object
// hangs under `parent`, centred with a default size, ready to be placed with its
// RectTransform (Rt(object)->Place(...), Stretch(...)). They carry no look of their own
// beyond the engine's white UI sprites and the colours they are given: a game dresses
// them (the game's kit does, in game/core/ui/UiKit.h).
//
//   GameObject* canvas = MakeCanvas("UI");
//   GameObject* root = MakePanelRoot(canvas, "MainMenu");          // full screen, faded by its group
//   Label* title = MakeLabel(root, "Title", "Settings", 64, true);
//   Rt(title)->Place({0.5f, 1.f}, {0, -90}, {800, 100});
//   Button* ok = MakeButton(root, "Ok", "Ok", Color::FromRGB(0x27B35A));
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

namespace eng {

// The colours the widgets take when given none.
inline constexpr Color kWidgetFace = Color::FromRGB(0x4A5A80);      // button faces, slider fills
inline constexpr Color kWidgetWell{0.f, 0.f, 0.f, 0.6f};            // slider tracks, field wells
inline constexpr Color kWidgetBackdrop{0.f, 0.f, 0.f, 0.6f};        // behind a blocking panel

// The RectTransform of an object, or of a component's object.
RectTransform* Rt(GameObject* object);
RectTransform* Rt(Component* component);

GameObject* MakeCanvas(std::string name, int sortOrder = 0, GameObject* parent = nullptr);
// An empty element (a RectTransform, 100 x 100, centred).
GameObject* MakeUiObject(std::string name, GameObject* parent);
// A full-screen panel root: a canvas group for its fades and a panel tag with its name;
// blocking panels also get a dim backdrop that takes every touch.
GameObject* MakePanelRoot(GameObject* parent, std::string name, bool blocksInput = true,
                          Color backdrop = kWidgetBackdrop);
UiImage* MakeImage(GameObject* parent, std::string name, Color color, std::string sprite = {}, Vec2 size = {100.f, 100.f});
Label* MakeLabel(GameObject* parent, std::string name, std::string text, int fontSize = 40, bool bold = false,
                 Color color = Color::White(), Vec2 size = {600.f, 80.f});
// A rounded button of the face colour with a top sheen and a bold caption (its child "Label").
Button* MakeButton(GameObject* parent, std::string name, std::string caption, Color face = kWidgetFace,
                   Vec2 size = {380.f, 120.f});
Label* ButtonLabel(Button* button);
// A bar (its own image, the track) with a fill (child "Fill") and, when interactable, a
// handle (child "Handle").
Slider* MakeSlider(GameObject* parent, std::string name, Vec2 size = {600.f, 44.f}, bool interactable = true,
                   Color fill = kWidgetFace, Color track = kWidgetWell);
// A well (its own image) with an outline (child "Edge"), a dimmed hint (child
// "Placeholder") and the typed text (child "Text").
InputField* MakeInputField(GameObject* parent, std::string name, std::string placeholder, Vec2 size = {640.f, 110.f},
                           Color well = kWidgetWell, Color edge = Color(1.f, 1.f, 1.f, 0.45f),
                           Color hint = Color(1.f, 1.f, 1.f, 0.6f));
// A vertical scroll view: child "Viewport" (clipped) holding "Content" (hung from the top,
// full width, with a vertical layout that fits its height to the rows).
ScrollView* MakeScrollView(GameObject* parent, std::string name, Vec2 size, float rowSpacing = 16.f);

}  // namespace eng
