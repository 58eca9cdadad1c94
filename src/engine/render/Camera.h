#pragma once
// An orthographic camera looking down -z at the play area. Ten world units of height fill
// the 1080 x 1920 logical screen (orthographic size 5 = half the height). Screen points
// are logical pixels with the origin at the bottom-left, y up; z is the distance from the
// camera along its view.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Camera : public Component {
public:
    float orthographicSize = 5.f;  // half the visible height in world units
    float pixelWidth = float(kLogicalWidth);
    float pixelHeight = float(kLogicalHeight);

    // The first enabled camera (the game camera).
    static Camera* Main();

    float PixelsPerUnit() const { return pixelHeight / (2.f * orthographicSize); }
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;  // screen.z: distance from the camera

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
