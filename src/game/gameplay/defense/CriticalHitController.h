#pragma once
// The short-lived marker the in-run display shows where a critical hit landed: it swells
// to 1.5 in a quarter second, shrinks to 0 in another, and goes back to its pool.
#include <functional>

#include "engine/core/Component.h"

namespace Korvane::Defense {

class CriticalHitController : public eng::Component {
public:
    using ReleaseAction = std::function<void(eng::GameObject*)>;

    eng::Transform* _criticalHit = nullptr;  // the scaled transform (own transform when unset)

    void Initialize(ReleaseAction releaseAction);
    void Release();

private:
    eng::Transform& Marker() { return _criticalHit ? *_criticalHit : transform(); }
    ReleaseAction _destroyAction;
};

}  // namespace Korvane::Defense
