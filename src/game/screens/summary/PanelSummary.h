#pragma once
// The end-of-run summary. On every Summary it opens over the play area, names the outcome
// in a coloured title ("VICTORY", "YOU ARE DESTROYED" or "GIVE UP"), reveals the run's
// gold, pearls and (while the mystery-egg event runs) mystery eggs, offers double gold
// when the run gathered any, and after Continue lists each ability's damage, highest
// first. A win or a loss posts, a second later, the profile's pearl and mystery-egg
// totals to their boards when the run picked that item up. Main Menu ends it, with an
// interstitial advertisement after a run whose clock passed 10 s.
//
// The whole reveal runs in game time: the summary resumes the game when it arrives.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/routines/Routine.h"
#include "game/core/data/AdAction.h"
#include "game/core/data/ItemCollectRequest.h"
#include "game/core/state/GameStateData.h"
#include "game/core/ui/Panel.h"
#include "game/screens/summary/UIColorByName.h"

namespace eng {
class Button;
class CanvasGroup;
class GameObject;
class Label;
class ParticleSystem;
class RectTransform;
}  // namespace eng

namespace Korvane::UI {

class PanelSummary : public Panel {
public:
    static constexpr float kTitleHoldSeconds = 1.f;
    static constexpr eng::Vec2 kTitleRaised{0.f, 1000.f};
    static constexpr float kScorePostDelaySeconds = 1.f;
    static constexpr float kInterstitialAfterSeconds = 10.f;
    static constexpr float kMainMenuLockSeconds = 1.f;

    // Scene data.
    eng::Button* _buttonMainMenu = nullptr;
    eng::Button* _buttonContinue = nullptr;
    eng::RectTransform* _textDestroy = nullptr;  // the title: a label and a fade group
    eng::RectTransform* _rectRewards = nullptr;  // with a fade group
    eng::RectTransform* _rectAbilityStats = nullptr;  // with a fade group
    eng::RectTransform* _rectAbilitStatsContent = nullptr;
    eng::Label* _textGoldAmount = nullptr;
    eng::Label* _textMysteryEggAmount = nullptr;
    eng::Label* _textPearlAmount = nullptr;
    eng::RectTransform* _rectMysteryEgg = nullptr;
    std::vector<eng::ParticleSystem*> _destroyTextParticleSystems;
    eng::Template _rectFrameAbilityStatController;  // one row, with a FrameAbilityStatController
    eng::Button* _button2XGold = nullptr;
    float FADE_DURATION = 0.5f;
    std::vector<UIColorByName> _colorList;

    void OnGameStateChanged(GameStateData& gameStateData);
    void OnItemCollected(ItemCollectRequest& itemRequest);
    void OnAdAction(AdAction& adAction);
    void ResetUI();
    void LoadAbilityStats();
    void UpdateUI();
    void SetupSummaryData(SummaryType summaryType);
    void SetSummaryTextAndColor(const std::string& text, SummaryType summaryType);
    void Win();
    void Lose();
    void GiveUp();
    eng::Routine DelayReward(GameStateData gameStateData);
    void CreateDestroyPanel();
    // Scene-bound buttons (attached by the screen itself).
    void ButtonContinue();
    void OnMainMenuButtonClicked();
    void EnableButtonClick();
    void OnAdGoldRewardClicked();

    std::int32_t TempGoldAmount() const { return _tempGoldAmount; }
    std::int32_t TempMysteryEggAmount() const { return _tempMysteryEggAmount; }
    std::int32_t TempPearlAmount() const { return _tempPearlAmount; }
    // The rows of the current summary, in screen order.
    std::vector<eng::GameObject*> AbilityRows() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Opened() override;

private:
    eng::CanvasGroup* GroupOf(eng::RectTransform* rect) const;

    std::vector<eng::Ref<eng::GameObject>> _abilityList;
    std::int32_t _tempGoldAmount = 0;
    std::int32_t _tempMysteryEggAmount = 0;
    std::int32_t _tempPearlAmount = 0;
};

}  // namespace Korvane::UI
