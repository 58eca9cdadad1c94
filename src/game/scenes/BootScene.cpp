/*
 * Registers the boot scene and builds the loading cover that it holds. Registering only hands over
 * a callback; the objects are made when the scene is staged, first the fader and then MainMenu.
 * The cover is a panel with a space backdrop, title, progress text and slider, and the fader gets
 * the panel, the text and the slider as the parts it works with.
 */
#include "game/scenes/BootScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/art/Art.h"
#include "game/core/scene/SceneFadeManager.h"
#include "game/core/ui/UiKit.h"

namespace Korvane {
namespace {

// The cover draws above everything else, pop-up boxes included.
constexpr int kCoverSortOrder = 1000;

}  // namespace

SceneFadeManager* BootScene::BuildFader() {
    auto* root = eng::GameObject::Create("SceneFadeManager");
    auto* fader = root->AddComponent<SceneFadeManager>();
    eng::GameObject* canvas = eng::MakeCanvas("Canvas", kCoverSortOrder, root);

    // UI dumps list the cover as "Loading" while it is up; it takes every touch.
    eng::GameObject* content = Kit::PanelRoot(canvas, "Loading", false);
    auto* space = content->AddComponent<eng::UiImage>();
    space->SetSprite(Art::BackgroundSpace);
    space->SetRaycastTarget(true);
    eng::UiImage* stars = eng::MakeImage(content, "Stars", eng::Color(1.f, 1.f, 1.f, 0.8f), Art::StarsFar);
    Kit::Rt(stars)->Stretch();

    eng::UiImage* glow = Kit::Image(content, "Glow", Art::Glow, UiTheme::kAccent.WithAlpha(0.3f), Kit::kCentre,
                                    {0.f, 260.f}, {900.f, 520.f});
    glow->SetPreserveAspect(false);  // a wide glow behind the title
    eng::Label* title = Kit::Text(content, "Title", "KORVANE", 150, true, UiTheme::kGold, Kit::kCentre, {0.f, 300.f},
                                  {1000.f, 200.f});
    title->SetShadow(true, eng::Color(0.f, 0.f, 0.f, 0.7f), {0.f, 6.f});
    Kit::Text(content, "Tagline", "Defend the frontier", UiTheme::kHeadingSize, false, UiTheme::kTextDim, Kit::kCentre,
              {0.f, 170.f}, {1000.f, 70.f});

    // Text and bar are both anchored at the bottom, the text 80 units higher, so they keep
    // together on screens of different height.
    eng::Label* loading =
        Kit::Text(content, "TextLoading", "Loading... %0", 52, true, UiTheme::kText, Kit::kBottom, {0.f, 470.f}, {900.f, 80.f});
    eng::Slider* slider = Kit::Slider(content, "SliderLoading", Kit::kBottom, {0.f, 390.f}, {820.f, 44.f}, false);
    // Starts at zero to agree with the 0 in the text above.
    slider->SetValue(0.f);

    fader->SetParts(content, loading, slider);
    return fader;
}

void BootScene::Register() {
    eng::SceneManager::Register(std::string(Name), [](eng::SceneDefinition& scene) {
        scene.Stage([] {
            // Built first, so that the fader exists by the time MainMenu asks it for the game
            // scene.
            BuildFader();
            eng::GameObject::Create("MainMenu")->AddComponent<MainMenu>();
        });
    });
}

}  // namespace Korvane
