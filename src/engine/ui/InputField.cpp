/*
 * Holds the typed string and mirrors it into the two labels. Typing and deleting go through
 * SetText, which filters the string, redraws the labels with Refresh and then tells the listeners.
 * Focus and EndEdit switch the editing state and keep the event system's focused field in step;
 * Update blinks the caret while editing lasts.
 */
#include "engine/ui/InputField.h"

#include "engine/render/TextMetrics.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"

namespace eng {
namespace {
size_t CodePoints(std::string_view s) {
    size_t n = 0;
    for (size_t pos = 0; pos < s.size(); ++n) NextCodePoint(s, pos);
    return n;
}
}  // namespace

std::string InputField::Constrained(std::string text) const {
    std::string out;
    out.reserve(text.size());
    size_t count = 0;
    for (size_t pos = 0; pos < text.size();) {
        const size_t start = pos;
        const char32_t cp = NextCodePoint(text, pos);
        // Skipped characters use up none of the limit: with a limit of 3, "a", a newline and "bcd"
        // become "abc".
        if (cp < 0x20 || cp == 0x7F) continue;  // one line, no control characters
        if (_limit > 0 && count >= size_t(_limit)) break;
        out.append(text, start, pos - start);
        ++count;
    }
    return out;
}

void InputField::SetText(std::string text) {
    // Filtered before the comparison, so input that reduces to the current text raises no event.
    text = Constrained(std::move(text));
    if (text == _text) return;
    _text = std::move(text);
    Refresh();
    _onValueChanged.Invoke(_text);
}

void InputField::SetTextWithoutNotify(std::string text) {
    _text = Constrained(std::move(text));
    Refresh();
}

void InputField::SetCharacterLimit(int limit) {
    _limit = std::max(0, limit);
    SetTextWithoutNotify(_text);
}

void InputField::Focus() {
    if (!IsInteractableInHierarchy()) return;
    if (_focused) return;
    _focused = true;
    _caretOn = true;
    _blink = 0.f;
    EventSystem::SetFocus(this);
    Refresh();
}

void InputField::EndEdit() {
    if (!_focused) return;
    // Cleared before the focus call, so a deselect that leads back here stops at the check above.
    _focused = false;
    if (EventSystem::Focused() == this) EventSystem::SetFocus(nullptr);
    Refresh();
}

void InputField::OnDeselect() { EndEdit(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    EndEdit();
}

void InputField::InsertText(std::string_view utf8) {
    if (!_focused || utf8.empty()) return;
    if (_limit > 0 && CodePoints(_text) >= size_t(_limit)) return;
    SetText(_text + std::string(utf8));
    _caretOn = true;
    _blink = 0.f;
}

void InputField::Backspace() {
    if (!_focused || _text.empty()) return;
    // Steps back over UTF-8 continuation bytes to drop a whole character: in the 3-byte "aé", cut
    // moves from 2 to 1 and "a" remains.
    size_t cut = _text.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(_text[cut]) & 0xC0) == 0x80) --cut;
    SetText(_text.substr(0, cut));
}

void InputField::Update() {
    if (!_focused) return;
    // Unscaled time keeps the caret blinking while game time is slowed or stopped.
    _blink += Time::UnscaledDeltaTime();
    if (_blink >= 0.5f) {
        _blink = 0.f;
        _caretOn = !_caretOn;
        Refresh();
    }
}

void InputField::Refresh() {
    if (Label* l = _label.Get()) {
        // The caret keeps its width while it blinks, so centred text stays put.
        std::string shown = RichText::Escape(_text);
        if (_focused) shown += _caretOn ? "|" : "<color=#FFFFFF00>|</color>";
        l->SetText(std::move(shown));
    }
    if (Label* p = _placeholder.Get()) p->gameObject()->SetActive(_text.empty() && !_focused);
}

}  // namespace eng
