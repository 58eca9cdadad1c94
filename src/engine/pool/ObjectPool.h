#pragma once
// A pool of reusable objects: create/get/release/destroy callbacks, an initial capacity
// (reserved space, nothing is made up front), a maximum kept, and the most recently
// returned object handed out first.
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <vector>

namespace eng {

template <class T>
class ObjectPool {
public:
    ObjectPool(std::function<T()> create, std::function<void(T)> onGet = {}, std::function<void(T)> onRelease = {},
               std::function<void(T)> onDestroy = {}, size_t defaultCapacity = 10, size_t maxSize = 10000)
        : _create(std::move(create)), _onGet(std::move(onGet)), _onRelease(std::move(onRelease)),
          _onDestroy(std::move(onDestroy)), _maxSize(maxSize) {
        _inactive.reserve(defaultCapacity);
    }
    ~ObjectPool() { Clear(); }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    T Get() {
        T item;
        if (_inactive.empty()) {
            item = _create();
            ++_countAll;
        } else {
            item = _inactive.back();
            _inactive.pop_back();
        }
        if (_onGet) _onGet(item);
        return item;
    }

    // Returns the object; when the pool already keeps its maximum, the object is destroyed.
    void Release(T item) {
        if (_onRelease) _onRelease(item);
        if (_inactive.size() < _maxSize) {
            _inactive.push_back(item);
        } else {
            --_countAll;
            if (_onDestroy) _onDestroy(item);
        }
    }

    // Destroys everything waiting in the pool.
    void Clear() {
        for (T& item : _inactive)
            if (_onDestroy) _onDestroy(item);
        _countAll -= _inactive.size();
        _inactive.clear();
    }

    size_t CountActive() const { return _countAll - _inactive.size(); }
    size_t CountInactive() const { return _inactive.size(); }

private:
    std::function<T()> _create;
    std::function<void(T)> _onGet, _onRelease, _onDestroy;
    size_t _maxSize;
    size_t _countAll = 0;
    std::vector<T> _inactive;
};

}  // namespace eng
