/*
 * Chains two scale tweens on the marker, then hands the object to the release action given to
 * Initialize.
 */
#include "game/gameplay/defense/CriticalHitController.h"

#include "engine/tween/Tween.h"

namespace Korvane::Defense {

void CriticalHitController::Initialize(ReleaseAction releaseAction) {
    _destroyAction = std::move(releaseAction);
    eng::Ref<CriticalHitController> self(this);
    eng::Tweens::Scale(Marker(), {1.5f, 1.5f, 1.5f}, 0.25f)->OnComplete([self] {
        // The object can vanish while a tween runs, so each callback tests self first.
        if (!self) return;
        eng::Tweens::Scale(self->Marker(), {0.f, 0.f, 0.f}, 0.25f)->OnComplete([self] {
            if (self) self->Release();
        });
    });
}

void CriticalHitController::Release() {
    if (_destroyAction) _destroyAction(gameObject());
}

}  // namespace Korvane::Defense
