/*
 * Plays the start message as a chain of tweens, driven by game state events. StartMessage resets
 * the captions and opens the panel, Opened starts the chain, and its last step broadcasts Start.
 * That event comes back to the same handler, which closes the panel, and Closed resets the
 * captions for the next run.
 */
#include "game/screens/inrun/PanelMessage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/events/EventManager.h"
#include "game/core/ui/UiTweens.h"

namespace Korvane {

void PanelMessage::OnEnable() {
    Panel::OnEnable();
    EventManager::OnGameStateChanged.Add(this, &PanelMessage::OnGameStateChanged);
}

// Undoes OnEnable in reverse order, with the same object and method, so the event keeps no pointer
// to a disabled panel.
void PanelMessage::OnDisable() {
    EventManager::OnGameStateChanged.Remove(this, &PanelMessage::OnGameStateChanged);
    Panel::OnDisable();
}

// The group must sit on the caption's own object. A null label gives null, so callers test only
// the result.
eng::CanvasGroup* PanelMessage::Group(eng::Label* label) const {
    return label ? label->GetComponent<eng::CanvasGroup>() : nullptr;
}

// Tweens are killed first, on the object, its group and its rect; one still running would
// overwrite the values set below.
void PanelMessage::ResetUI() {
    for (eng::Label* caption : {_textSurvive, _textTime}) {
        if (!caption) continue;
        eng::Tweens::Kill(caption->gameObject());
        if (eng::CanvasGroup* group = Group(caption)) eng::Tweens::Kill(group);
        if (auto* rect = caption->GetComponent<eng::RectTransform>()) eng::Tweens::Kill(rect);
        caption->gameObject()->SetActive(false);
    }
    if (_textSurvive)
        if (auto* rect = _textSurvive->GetComponent<eng::RectTransform>()) rect->SetAnchoredPosition(kSurviveStart);
    // A finished run leaves this caption at the timer with scale zero, so without this a restart
    // would not show it.
    if (_textTime) {
        if (auto* rect = _textTime->GetComponent<eng::RectTransform>()) rect->SetAnchoredPosition({0.f, 0.f});
        _textTime->transform().SetLocalScale({1.f, 1.f, 1.f});
    }
    for (eng::Label* caption : {_textSurvive, _textTime})
        if (eng::CanvasGroup* group = Group(caption)) group->SetAlpha(0.f);
}

// Every state but StartMessage closes the panel, including the Start that the animation itself
// sends.
void PanelMessage::OnGameStateChanged(GameStateData& gameStateData) {
    switch (gameStateData.GameState) {
        case GameState::StartMessage:
            ResetUI();
            Open();
            break;
        default:
            Close();
            break;
    }
}

void PanelMessage::Opened() { CreateStartMessageWithAnimation(); }

void PanelMessage::Closed() { ResetUI(); }

// Counted from the call, the slide takes 0 to 0.5 s, the captions swap from 1.5 to 2 s, and the
// shrink and flight run from 3 to 3.5 s. If a caption, a group or the first rect is missing,
// nothing plays and Start is not sent from here.
void PanelMessage::CreateStartMessageWithAnimation() {
    eng::Label* survive = _textSurvive;
    eng::Label* time = _textTime;
    if (!survive || !time) return;
    auto* surviveRect = survive->GetComponent<eng::RectTransform>();
    eng::CanvasGroup* surviveGroup = Group(survive);
    eng::CanvasGroup* timeGroup = Group(time);
    if (!surviveRect || !surviveGroup || !timeGroup) return;

    // 1: the first caption slides in.
    survive->gameObject()->SetActive(true);
    surviveGroup->SetAlpha(1.f);
    UI::MoveAnchored(surviveRect, {0.f, 0.f}, kSlideSeconds)->SetEase(_ease)->OnComplete([this, survive, time, surviveGroup,
                                                                                            timeGroup] {
        // 2a: it fades out and goes; 2b: the second caption fades in.
        UI::FadeGroup(surviveGroup, 0.f, kStepSeconds)->SetDelay(kHoldSeconds)->OnComplete([survive] {
            survive->gameObject()->SetActive(false);
        });
        // Active at once but still at alpha 0, so it stays unseen through the hold.
        time->gameObject()->SetActive(true);
        UI::FadeGroup(timeGroup, 1.f, kStepSeconds)->SetDelay(kHoldSeconds)->OnComplete([this, time] {
            // 3a: it shrinks; 3b: it flies to the run timer, and then the run starts.
            eng::Tweens::Scale(time->transform(), {0.f, 0.f, 0.f}, kStepSeconds)->SetDelay(kHoldSeconds);
            // Read just before the flight, so it uses the timer's current position. With no target
            // the caption shrinks where it is.
            const eng::Vec3 target = _targetTimerRect ? _targetTimerRect->transform().Position() : time->transform().Position();
            eng::Tweens::Move(time->transform(), target, kStepSeconds)->SetDelay(kHoldSeconds)->OnComplete([time] {
                time->gameObject()->SetActive(false);
                GameStateData start;
                start.GameState = GameState::Start;
                EventManager::OnGameStateChangedEvent(start);
            });
        });
    });
}

}  // namespace Korvane
