#pragma once
// Plays a row of sprite frames on the object's SpriteRenderer once, from the moment the
// object is enabled, in game time (explosions). The renderer is hidden after the last
// frame unless the flipbook loops.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class SpriteRenderer;
}

namespace Korvane {

class Flipbook : public eng::Component {
public:
    std::vector<std::string> Frames;
    float Duration = 0.6f;
    bool Loop = false;

    float Elapsed() const { return _elapsed; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Show(size_t frame);

    eng::SpriteRenderer* _renderer = nullptr;
    float _elapsed = 0.f;
};

}  // namespace Korvane
