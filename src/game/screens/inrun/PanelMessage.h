#pragma once
// The start message: the short animation between the battle button (or a restart from
// the pause menu) and the start of play. It opens on StartMessage, slides the first
// caption in, swaps it for the second, which then shrinks and flies to the run timer, and
// at the end broadcasts Start. Every step runs in game time, so the animation waits while
// the game is paused; only the panel's own fade runs in real time.
#include "engine/tween/Tween.h"
#include "game/core/state/GameStateData.h"
#include "game/core/ui/Panel.h"

namespace eng {
class CanvasGroup;
class Label;
class RectTransform;
}  // namespace eng

namespace Korvane {

class PanelMessage : public UI::Panel {
public:
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kHoldSeconds = 1.f;
    static constexpr float kStepSeconds = 0.5f;
    static constexpr eng::Vec2 kSurviveStart{-2000.f, 0.f};

    // Scene data.
    eng::Ease _ease = eng::Ease::OutBack;        // the first caption's slide
    eng::RectTransform* _targetTimerRect = nullptr;  // where the second caption flies to
    eng::Label* _textSurvive = nullptr;          // the first caption (its object has a fade group)
    eng::Label* _textTime = nullptr;             // the second caption (its object has a fade group)

    // Both captions hidden, in their start places, transparent.
    void ResetUI();
    void CreateStartMessageWithAnimation();
    void OnGameStateChanged(GameStateData& gameStateData);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Opened() override;
    void Closed() override;

private:
    eng::CanvasGroup* Group(eng::Label* label) const;
};

}  // namespace Korvane
