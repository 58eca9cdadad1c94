/*
 * Keeps the enabled cameras in a list and converts points between world and screen space. The two
 * conversions are inverses: both scale by PixelsPerUnit around the camera position, which maps to
 * the screen centre.
 */
#include "engine/render/Camera.h"

#include "engine/core/LiveList.h"

namespace eng {
namespace {
// In the order they were enabled: the first is the main camera.
LiveList<Camera>& EnabledCameras() {
    static LiveList<Camera> cameras;
    return cameras;
}
}  // namespace

Camera* Camera::Main() { return EnabledCameras().Front(); }

void Camera::OnEnable() { EnabledCameras().Add(this); }
void Camera::OnDisable() { EnabledCameras().Remove(this); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 eye = transform().Position();
    float ppu = PixelsPerUnit();
    // With 1920 pixels of height and size 5, one unit is 192 pixels.
    return {(world.x - eye.x) * ppu + pixelWidth * 0.5f, (world.y - eye.y) * ppu + pixelHeight * 0.5f, world.z - eye.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec3 eye = transform().Position();
    float ppu = PixelsPerUnit();
    return {(screen.x - pixelWidth * 0.5f) / ppu + eye.x, (screen.y - pixelHeight * 0.5f) / ppu + eye.y, eye.z + screen.z};
}

}  // namespace eng
