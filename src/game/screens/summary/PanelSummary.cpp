/*
 * Counts what a run collects and presents it when the game reaches the Summary state. Pickup
 * events feed three counters, which Start clears. Summary rebuilds the texts and ability rows,
 * starts the delayed score post and opens the panel. From Opened on, a chain of fades leads from
 * the title to the rewards, then through Continue to the ability list and Main Menu, each button
 * appearing only when its step has finished. The counters outlive the opening, because the score
 * post and the gold bonus read them later.
 */
#include "game/screens/summary/PanelSummary.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/data/GameEventDatabase.h"
#include "game/core/data/PlayerData.h"
#include "game/core/events/EventManager.h"
#include "game/core/state/GameManager.h"
#include "game/core/state/PauseManager.h"
#include "game/core/ui/PanelPopUP.h"
#include "game/core/ui/UIManager.h"
#include "game/core/ui/UiTweens.h"
#include "game/gameplay/weapons/AbilityManager.h"
#include "game/gameplay/weapons/AbilitySO.h"
#include "game/gameplay/weapons/AbilitySODatabase.h"
#include "game/screens/summary/FrameAbilityStatController.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/online/OnlineManager.h"

namespace Korvane::UI {

namespace {

void Show(eng::Button* button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

// The egg display depends on the EnergyParadise event. A missing manager, database or event entry
// counts as inactive.
bool IsMysteryEggEventActive() {
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->GameEventDatabase) return false;
    const GameEventData* event = manager->GameEventDatabase->GetGameEventData(GameEventName::EnergyParadise);
    return event && event->IsEventActive();
}

}  // namespace

void PanelSummary::OnEnable() {
    Panel::OnEnable();
    EventManager::OnGameStateChanged.Add(this, &PanelSummary::OnGameStateChanged);
    EventManager::OnItemCollected.Add(this, &PanelSummary::OnItemCollected);
    EventManager::OnAdAction.Add(this, &PanelSummary::OnAdAction);
}

// Undoes OnEnable in reverse, with the base class last; each handler added there needs its removal
// here.
void PanelSummary::OnDisable() {
    EventManager::OnGameStateChanged.Remove(this, &PanelSummary::OnGameStateChanged);
    EventManager::OnItemCollected.Remove(this, &PanelSummary::OnItemCollected);
    EventManager::OnAdAction.Remove(this, &PanelSummary::OnAdAction);
    Panel::OnDisable();
}

void PanelSummary::Start() {
    Panel::Start();
    // Attached once here, unlike the gold button's listener, which Opened replaces each time.
    if (_buttonMainMenu) _buttonMainMenu->OnClick().AddListener([this] { OnMainMenuButtonClicked(); });
    if (_buttonContinue) _buttonContinue->OnClick().AddListener([this] { ButtonContinue(); });
}

eng::CanvasGroup* PanelSummary::GroupOf(eng::RectTransform* rect) const {
    return rect ? rect->GetComponent<eng::CanvasGroup>() : nullptr;
}

// Adds up the three kinds the summary reports and ignores other items. The totals keep growing
// until the next Start.
void PanelSummary::OnItemCollected(ItemCollectRequest& itemRequest) {
    const auto amount = std::int32_t(itemRequest.Amount);
    switch (itemRequest.ItemName) {
        case ItemName::Gold: _tempGoldAmount += amount; break;
        case ItemName::MysteryEgg: _tempMysteryEggAmount += amount; break;
        case ItemName::Pearl: _tempPearlAmount += amount; break;
        default: break;
    }
}

void PanelSummary::OnGameStateChanged(GameStateData& gameStateData) {
    switch (gameStateData.GameState) {
        case GameState::Summary:
            PauseManager::Resume();
            // The order matters: ResetUI clears the old rows before LoadAbilityStats adds new
            // ones, and LoadAbilityStats also writes the gold figure that GiveUp, reached through
            // SetupSummaryData, then replaces with 0.
            ResetUI();
            LoadAbilityStats();
            SetupSummaryData(gameStateData.SummaryType);
            StartCoroutine(DelayReward(gameStateData));
            Open();
            break;
        case GameState::Start:
            // The counters are cleared here and not when the summary closes, so they stay readable
            // until a new run begins.
            _tempGoldAmount = 0;
            _tempMysteryEggAmount = 0;
            _tempPearlAmount = 0;
            break;
        default:
            Close();
            break;
    }
}

void PanelSummary::ResetUI() {
    Show(_buttonContinue, false);
    Show(_buttonMainMenu, false);
    for (eng::RectTransform* rect : {_textDestroy, _rectRewards, _rectAbilityStats})
        if (eng::CanvasGroup* group = GroupOf(rect)) group->SetAlpha(0.f);
    // The previous reveal left the title at its raised position, so it has to return to the origin
    // before the next one.
    if (_textDestroy) _textDestroy->SetAnchoredPosition({0.f, 0.f});
    // The references may outlive their rows; one whose object is already gone yields null and is
    // skipped.
    for (const eng::Ref<eng::GameObject>& row : _abilityList)
        if (eng::GameObject* object = row.Get()) eng::Destroy(object);
    _abilityList.clear();
}

void PanelSummary::UpdateUI() {
    if (_textGoldAmount) _textGoldAmount->SetText(std::to_string(_tempGoldAmount));
    if (_textPearlAmount) _textPearlAmount->SetText(std::to_string(_tempPearlAmount));
    const bool eggs = IsMysteryEggEventActive();
    // The whole egg block is hidden while the event is off, so its text needs no update then.
    if (_rectMysteryEgg) _rectMysteryEgg->gameObject()->SetActive(eggs);
    if (eggs && _textMysteryEggAmount) _textMysteryEggAmount->SetText(std::to_string(_tempMysteryEggAmount));
}

void PanelSummary::LoadAbilityStats() {
    UpdateUI();
    WeaponSystem::AbilityManager* manager = WeaponSystem::AbilityManager::Instance();
    if (!manager || !manager->AbilitySODatabase) return;
    // Sorts a copy, so the database keeps its own order. The sort is stable: damages of 120, 450
    // and 120 give 450 first, then the two 120s in database order.
    std::vector<WeaponSystem::AbilitySO*> abilities = manager->AbilitySODatabase->AbilitiesSO;
    std::stable_sort(abilities.begin(), abilities.end(), [](const WeaponSystem::AbilitySO* a, const WeaponSystem::AbilitySO* b) {
        return a->TotalDamageSummary > b->TotalDamageSummary;
    });
    for (WeaponSystem::AbilitySO* ability : abilities) {
        // Written as a negated comparison so that a NaN total is dropped along with zero and
        // negative ones.
        if (!ability || !(ability->TotalDamageSummary > 0.f)) continue;
        eng::GameObject* parent = _rectAbilitStatsContent ? _rectAbilitStatsContent->gameObject() : nullptr;
        eng::GameObject* row = eng::Instantiate(_rectFrameAbilityStatController, parent);
        if (!row) continue;
        if (auto* frame = row->GetComponent<FrameAbilityStatController>()) frame->SetAbilityData(*ability);
        // Activated after the data is set, so that the row does not show the template's contents
        // first.
        row->SetActive(true);
        _abilityList.emplace_back(row);
    }
}

// Leaves out rows that have been destroyed, so the result can be shorter than the stored list.
std::vector<eng::GameObject*> PanelSummary::AbilityRows() const {
    std::vector<eng::GameObject*> rows;
    for (const eng::Ref<eng::GameObject>& row : _abilityList)
        if (eng::GameObject* object = row.Get()) rows.push_back(object);
    return rows;
}

void PanelSummary::SetupSummaryData(SummaryType summaryType) {
    switch (summaryType) {
        case SummaryType::Win: Win(); break;
        case SummaryType::Lose: Lose(); break;
        case SummaryType::GiveUp: GiveUp(); break;
        default: break;
    }
}

void PanelSummary::Win() { SetSummaryTextAndColor("VICTORY", SummaryType::Win); }

void PanelSummary::Lose() { SetSummaryTextAndColor("YOU ARE DESTROYED", SummaryType::Lose); }

void PanelSummary::GiveUp() {
    SetSummaryTextAndColor("GIVE UP", SummaryType::GiveUp);
    // Relies on running after UpdateUI, which would otherwise overwrite the 0 with the run's gold.
    if (_textGoldAmount) _textGoldAmount->SetText("0");
}

void PanelSummary::SetSummaryTextAndColor(const std::string& text, SummaryType summaryType) {
    eng::Label* title = _textDestroy ? _textDestroy->GetComponent<eng::Label>() : nullptr;
    if (title) title->SetText(text);
    // The first entry for the outcome wins. Without one, the new text still stands but the title
    // and effects keep their current colours.
    const auto colors = std::find_if(_colorList.begin(), _colorList.end(),
                                     [summaryType](const UIColorByName& c) { return c.SummaryType == summaryType; });
    if (colors == _colorList.end()) return;
    if (title) title->SetColor(colors->FontColor);
    for (eng::ParticleSystem* effect : _destroyTextParticleSystems)
        if (effect) effect->main.startColor = colors->EffectColor;
}

// Takes the state data by value: the routine resumes long after the event handler that started it
// has returned, when a reference could dangle.
eng::Routine PanelSummary::DelayReward(GameStateData gameStateData) {
    co_await eng::EndOfFrame{};
    co_await eng::WaitForSeconds{kScorePostDelaySeconds};
    // Giving up posts nothing.
    if (gameStateData.SummaryType != SummaryType::Win && gameStateData.SummaryType != SummaryType::Lose) co_return;
    GameManager* manager = GameManager::Instance();
    OnlineManager* online = OnlineManager::Instance();
    if (!manager || !manager->PlayerData || !online) co_return;
    // The run's counter only decides whether to post; the score is the profile's total. A run with
    // 3 pearls on a profile holding 250 posts 250.
    if (_tempPearlAmount > 0) online->AddNewScore(LeaderboardID::Leaderboard_Pearl, double(manager->PlayerData->Pearl));
    if (_tempMysteryEggAmount > 0)
        online->AddNewScore(LeaderboardID::Leaderboard_Energy_Paradise, double(manager->PlayerData->MysteryEgg));
}

// Runs at each opening, so it starts the reveal again and renews the gold offer.
void PanelSummary::Opened() {
    CreateDestroyPanel();
    if (_button2XGold) {
        Show(_button2XGold, _tempGoldAmount > 0);
        _button2XGold->SetInteractable(true);
        // Old listeners go first; otherwise each opening would add another, and one click would
        // grant the bonus several times.
        _button2XGold->OnClick().RemoveAllListeners();
        _button2XGold->OnClick().AddListener([this] { OnAdGoldRewardClicked(); });
    }
}

// Needs the fade groups of both the title and the rewards; without either, no reveal starts and
// Continue stays hidden.
void PanelSummary::CreateDestroyPanel() {
    eng::CanvasGroup* titleGroup = GroupOf(_textDestroy);
    eng::CanvasGroup* rewardsGroup = GroupOf(_rectRewards);
    if (!titleGroup || !rewardsGroup) return;
    eng::RectTransform* title = _textDestroy;
    const float fade = FADE_DURATION;
    // Each step starts in the completion of the one before. With the default fade of 0.5 s,
    // Continue appears after 0.5 + 1 + 0.5 + 0.5 = 2.5 s.
    FadeGroup(titleGroup, 1.f, fade)->OnComplete([this, title, rewardsGroup, fade] {
        MoveAnchored(title, kTitleRaised, fade)->SetDelay(kTitleHoldSeconds)->OnComplete([this, rewardsGroup, fade] {
            FadeGroup(rewardsGroup, 1.f, fade)->OnComplete([this] { Show(_buttonContinue, true); });
        });
    });
}

void PanelSummary::ButtonContinue() {
    // Hidden at once, so that a second click cannot start the fades again.
    Show(_buttonContinue, false);
    eng::CanvasGroup* rewardsGroup = GroupOf(_rectRewards);
    eng::CanvasGroup* statsGroup = GroupOf(_rectAbilityStats);
    if (!rewardsGroup || !statsGroup) return;
    const float fade = FADE_DURATION;
    FadeGroup(rewardsGroup, 0.f, fade)->OnComplete([this, statsGroup, fade] {
        FadeGroup(statsGroup, 1.f, fade)->OnComplete([this] { Show(_buttonMainMenu, true); });
    });
}

// The state change also closes this panel, through the default case of OnGameStateChanged. The
// button is locked first, so that repeated clicks cannot send the event twice.
void PanelSummary::OnMainMenuButtonClicked() {
    if (_buttonMainMenu) _buttonMainMenu->SetInteractable(false);
    GameStateData mainMenu;
    mainMenu.GameState = GameState::MainMenu;
    EventManager::OnGameStateChangedEvent(mainMenu);
    // The limit is strict: a run clock of exactly 10 shows no advertisement.
    if (GameManager* manager = GameManager::Instance(); manager && manager->CurrentTime() > kInterstitialAfterSeconds)
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitialAD();
    if (UIManager* panels = UIManager::Instance()) panels->OpenPanel(PanelName::MainMenu);
    // ResetUI does not touch the button's interactable state, so this delayed call is what makes
    // it usable for the next summary.
    Invoke("EnableButtonClick", kMainMenuLockSeconds, [this] { EnableButtonClick(); });
}

void PanelSummary::EnableButtonClick() {
    if (_buttonMainMenu) _buttonMainMenu->SetInteractable(true);
}

// Grants the run's gold once more, so 120 gathered brings another 120. Disabling the button first
// keeps it to one grant until Opened enables it again.
void PanelSummary::OnAdGoldRewardClicked() {
    if (_button2XGold) _button2XGold->SetInteractable(false);
    const ItemWithAmount gold[] = {{ItemName::Gold, _tempGoldAmount}};
    EventManager::OnPlayerBuyItemEvent(gold);
    PanelPopUP::Create("2X Gold Bonus", gold);
}

void PanelSummary::OnAdAction(AdAction& adAction) {
    // The answer to a rewarded advertisement this screen asked for.
    if (adAction.RequestPanel != this || adAction.AdType != AdType::Rewarded ||
        adAction.AdActionType != AdActionType::Successful)
        return;
    if (_button2XGold) _button2XGold->SetInteractable(false);
    // The amounts come from the action's own rewards, not from the run's counter.
    EventManager::OnPlayerBuyItemEvent(adAction.Rewards);
    PanelPopUP::Create("2X Gold Bonus", adAction.Rewards);
}

}  // namespace Korvane::UI
