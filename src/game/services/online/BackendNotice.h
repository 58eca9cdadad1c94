#pragma once
// A notice of the online backend (signed in, signed out, a fetch completed, ...): handlers
// added with Add are called in the order they were added, on the main thread, each time
// the backend raises it. Add returns a token for Remove, so a component that goes takes
// its handlers with it.
#include <functional>
#include <utility>
#include <vector>

namespace Korvane {

template <class... Args>
class BackendNotice {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        const int token = ++_lastToken;
        _handlers.push_back({token, std::move(handler)});
        return token;
    }
    void Remove(int token) {
        std::erase_if(_handlers, [token](const Entry& e) { return e.token == token; });
    }
    int Count() const { return int(_handlers.size()); }

    // Calls the handlers added before the raise; handlers may add or remove others.
    void Raise(Args... args) {
        const std::vector<Entry> now = _handlers;
        for (const Entry& e : now)
            if (Contains(e.token)) e.handler(args...);
    }

private:
    struct Entry {
        int token;
        Handler handler;
    };
    bool Contains(int token) const {
        for (const Entry& e : _handlers)
            if (e.token == token) return true;
        return false;
    }

    std::vector<Entry> _handlers;
    int _lastToken = 0;
};

}  // namespace Korvane
