#include "game/scenes/BootScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiBuilder.h"
#include "game/art/Art.h"
#include "game/core/scene/SceneFadeManager.h"

namespace Korvane {
namespace {

using eng::Rt;

// The cover draws above everything else, pop-up boxes included.
constexpr int kCoverSortOrder = 1000;

}  // namespace

SceneFadeManager* BootScene::BuildFader() {
    auto* root = eng::GameObject::Create("SceneFadeManager");
    auto* fader = root->AddComponent<SceneFadeManager>();
    eng::GameObject* canvas = eng::MakeCanvas("Canvas", kCoverSortOrder, root);

    // UI dumps list the cover as "Loading" while it is up; it takes every touch.
    eng::GameObject* content = eng::MakePanelRoot(canvas, "Loading", false);
    auto* space = content->AddComponent<eng::UiImage>();
    space->SetSprite(Art::BackgroundSpace);
    space->SetRaycastTarget(true);
    eng::UiImage* stars = eng::MakeImage(content, "Stars", eng::Color(1.f, 1.f, 1.f, 0.8f), Art::StarsFar);
    Rt(stars)->Stretch();

    eng::UiImage* glow = eng::MakeImage(content, "Glow", eng::UiTheme::kAccent.WithAlpha(0.3f), Art::Glow);
    Rt(glow)->Place({0.5f, 0.5f}, {0.f, 260.f}, {900.f, 520.f}, {0.5f, 0.5f});
    eng::Label* title = eng::MakeLabel(content, "Title", "KORVANE", 150, true, eng::UiTheme::kGold);
    title->SetShadow(true, eng::Color(0.f, 0.f, 0.f, 0.7f), {0.f, 6.f});
    Rt(title)->Place({0.5f, 0.5f}, {0.f, 300.f}, {1000.f, 200.f}, {0.5f, 0.5f});
    eng::Label* tagline = eng::MakeLabel(content, "Tagline", "Defend the frontier", eng::UiTheme::kHeadingSize, false,
                                         eng::UiTheme::kTextDim);
    Rt(tagline)->Place({0.5f, 0.5f}, {0.f, 170.f}, {1000.f, 70.f}, {0.5f, 0.5f});

    eng::Label* loading = eng::MakeLabel(content, "TextLoading", "Loading... %0", 52, true);
    Rt(loading)->Place({0.5f, 0.f}, {0.f, 470.f}, {900.f, 80.f}, {0.5f, 0.5f});
    eng::Slider* slider = eng::MakeSlider(content, "SliderLoading", {820.f, 44.f}, false);
    Rt(slider)->Place({0.5f, 0.f}, {0.f, 390.f}, {820.f, 44.f}, {0.5f, 0.5f});
    slider->SetValue(0.f);

    fader->SetParts(content, loading, slider);
    return fader;
}

void BootScene::Register() {
    eng::SceneManager::Register(std::string(Name), [](eng::SceneDefinition& scene) {
        scene.Stage([] {
            BuildFader();
            eng::GameObject::Create("MainMenu")->AddComponent<MainMenu>();
        });
    });
}

}  // namespace Korvane
