#pragma once
// Cards that stand above every screen while they are up (an ad, the review prompt) take
// the device back key before the panel registry does: the newest card that is still
// alive hears it, and neither a side screen closes nor the exit question comes.
//
//   BackKeyTakers::Push(this, [this] { OnBack(); });   // when the card comes up
//   BackKeyTakers::Remove(this);                       // when it goes
#include <functional>
#include <vector>

#include "engine/core/Object.h"

namespace Korvane::UI {

class BackKeyTakers {
public:
    static void Push(eng::Object* owner, std::function<void()> onBack);
    static void Remove(const eng::Object* owner);
    // Hands the back key to the newest live taker; false when there is none.
    static bool Take();
    static bool Any();
    static void Clear();

private:
    struct Taker {
        eng::Ref<eng::Object> Owner;
        std::function<void()> OnBack;
    };
    static void Prune();
    static inline std::vector<Taker> _takers;
};

}  // namespace Korvane::UI
