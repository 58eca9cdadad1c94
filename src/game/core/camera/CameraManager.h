#pragma once
// The one shared reference to the game camera, through which the game converts between
// screen and world positions. It can also let the camera drift sideways after the ship.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "engine/render/Camera.h"

namespace Korvane {

class CameraManager : public eng::Component, public eng::Singleton<CameraManager> {
public:
    // The game camera. Set by the scene before the manager comes alive; on coming alive
    // it becomes the camera of the manager's own object.
    eng::Camera* Camera = nullptr;

    void SetFollowPlayer(bool follow) { _followPlayer = follow; }
    bool FollowsPlayer() const { return _followPlayer; }
    void SetSmoothSpeed(float perSecond) { _smoothSpeed = perSecond; }
    void SetXOffset(float halfWidth) { _xOffset = halfWidth; }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void FollowPlayer();

    float _xOffset = 2.f;
    float _smoothSpeed = 5.f;
    bool _followPlayer = false;
    bool _installedProjector = false;
    eng::Ref<eng::GameObject> _player;
};

}  // namespace Korvane
