#pragma once
// Shared objects made many times a second (tweens and their small state) come from a
// free list of blocks of their own size instead of the heap: MakePooled<T>(args...) is
// std::make_shared<T> whose block, once the last owner lets go, waits for the next one.
// Each thread keeps its own lists (a block freed on another thread joins that thread's),
// at most kKept blocks per size; the rest go back to the heap.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace eng {

namespace detail {

template <std::size_t Size>
class BlockList {
public:
    static constexpr int kKept = 1024;

    static void* Take() {
        if (!t_gone && t_list.head) {
            Node* node = t_list.head;
            t_list.head = node->next;
            --t_list.count;
            return node;
        }
        return ::operator new(Size < sizeof(void*) ? sizeof(void*) : Size);
    }

    static void Give(void* block) noexcept {
        if (!t_gone && t_list.count < kKept) {
            Node* node = ::new (block) Node{t_list.head};
            t_list.head = node;
            ++t_list.count;
            return;
        }
        ::operator delete(block);
    }

private:
    struct Node {
        Node* next;
    };
    struct List {
        Node* head = nullptr;
        int count = 0;
        ~List() {
            t_gone = true;
            while (head) ::operator delete(std::exchange(head, head->next));
        }
    };
    static inline thread_local bool t_gone = false;  // trivially destroyed: readable to the end
    static inline thread_local List t_list;
};

}  // namespace detail

template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() noexcept = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        if (n == 1) return static_cast<T*>(detail::BlockList<sizeof(T)>::Take());
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* block, std::size_t n) noexcept {
        if (n == 1)
            detail::BlockList<sizeof(T)>::Give(block);
        else
            ::operator delete(block);
    }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

template <class T, class... Args>
std::shared_ptr<T> MakePooled(Args&&... args) {
    return std::allocate_shared<T>(PoolAllocator<T>{}, std::forward<Args>(args)...);
}

// Puts `count` blocks of MakePooled<T>'s size on this thread's list, so that the first
// `count` alive at once take none from the heap.
template <class T>
void ReservePooled(int count) {
    std::vector<std::shared_ptr<T>> held;
    held.reserve(size_t(count));
    for (int i = 0; i < count; ++i) held.push_back(MakePooled<T>());
}

}  // namespace eng
