/*
 * Turns the time since enabling into a frame index and shows that frame.
 */
#include "game/gameplay/environment/Flipbook.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

namespace Korvane {

void Flipbook::OnEnable() {
    if (!_renderer) _renderer = GetComponent<eng::SpriteRenderer>();
    _elapsed = 0.f;
    if (_renderer) _renderer->SetEnabled(!Frames.empty());
    Show(0);
}

void Flipbook::Update() {
    if (!_renderer || Frames.empty() || Duration <= 0.f) return;
    _elapsed += eng::Time::DeltaTime();
    if (_elapsed >= Duration) {
        if (!Loop) {
            _renderer->SetEnabled(false);
            return;
        }
        _elapsed -= Duration;
    }
    // With 6 frames over 0.6 seconds, 0.25 elapsed gives 2.5, so frame 2.
    Show(size_t(_elapsed / Duration * float(Frames.size())));
}

void Flipbook::Show(size_t frame) {
    if (!_renderer || Frames.empty()) return;
    // A step longer than Duration can leave the index past the end, so it stops at the last frame.
    if (frame >= Frames.size()) frame = Frames.size() - 1;
    _renderer->SetSprite(Frames[frame]);
}

}  // namespace Korvane
