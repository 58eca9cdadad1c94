#include "game/gameplay/GameplayServices.h"

#include "engine/render/Camera.h"

namespace Korvane {

eng::Camera* GameCamera() { return eng::Camera::Main(); }

void LogGameplayEvent(FirebaseEvent, std::string_view, std::string_view) {}

}  // namespace Korvane
