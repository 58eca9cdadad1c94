#pragma once
// What the ship's systems need from the game's services: the game camera and the
// analytics log.
#include <string_view>

#include "game/core/data/FirebaseEvent.h"

namespace eng {
class Camera;
}

namespace Korvane {

// The game camera (the camera manager's), or null without one.
eng::Camera* GameCamera();
// Logs an analytics event with at most one parameter.
void LogGameplayEvent(FirebaseEvent event, std::string_view parameterName = {}, std::string_view parameterValue = {});

}  // namespace Korvane
