#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

namespace eng {
namespace {
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cams;
    return cams;
}
}  // namespace

Camera* Camera::Main() { return EnabledCameras().empty() ? nullptr : EnabledCameras().front(); }

void Camera::OnEnable() { EnabledCameras().push_back(this); }
void Camera::OnDisable() {
    auto& v = EnabledCameras();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 eye = transform().Position();
    float ppu = PixelsPerUnit();
    return {(world.x - eye.x) * ppu + pixelWidth * 0.5f, (world.y - eye.y) * ppu + pixelHeight * 0.5f, world.z - eye.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec3 eye = transform().Position();
    float ppu = PixelsPerUnit();
    return {(screen.x - pixelWidth * 0.5f) / ppu + eye.x, (screen.y - pixelHeight * 0.5f) / ppu + eye.y, eye.z + screen.z};
}

}  // namespace eng
