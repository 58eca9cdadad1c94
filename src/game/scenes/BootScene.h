#pragma once
// The boot scene: the program starts here, and it loads the game scene "GamePlay".
#include <string_view>

#include "engine/core/Component.h"

namespace Korvane {

// Starts loading the game scene when it starts.
class BootLoader : public eng::Component {
protected:
    void Start() override;
};

class BootScene {
public:
    static constexpr std::string_view Name = "Boot";
    // Registers the boot scene with eng::SceneManager (again is harmless).
    static void Register();
};

}  // namespace Korvane
