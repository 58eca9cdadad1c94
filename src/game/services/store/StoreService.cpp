/*
 * Keeps the shared list of purchase listeners in order of registration, without nulls or
 * duplicates. It does not own them, so a listener must be removed before it dies.
 */
#include "game/services/store/StoreService.h"

#include <algorithm>

namespace Korvane {

void StoreService::AddListener(StoreListener* listener) {
    if (listener && !IsListening(listener)) _listeners.push_back(listener);
}

void StoreService::RemoveListener(StoreListener* listener) {
    _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), listener), _listeners.end());
}

bool StoreService::IsListening(const StoreListener* listener) {
    // Compares addresses only, so it can be asked about a listener that no longer exists.
    return std::find(_listeners.begin(), _listeners.end(), listener) != _listeners.end();
}

StoreListener* StoreService::FirstListenerOf(std::string_view productID) {
    for (StoreListener* listener : _listeners)
        if (listener->ProductID() == productID) return listener;
    return nullptr;
}

}  // namespace Korvane
