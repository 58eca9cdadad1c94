#pragma once
// The scene fader of the boot scene: a full-screen cover with a loading label and bar.
// LoadTo covers the screen (1 s, real time), loads the scene behind it while the label and
// bar show the progress, and the fader survives the change of scene. From then on it only
// listens: every MainMenu broadcast uncovers the screen half a second of game time later
// (1 s fade, real time). The cover takes taps only until it starts fading out.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "engine/routines/Routine.h"
#include "game/core/state/GameStateData.h"

namespace eng {
class CanvasGroup;
class GameObject;
class Label;
class Slider;
}  // namespace eng

namespace Korvane {

class SceneFadeManager : public eng::Component, public eng::Singleton<SceneFadeManager> {
public:
    static constexpr float kFadeSeconds = 1.f;
    static constexpr float kUncoverDelaySeconds = 0.5f;

    // The loading percentage of a load progress: progress / 0.9 (the engine reports 0.9
    // once every stage ran), clamped to 0..1, times 100, rounded to the nearest integer
    // with halves going to the even neighbour.
    static int LoadingPercentage(float progress);
    static std::string LoadingText(int percentage);

    // The overlay's parts (set when the boot scene is built): the cover (with a canvas
    // group, added when missing), its label and its bar.
    void SetParts(eng::GameObject* content, eng::Label* textLoading, eng::Slider* sliderLoading);

    // Covers the screen, then loads the scene of that name.
    void LoadTo(std::string levelName);

    eng::GameObject* Content() const { return _content.Get(); }
    eng::CanvasGroup* ContentGroup() const { return _contentGroup.Get(); }
    eng::Label* TextLoading() const { return _textLoading.Get(); }
    eng::Slider* SliderLoading() const { return _sliderLoading.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Routine LoadAsynchronously(std::string levelName);
    eng::Routine FadeOut();
    void FadeContent(float to, std::function<void()> done);
    void OnGameStateChanged(GameStateData& data);
    void HideContent();
    void SetCoverTakesInput(bool takes);

    eng::Ref<eng::GameObject> _content;
    eng::Ref<eng::CanvasGroup> _contentGroup;
    eng::Ref<eng::Label> _textLoading;
    eng::Ref<eng::Slider> _sliderLoading;
};

// The boot starter: asks the fader to load the game scene when it starts.
class MainMenu : public eng::Component {
public:
    static constexpr const char* kGameSceneName = "GamePlay";

protected:
    void Start() override;
};

}  // namespace Korvane
