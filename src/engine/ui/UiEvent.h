#pragma once
// A list of listeners for one UI event (a click, a changed value). Listeners added in
// code get an id by which they can be removed again; a listener may add or remove
// listeners while the event runs (the change applies from the next invocation).
#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id (never 0) for RemoveListener.
    int AddListener(Listener fn) {
        const int id = _nextId++;
        _listeners.push_back({id, std::move(fn)});
        return id;
    }
    // False when no listener has that id.
    bool RemoveListener(int id) {
        for (auto it = _listeners.begin(); it != _listeners.end(); ++it)
            if (it->id == id) {
                _listeners.erase(it);
                return true;
            }
        return false;
    }
    void RemoveAllListeners() { _listeners.clear(); }
    size_t ListenerCount() const { return _listeners.size(); }

    void Invoke(Args... args) const {
        if (_listeners.empty()) return;
        const auto snapshot = _listeners;
        for (const Entry& e : snapshot)
            if (e.fn) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> _listeners;
    int _nextId = 1;
};

}  // namespace eng
