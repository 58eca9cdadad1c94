#pragma once
// The boot scene: the program starts here. It holds the scene fader with its loading
// cover, which survives the change of scene, and the boot starter MainMenu, which asks the
// fader to load the game scene "GamePlay".
#include <string_view>

namespace eng {
class GameObject;
}

namespace Korvane {

class SceneFadeManager;

class BootScene {
public:
    static constexpr std::string_view Name = "Boot";
    // Registers the boot scene with eng::SceneManager (again is harmless).
    static void Register();

    // The fader and its cover, as the boot scene holds them (a root object "SceneFadeManager").
    static SceneFadeManager* BuildFader();
};

}  // namespace Korvane
