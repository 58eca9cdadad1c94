/*
 * Keeps the game camera reachable and turns world positions into screen positions for collected
 * items. Awake claims the shared instance and installs the projector, Start looks up the ship, and
 * LateUpdate moves the camera while following is on. OnDestroy undoes what Awake set up.
 */
#include "game/core/camera/CameraManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "game/core/camera/PlayerShipLocator.h"
#include "game/core/data/ItemCollectRequest.h"

namespace Korvane {

void CameraManager::Awake() {
    const bool claimed = ClaimInstance(this);
    if (!Camera) {
        eng::Log::Info("Camera is null");
        return;
    }
    Camera = GetComponent<eng::Camera>();
    if (!claimed) return;
    // Collected items fly to their counters from where they were picked up.
    _installedProjector = true;
    eng::Ref<CameraManager> self(this);
    // The function can be called after this manager is gone, so it looks up manager and camera on
    // each call and returns a zero vector without them.
    ItemCollectRequest::WorldToScreenProjector = [self](eng::Vec3 world) {
        CameraManager* cameras = self.Get();
        eng::Camera* camera = cameras ? cameras->Camera : nullptr;
        return camera && camera->IsAlive() ? camera->WorldToScreenPoint(world) : eng::Vec3{};
    };
}

void CameraManager::OnDestroy() {
    // A manager that lost the claim never set the flag, so its destruction leaves the winner's
    // projector installed.
    if (_installedProjector) ItemCollectRequest::WorldToScreenProjector = nullptr;
    ReleaseInstance(this);
}

void CameraManager::Start() {
    eng::Transform* ship = PlayerShipLocator::Ship();
    _player = ship ? ship->gameObject() : nullptr;
}

void CameraManager::LateUpdate() {
    if (_followPlayer) FollowPlayer();
}

void CameraManager::FollowPlayer() {
    eng::GameObject* player = _player.Get();
    if (!player || !Camera || !Camera->IsAlive()) return;
    const float shipX = player->transform().Position().x;
    const float targetX = std::clamp(shipX, shipX - _xOffset, shipX + _xOffset);
    // Share of the remaining distance covered this frame: speed 5 and a 0.02 s frame give 0.1. The
    // cap at 1 stops a long frame from overshooting.
    const float t = std::clamp(_smoothSpeed * eng::Time::DeltaTime(), 0.f, 1.f);
    eng::Transform& camera = Camera->transform();
    eng::Vec3 position = camera.Position();
    position.x += (targetX - position.x) * t;
    camera.SetPosition(position);
}

}  // namespace Korvane
