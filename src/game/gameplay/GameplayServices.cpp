/*
 * Two free functions that route gameplay code to the camera manager and to the analytics log.
 */
#include "game/gameplay/GameplayServices.h"

#include "engine/render/Camera.h"
#include "game/core/camera/CameraManager.h"
#include "game/services/analytics/FirebaseManager.h"

namespace Korvane {

eng::Camera* GameCamera() {
    CameraManager* manager = CameraManager::Instance();
    return manager ? manager->Camera : nullptr;
}

void LogGameplayEvent(FirebaseEvent event, std::string_view parameterName, std::string_view parameterValue) {
    // Without a name the value is dropped as well, even if one was given.
    if (parameterName.empty())
        FirebaseManager::LogEvent(event);
    else
        FirebaseManager::LogEvent(event, parameterName, parameterValue);
}

}  // namespace Korvane
