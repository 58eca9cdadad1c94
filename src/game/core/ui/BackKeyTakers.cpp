/*
 * A static stack of callbacks, newest at the back, answers the back key; Take and Any first drop
 * entries whose owner has died.
 */
#include "game/core/ui/BackKeyTakers.h"

#include <algorithm>

namespace Korvane::UI {

void BackKeyTakers::Prune() {
    _takers.erase(std::remove_if(_takers.begin(), _takers.end(), [](const Taker& t) { return !t.Owner; }),
                  _takers.end());
}

void BackKeyTakers::Push(eng::Object* owner, std::function<void()> onBack) {
    // A second Push by one owner replaces its callback and moves it to the top.
    Remove(owner);
    _takers.push_back({eng::Ref<eng::Object>(owner), std::move(onBack)});
}

void BackKeyTakers::Remove(const eng::Object* owner) {
    _takers.erase(std::remove_if(_takers.begin(), _takers.end(),
                                 [owner](const Taker& t) { return !t.Owner || t.Owner.Get() == owner; }),
                  _takers.end());
}

bool BackKeyTakers::Take() {
    Prune();
    if (_takers.empty()) return false;
    // Copied, because the callback may Remove its own entry while it runs.
    std::function<void()> onBack = _takers.back().OnBack;
    if (onBack) onBack();
    return true;
}

bool BackKeyTakers::Any() {
    Prune();
    return !_takers.empty();
}

void BackKeyTakers::Clear() { _takers.clear(); }

}  // namespace Korvane::UI
