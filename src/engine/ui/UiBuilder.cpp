/*
 * Assembles widgets from game objects, rectangles, images and labels. The widget builders follow
 * one order: MakeUiObject creates the object with its RectTransform, the size is set, graphics and
 * child parts are added, and the controlling component is attached and given its parts. Child
 * names matter, since ButtonLabel finds the caption by name. MakeButton and MakeSlider derive some
 * slices and sizes from the given height once, so a later resize doesn't update them.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/ui/Layout.h"
#include "engine/ui/UiSprites.h"

namespace eng {

RectTransform* Rt(GameObject* object) { return object ? object->GetComponent<RectTransform>() : nullptr; }
RectTransform* Rt(Component* component) { return component ? Rt(component->gameObject()) : nullptr; }

GameObject* MakeCanvas(std::string name, int sortOrder, GameObject* parent) {
    GameObject* o = GameObject::Create(std::move(name), parent);
    o->AddComponent<Canvas>()->SetSortOrder(sortOrder);
    return o;
}

GameObject* MakeUiObject(std::string name, GameObject* parent) {
    GameObject* o = GameObject::Create(std::move(name), parent);
    o->AddComponent<RectTransform>();
    return o;
}

GameObject* MakePanelRoot(GameObject* parent, std::string name, bool blocksInput, Color backdropColor) {
    // Copied rather than moved, because the panel tag needs the name again below.
    GameObject* o = MakeUiObject(name, parent);
    Rt(o)->Stretch();
    o->AddComponent<CanvasGroup>();
    o->AddComponent<UiPanelTag>(name);
    if (blocksInput) {
        auto* backdrop = o->AddComponent<UiImage>();
        backdrop->SetColor(backdropColor);
        backdrop->SetRaycastTarget(true);
    }
    return o;
}

UiImage* MakeImage(GameObject* parent, std::string name, Color color, std::string sprite, Vec2 size) {
    GameObject* o = MakeUiObject(std::move(name), parent);
    Rt(o)->SetSizeDelta(size);
    auto* img = o->AddComponent<UiImage>();
    img->SetColor(color);
    img->SetSprite(std::move(sprite));
    return img;
}

Label* MakeLabel(GameObject* parent, std::string name, std::string text, int fontSize, bool bold, Color color, Vec2 size) {
    GameObject* o = MakeUiObject(std::move(name), parent);
    Rt(o)->SetSizeDelta(size);
    auto* l = o->AddComponent<Label>();
    l->SetText(std::move(text));
    l->SetFontSize(fontSize);
    l->SetBold(bold);
    l->SetColor(color);
    return l;
}

Button* MakeButton(GameObject* parent, std::string name, std::string caption, Color faceColor, Vec2 size) {
    GameObject* o = MakeUiObject(std::move(name), parent);
    Rt(o)->SetSizeDelta(size);
    auto* face = o->AddComponent<UiImage>();
    face->SetSprite(UiSprite::kRound);
    face->SetSlice(UiSprite::kRoundSlice);
    face->SetColor(faceColor);
    face->SetRaycastTarget(true);  // a disabled button still keeps the touch
    UiImage* sheen = MakeImage(o, "Sheen", Color::White(), UiSprite::kSheen);
    sheen->SetSlice(std::min(UiSprite::kSheenSlice, size.y * 0.25f));
    // The bottom inset of 40% keeps the sheen in the upper part: at height 120 it leaves 48 below
    // and 5 above, so 67 remain.
    Rt(sheen)->Stretch(6.f, 5.f, 6.f, size.y * 0.4f);
    Label* label = MakeLabel(o, "Label", std::move(caption), 44, true);
    label->SetShadow(true, Color(0.f, 0.f, 0.f, 0.35f), {0.f, 2.f});
    label->SetMinFontSize(24);
    Rt(label)->Stretch(16.f, 8.f, 16.f, 8.f);
    return o->AddComponent<Button>();
}

Label* ButtonLabel(Button* button) {
    if (!button) return nullptr;
    // The fallback to other labels runs only if no child named "Label" is found; a child of that
    // name without a Label component gives null.
    GameObject* l = button->gameObject()->Find("Label");
    return l ? l->GetComponent<Label>() : button->gameObject()->GetComponentInChildren<Label>(true);
}

Slider* MakeSlider(GameObject* parent, std::string name, Vec2 size, bool interactable, Color fillColor, Color trackColor) {
    GameObject* o = MakeUiObject(std::move(name), parent);
    Rt(o)->SetSizeDelta(size);
    auto* track = o->AddComponent<UiImage>();
    track->SetSprite(UiSprite::kRoundSmall);
    // Half the height at most, 22 for a height of 44, so that the top and bottom borders fit.
    track->SetSlice(std::min(UiSprite::kRoundSmallSlice, size.y * 0.5f));
    track->SetColor(trackColor);
    UiImage* fill = MakeImage(o, "Fill", fillColor, UiSprite::kRoundSmall);
    fill->SetSlice(std::min(UiSprite::kRoundSmallSlice, size.y * 0.5f));
    auto* slider = o->AddComponent<Slider>();
    slider->SetInteractable(interactable);
    RectTransform* fillRt = Rt(fill);
    // Zero size delta replaces the default 100 x 100, so the fill's width comes from its anchors
    // alone: a 600 wide slider at 0.25 shows 150. This comes before SetFillRect, which moves the
    // anchors to the current value.
    fillRt->Assign({0.f, 0.f}, {0.f, 1.f}, {0.f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
    slider->SetFillRect(fillRt);
    if (interactable) {
        UiImage* knob = MakeImage(o, "Handle", Color::White(), UiSprite::kKnob, {size.y * 1.8f, size.y * 1.8f});
        RectTransform* h = Rt(knob);
        // The slider stretches the handle over its full height, so this y is what the handle adds
        // to it: 44 + 0.8 * 44 = 79.2, equal to the width of 1.8 * 44, which keeps the knob
        // square.
        h->SetSizeDelta({size.y * 1.8f, size.y * 0.8f});
        slider->SetHandleRect(h);
    }
    return slider;
}

InputField* MakeInputField(GameObject* parent, std::string name, std::string placeholder, Vec2 size, Color wellColor,
                           Color edgeColor, Color hintColor) {
    GameObject* o = MakeUiObject(std::move(name), parent);
    Rt(o)->SetSizeDelta(size);
    auto* well = o->AddComponent<UiImage>();
    well->SetSprite(UiSprite::kRound);
    well->SetSlice(UiSprite::kRoundSlice);
    well->SetColor(wellColor);
    well->SetRaycastTarget(true);
    auto* edge = MakeImage(o, "Edge", edgeColor, UiSprite::kOutline);
    edge->SetSlice(UiSprite::kRoundSlice);
    Rt(edge)->Stretch();
    Label* hint = MakeLabel(o, "Placeholder", std::move(placeholder), 40, false, hintColor);
    hint->SetAlignment(HAlign::Left);
    hint->SetWrap(false);
    // The typed text below gets the same insets, so it starts just where the hint does.
    Rt(hint)->Stretch(28.f, 0.f, 28.f, 0.f);
    Label* text = MakeLabel(o, "Text", "", 40);
    text->SetAlignment(HAlign::Left);
    text->SetWrap(false);
    Rt(text)->Stretch(28.f, 0.f, 28.f, 0.f);
    auto* field = o->AddComponent<InputField>();
    field->SetTextLabel(text);
    field->SetPlaceholder(hint);
    return field;
}

ScrollView* MakeScrollView(GameObject* parent, std::string name, Vec2 size, float rowSpacing) {
    GameObject* o = MakeUiObject(std::move(name), parent);
    Rt(o)->SetSizeDelta(size);
    GameObject* viewport = MakeUiObject("Viewport", o);
    Rt(viewport)->Stretch();
    viewport->AddComponent<RectMask>();
    GameObject* content = MakeUiObject("Content", viewport);
    // Hangs from the viewport's top edge with the pivot on the content's own top, so anchored y =
    // 0 shows the start, as ScrollView expects. The height starts at 0 and is left to the layout.
    Rt(content)->Assign({0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, 0.f}, {0.f, 0.f});
    auto* layout = content->AddComponent<VerticalLayout>();
    layout->spacing = rowSpacing;
    // ScrollRange is taken from the content's height; left at 0 there would be nothing to scroll.
    layout->fitContent = true;
    auto* scroll = o->AddComponent<ScrollView>();
    scroll->SetViewport(Rt(viewport));
    scroll->SetContent(Rt(content));
    return scroll;
}

}  // namespace eng
