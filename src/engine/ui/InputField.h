#pragma once
// A one-line text field. A tap focuses it; typed text (the platform's text input, or a
// replay script's) goes in up to the character limit, backspace deletes, return or a tap
// elsewhere ends the edit. The text shows literally (escaped) in its text label; the
// placeholder label shows while it is empty and not being edited.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {


class InputField final : public Selectable {
public:
    const std::string& Text() const { return _text; }
    // Listeners of value changes hear it when it differs.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // In characters (code points); 0: no limit.
    void SetCharacterLimit(int limit);

    void SetTextLabel(Label* label) { _label = label; Refresh(); }
    void SetPlaceholder(Label* label) { _placeholder = label; Refresh(); }

    UiEvent<const std::string&>& OnValueChanged() { return _onValueChanged; }

    bool IsFocused() const { return _focused; }
    void Focus();
    void EndEdit();

    // Keyboard input while focused (the event system calls these).
    void InsertText(std::string_view utf8);
    void Backspace();

protected:
    void Update() override;
    void OnPointerClick(const PointerEvent&) override { Focus(); }
    void OnDeselect() override;
    void OnDisable() override;

private:
    std::string Constrained(std::string text) const;
    void Refresh();

    std::string _text;
    int _limit = 0;
    bool _focused = false;
    bool _caretOn = false;
    float _blink = 0.f;
    Ref<Label> _label, _placeholder;
    UiEvent<const std::string&> _onValueChanged;
};

}  // namespace eng
