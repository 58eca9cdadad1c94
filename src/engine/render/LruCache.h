#pragma once
// A small least-recently-used cache with a bound on the number of entries. Used for text
// textures (one per text, size and style) so that changing labels cannot grow memory.
#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace eng {

template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
public:
    // `onEvict` is called with each value that leaves the cache (evicted or cleared).
    explicit LruCache(size_t capacity, std::function<void(Value&)> onEvict = {})
        : _capacity(capacity ? capacity : 1), _onEvict(std::move(onEvict)) {}
    ~LruCache() { Clear(); }
    LruCache(const LruCache&) = delete;
    LruCache& operator=(const LruCache&) = delete;

    // The cached value, now the most recently used, or null.
    Value* Find(const Key& key) {
        auto it = _index.find(key);
        if (it == _index.end()) return nullptr;
        _order.splice(_order.begin(), _order, it->second);
        return &it->second->second;
    }

    // Inserts (or replaces) a value as the most recently used, evicting the oldest beyond capacity.
    Value& Put(const Key& key, Value value) {
        if (auto it = _index.find(key); it != _index.end()) {
            if (_onEvict) _onEvict(it->second->second);
            it->second->second = std::move(value);
            _order.splice(_order.begin(), _order, it->second);
            return it->second->second;
        }
        _order.emplace_front(key, std::move(value));
        _index.emplace(key, _order.begin());
        while (_order.size() > _capacity) {
            auto& last = _order.back();
            if (_onEvict) _onEvict(last.second);
            _index.erase(last.first);
            _order.pop_back();
        }
        return _order.front().second;
    }

    void Clear() {
        if (_onEvict)
            for (auto& entry : _order) _onEvict(entry.second);
        _order.clear();
        _index.clear();
    }

    size_t Size() const { return _order.size(); }

private:
    using Entry = std::pair<Key, Value>;
    size_t _capacity;
    std::function<void(Value&)> _onEvict;
    std::list<Entry> _order;
    std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> _index;
};

}  // namespace eng
