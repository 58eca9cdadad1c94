#include "game/core/ui/Panel.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/core/ui/UiTweens.h"
#include "game/services/analytics/FirebaseManager.h"

namespace Korvane::UI {

void Panel::SetRoot(eng::GameObject* root) {
    _panel = root;
    _group = nullptr;
    if (!root) return;
    eng::CanvasGroup* group = root->GetComponent<eng::CanvasGroup>();
    if (!group) group = root->AddComponent<eng::CanvasGroup>();
    _group = group;
    SyncPanelTag();
}

// UI dumps and replay scripts find a screen by its PanelName.
void Panel::SyncPanelTag() {
    eng::GameObject* root = _panel.Get();
    if (!root) return;
    auto* tag = root->GetComponent<eng::UiPanelTag>();
    if (!tag) tag = root->AddComponent<eng::UiPanelTag>();
    const std::string_view name = ToString(PanelName);
    if (tag->PanelName() != name) tag->SetPanelName(std::string(name));
}

eng::TweenPtr Panel::Fade(float to) {
    // Only the latest fade of a panel runs to its end: a fade still running would
    // otherwise complete after this one and leave the flags and the root disagreeing.
    if (_panelTween) _panelTween->Kill(false);
    _panelTween = FadeGroup(_group.Get(), to, kFadeSeconds);
    _panelTween->SetUpdate(true);
    return _panelTween;
}

void Panel::Open() {
    if (!_panel || !_group || IsOpen) return;
    SyncPanelTag();
    if (_openCoroutine) {
        StopCoroutine(_openCoroutine);
        _openCoroutine = {};
    }
    _openCoroutine = StartCoroutine(OpenPanelCoroutine());
}

eng::Routine Panel::OpenPanelCoroutine() {
    IsOpen = false;
    IsClose = false;
    if (eng::CanvasGroup* group = _group.Get()) group->SetInteractable(true);
    _panel->SetActive(true);
    WillOpen();
    eng::Ref<Panel> self(this);
    Fade(1.f)->OnComplete([self] {
        if (Panel* p = self.Get()) {
            p->Opened();
            p->IsOpen = true;
        }
    });
    FirebaseManager::LogEvent(FirebaseEvent::panel_open, "panel_name", ToString(PanelName));
    while (!IsOpen) {
        co_await eng::WaitForSeconds{1.f};
        co_await eng::NextFrame{};
    }
    _openCoroutine = {};
}

void Panel::Close() {
    if (!_panel || !_group || IsClose) return;
    IsOpen = false;
    IsClose = true;
    // A closing screen has given its answer: a second tap on a card or a button while it
    // fades out must not act again (one skill point, one energy charge).
    if (eng::CanvasGroup* group = _group.Get()) group->SetInteractable(false);
    WillClose();
    eng::Ref<Panel> self(this);
    Fade(0.f)->OnComplete([self] {
        if (Panel* p = self.Get()) {
            if (eng::GameObject* root = p->_panel.Get()) root->SetActive(false);
            p->Closed();
        }
    });
}

}  // namespace Korvane::UI
