#pragma once
// A pool of reusable objects: create/get/release/destroy callbacks, an initial capacity
// (reserved space, nothing is made up front), a maximum kept, and the most recently
// returned object handed out first.
//
// Objects may also be made ahead (MakeAhead), at a moment when making them costs nothing
// that matters (a pause, a loading screen), with a make-ahead and a wake callback (for
// game objects: eng::InstantiateDormant and switching it on). They are kept apart from
// the returned ones: a Get hands out a returned object first, then wakes one made ahead,
// and creates one only when neither is left. An object made ahead counts neither as
// active nor toward the maximum kept until it first goes out, so the pool hands out,
// keeps and destroys returned objects exactly as it would without them; they go out in
// the order they were made, as new ones would have been made.
#include <cstddef>
#include <iterator>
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

    // How objects are made ahead and woken. `wake` returns false for one that can no
    // longer be used (its object is gone); a new one is then created instead.
    void SetMakeAhead(std::function<T()> makeAhead, std::function<bool(T&)> wake) {
        _makeAhead = std::move(makeAhead);
        _wake = std::move(wake);
    }

    // Makes objects ahead until the pool has `total` (active, waiting and made ahead);
    // stops early when one cannot be made ahead.
    void MakeAhead(size_t total) {
        if (!_makeAhead || !_wake) return;
        _ahead.erase(_ahead.begin(), _ahead.begin() + std::ptrdiff_t(_aheadTaken));
        _aheadTaken = 0;
        if (_ahead.capacity() < total) _ahead.reserve(total);
        if (_inactive.capacity() < total) _inactive.reserve(total);
        while (_countAll + _ahead.size() < total) {
            T item = _makeAhead();
            if (!item) return;
            _ahead.push_back(item);
        }
    }

    T Get() {
        T item;
        if (_inactive.empty()) {
            bool woken = false;
            while (!woken && _aheadTaken < _ahead.size()) {
                item = _ahead[_aheadTaken++];
                woken = _wake(item);
            }
            if (!woken) item = _create();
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

    // Destroys everything waiting in the pool, the objects made ahead too.
    void Clear() {
        for (T& item : _inactive)
            if (_onDestroy) _onDestroy(item);
        _countAll -= _inactive.size();
        _inactive.clear();
        for (size_t i = _aheadTaken; i < _ahead.size(); ++i)
            if (_onDestroy) _onDestroy(_ahead[i]);
        _ahead.clear();
        _aheadTaken = 0;
    }

    size_t CountActive() const { return _countAll - _inactive.size(); }
    size_t CountInactive() const { return _inactive.size(); }
    size_t CountAhead() const { return _ahead.size() - _aheadTaken; }

private:
    std::function<T()> _create;
    std::function<void(T)> _onGet, _onRelease, _onDestroy;
    std::function<T()> _makeAhead;
    std::function<bool(T&)> _wake;
    size_t _maxSize;
    size_t _countAll = 0;
    std::vector<T> _inactive;
    std::vector<T> _ahead;  // made ahead; those from _aheadTaken on are not yet out
    size_t _aheadTaken = 0;
};

}  // namespace eng
