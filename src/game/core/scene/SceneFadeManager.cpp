/*
 * Hides a scene load behind a fading cover. MainMenu::Start calls LoadTo, which fades the cover in
 * and starts the loading coroutine from the fade's completion callback; a later MainMenu state on
 * the event bus starts FadeOut, which reverses the process. SetParts has to supply the cover
 * before there is anything to show, and the parts are held as references that are checked before
 * use.
 */
#include "game/core/scene/SceneFadeManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/events/EventManager.h"
#include "game/core/ui/UiTweens.h"

namespace Korvane {

// For example, progress 0.45 gives 0.5 and so 50, while 0.95 exceeds 1 after the division and is
// held at 100. A fraction of exactly 0.125 gives 12.5, which rounds to 12.
int SceneFadeManager::LoadingPercentage(float progress) {
    const float fraction = std::clamp(progress / 0.9f, 0.f, 1.f);
    return int(std::nearbyint(fraction * 100.f));  // the default rounding: halves to even
}

std::string SceneFadeManager::LoadingText(int percentage) { return "Loading... %" + std::to_string(percentage); }

// The parts may not be set yet, in which case HideContent does nothing and SetParts hides the
// cover later.
void SceneFadeManager::Awake() {
    if (ClaimInstance(this)) eng::SceneManager::DontDestroyOnLoad(gameObject());  // a second one destroys itself
    HideContent();
}

void SceneFadeManager::SetParts(eng::GameObject* content, eng::Label* textLoading, eng::Slider* sliderLoading) {
    _content = content;
    // Cleared first so that a null content doesn't leave the previous cover's group in use.
    _contentGroup = nullptr;
    if (content) {
        auto* group = content->GetComponent<eng::CanvasGroup>();
        _contentGroup = group ? group : content->AddComponent<eng::CanvasGroup>();
    }
    _textLoading = textLoading;
    _sliderLoading = sliderLoading;
    HideContent();
}

// Alpha goes to 0 as well as the object going inactive, so the next LoadTo fades in from
// transparent.
void SceneFadeManager::HideContent() {
    if (auto* group = _contentGroup.Get()) group->SetAlpha(0.f);
    if (auto* content = _content.Get()) content->SetActive(false);
}

void SceneFadeManager::SetCoverTakesInput(bool takes) {
    if (auto* group = _contentGroup.Get()) {
        group->SetInteractable(takes);
        group->SetBlocksRaycasts(takes);
    }
}

void SceneFadeManager::OnEnable() { EventManager::OnGameStateChanged.Add(this, &SceneFadeManager::OnGameStateChanged); }

void SceneFadeManager::OnDisable() {
    EventManager::OnGameStateChanged.Remove(this, &SceneFadeManager::OnGameStateChanged);
}

// Without a group the callback runs at once, inside this call, so a load still goes ahead when
// there is no cover.
void SceneFadeManager::FadeContent(float to, std::function<void()> done) {
    eng::CanvasGroup* group = _contentGroup.Get();
    if (!group) {
        if (done) done();
        return;
    }
    UI::FadeGroup(group, to, kFadeSeconds)->SetUpdate(true)->OnComplete(std::move(done));
}

void SceneFadeManager::LoadTo(std::string levelName) {
    if (auto* content = _content.Get()) content->SetActive(true);
    SetCoverTakesInput(true);
    // The fade outlasts this call, so the callback checks that the fader still exists before
    // starting the load.
    eng::Ref<SceneFadeManager> self(this);
    FadeContent(1.f, [self, levelName = std::move(levelName)] {
        if (SceneFadeManager* fader = self.Get()) fader->StartCoroutine(fader->LoadAsynchronously(levelName));
    });
}

// The name is taken by value because the coroutine keeps using it after the callback that passed
// it has returned.
eng::Routine SceneFadeManager::LoadAsynchronously(std::string levelName) {
    if (auto* label = _textLoading.Get()) label->SetText("Loading... %0");
    if (auto* bar = _sliderLoading.Get()) {
        bar->SetValue(0.f);
        bar->gameObject()->SetActive(true);
    }
    // Lets the frame with the label and bar at zero finish before the load begins.
    co_await eng::EndOfFrame{};
    std::shared_ptr<eng::AsyncOperation> load = eng::SceneManager::LoadSceneAsync(levelName);
    while (!load->isDone) {
        const int percentage = LoadingPercentage(load->progress);
        if (auto* bar = _sliderLoading.Get()) bar->SetValue(float(percentage) / 100.f);
        if (auto* label = _textLoading.Get()) label->SetText(LoadingText(percentage));
        co_await eng::NextFrame{};
    }
}

// Other states leave the cover as it is.
void SceneFadeManager::OnGameStateChanged(GameStateData& data) {
    if (data.GameState == GameState::MainMenu) StartCoroutine(FadeOut());
}

eng::Routine SceneFadeManager::FadeOut() {
    co_await eng::WaitForSeconds{kUncoverDelaySeconds};
    if (auto* bar = _sliderLoading.Get()) bar->gameObject()->SetActive(false);
    // The menu under the cover is ready: taps reach it from the first frame of the fade.
    SetCoverTakesInput(false);
    eng::Ref<SceneFadeManager> self(this);
    // The cover is switched off only once it is fully transparent; doing so earlier would cut the
    // fade short.
    FadeContent(0.f, [self] {
        if (SceneFadeManager* fader = self.Get())
            if (auto* content = fader->_content.Get()) content->SetActive(false);
    });
}

void MainMenu::Start() {
    if (SceneFadeManager* fader = SceneFadeManager::Instance()) fader->LoadTo(kGameSceneName);
}

}  // namespace Korvane
