#pragma once
// The enabled members of a kind, to walk without searching the scene (enemies, enemy
// shots, cameras, canvases, what draws): a member adds itself when it is enabled and
// removes itself when it is disabled. A list is used one of two ways:
//   - with a slot: the member keeps its place in the list (a size_t it owns, size_t(-1)
//     while out); removal moves the last member into the gap, in constant time, so the
//     order is not kept;
//   - without a slot: removal keeps the order of the others (short lists whose first
//     member means something, such as the main camera).
// Either way a list that has grown adds and removes without allocating.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace eng {

template <class T>
class LiveList {
public:
    static constexpr size_t kOut = size_t(-1);

    void Add(T* item, size_t& slot) {
        if (slot < _items.size() && _items[slot] == item) return;
        slot = _items.size();
        _items.push_back(item);
    }
    template <class SlotOf>
    void Remove(T* item, size_t& slot, SlotOf slotOf) {
        if (slot < _items.size() && _items[slot] == item) {
            _items[slot] = _items.back();
            slotOf(_items[slot]) = slot;
            _items.pop_back();
        }
        slot = kOut;
    }

    void Add(T* item) { _items.push_back(item); }
    void Remove(T* item) { _items.erase(std::remove(_items.begin(), _items.end(), item), _items.end()); }

    void Reserve(size_t count) { _items.reserve(count); }

    const std::vector<T*>& Items() const { return _items; }
    bool Empty() const { return _items.empty(); }
    T* Front() const { return _items.empty() ? nullptr : _items.front(); }

private:
    std::vector<T*> _items;
};

}  // namespace eng
