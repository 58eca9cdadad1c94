#pragma once
// One event of the game: an ordered list of listeners, each a (target object, handler)
// pair, that a raise calls synchronously, first subscribed first.
//
//   static inline constinit Event<GameStateData&> OnGameStateChanged;  // a slot
//   OnGameStateChanged.Add(this, &PanelSummary::OnGameStateChanged);    // subscribe
//   OnGameStateChanged.Remove(this, &PanelSummary::OnGameStateChanged); // unsubscribe
//   OnGameStateChanged.Raise(data);                                     // raise
//
// Listeners
//   - A member function of the target: Add(owner, &Type::Handler). The handler returns
//     nothing and takes the event's parameters (a reference payload may be taken as a
//     const reference). Overloaded handler names need a cast to pick one.
//   - A free or static function with an owner token: Add(owner, &Function), where the
//     function takes the event's parameters and owner is any address (or nullptr).
//   - A free function, or a lambda without captures, that receives its owner:
//     Add(owner, [](Owner& self, int amount) { ... }).
//   Two listeners are equal when they have the same target, the same handler and the same
//   kind; a listener made afresh for the same target and handler equals the earlier one,
//   so Remove(this, &Type::Handler) takes out what Add(this, &Type::Handler) put in.
//
// Rules
//   - Add appends; the same listener may be on the list several times and is then called
//     once per subscription. Remove takes out the last equal occurrence, and does nothing
//     when there is none.
//   - The list is never changed in place. Add and Remove build a new list and install it
//     with a compare-and-swap on the slot, retrying when another change came in between,
//     so no change is lost even when several threads subscribe at once. Lists nobody
//     reads any more are kept (a few per thread) and reused, so that a steady game that
//     subscribes and unsubscribes as pooled objects come and go allocates nothing.
//   - Raise reads the slot once and calls exactly that list, so subscriptions and
//     unsubscriptions made while it runs (by its listeners or anyone else) change only
//     later raises. A listener may raise again; that raise runs to its end before the
//     outer one calls its next listener. Raise allocates nothing and takes no lock: it
//     costs a few atomic operations on the slot and the list, and the calls.
//   - Nothing is caught: a listener that throws ends the raise there and the exception
//     goes on to the raiser. Listeners after it are not called for that raise.
//   - Reference payloads reach every listener as the very same object. A value payload is
//     handed to each listener as a read-only reference to the raise's own copy, so no
//     listener can change what the next one sees.
//   - The slot holds nothing at start and again once the last listener has left.
//
// A target must stay alive while it is subscribed: the event holds a plain pointer to it.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Korvane {

namespace Detail {

// How a raise passes a parameter on to its listeners.
template <class A>
using EventParam = std::conditional_t<std::is_reference_v<A>, A, const A&>;

// Room for any handler: a member function pointer is the widest kind.
class AnyClass;
inline constexpr std::size_t kHandlerBytes = sizeof(void (AnyClass::*)());

// The slot of one event: nothing, or one immutable list shared by the slot and by every
// operation still reading it, freed by whichever of them lets go last.
//
// Reading a list and counting a reference to it cannot be one atomic step, so the slot
// word carries, beside the list's address, a small count of readers that have read the
// address and not yet counted their reference (the list is 64-byte aligned; the low six
// bits are the count). A reader raises that count with a compare-and-swap, counts its
// reference on the list, and lowers the count again. A writer that swaps the list out
// first adds the readers still counted in the word to the list's references, so none of
// them can see it freed; each of them, finding the list gone, gives that share back.
// Nothing waits on anything, except a reader that finds 63 readers between those two
// steps on the same event at once, which waits for one of them to finish.
template <class Item>
class ListSlot {
public:
    struct alignas(64) List {
        std::atomic<std::intptr_t> References{1};  // the slot's own, at first
        std::vector<Item> Items;
    };

    // One counted reference to a list, or none.
    class Hold {
    public:
        Hold() = default;
        Hold(Hold&& other) noexcept : _list(std::exchange(other._list, nullptr)) {}
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        Hold& operator=(Hold&&) = delete;
        ~Hold() {
            if (_list) Release(_list, 1);
        }
        explicit operator bool() const { return _list != nullptr; }
        const List* operator->() const { return _list; }

    private:
        friend class ListSlot;
        explicit Hold(List* list) : _list(list) {}
        List* _list = nullptr;
    };

    constexpr ListSlot() noexcept = default;
    ListSlot(const ListSlot&) = delete;
    ListSlot& operator=(const ListSlot&) = delete;
    ~ListSlot() {
        if (List* list = ListOf(_word.load(std::memory_order_acquire))) Release(list, 1);
    }

    bool Empty() const { return ListOf(_word.load(std::memory_order_acquire)) == nullptr; }

    // A counted reference to the list the slot holds now; none when it holds nothing.
    Hold Acquire() const {
        std::uintptr_t word = _word.load(std::memory_order_acquire);
        for (;;) {
            if (ListOf(word) == nullptr) return Hold{};
            if ((word & kReaderMask) == kReaderMask) {
                word = _word.load(std::memory_order_acquire);
                continue;
            }
            if (_word.compare_exchange_weak(word, word + 1, std::memory_order_acq_rel, std::memory_order_acquire))
                break;
        }
        List* list = ListOf(word);
        list->References.fetch_add(1, std::memory_order_relaxed);
        std::uintptr_t current = word + 1;
        for (;;) {
            if (ListOf(current) != list) {  // swapped out: the writer counted our share for us
                GiveBack(list, 1);
                break;
            }
            if (_word.compare_exchange_weak(current, current - 1, std::memory_order_acq_rel,
                                            std::memory_order_acquire))
                break;
        }
        return Hold{list};
    }

    // Puts `next` (a new list with one reference, or nothing) in the slot if the slot still
    // holds the list of `held`; otherwise changes nothing and returns false.
    bool Replace(const Hold& held, List* next) {
        List* const previous = held._list;
        const std::uintptr_t replacement = reinterpret_cast<std::uintptr_t>(next);
        std::uintptr_t word = _word.load(std::memory_order_acquire);
        for (;;) {
            if (ListOf(word) != previous) return false;
            const auto readers = static_cast<std::intptr_t>(word & kReaderMask);
            if (readers > 0) previous->References.fetch_add(readers, std::memory_order_relaxed);
            if (_word.compare_exchange_weak(word, replacement, std::memory_order_acq_rel, std::memory_order_acquire)) {
                if (previous) Release(previous, 1);  // the slot's own reference
                return true;
            }
            if (readers > 0) GiveBack(previous, readers);
        }
    }

private:
    static constexpr std::uintptr_t kReaderMask = alignof(List) - 1;

    static List* ListOf(std::uintptr_t word) { return reinterpret_cast<List*>(word & ~kReaderMask); }

    static void Release(List* list, std::intptr_t count) {
        if (list->References.fetch_sub(count, std::memory_order_acq_rel) == count) Recycle(list);
    }

    // Lists nobody reads any more, kept by the thread that let go of them last, so that
    // subscribing and unsubscribing in a steady game reuse lists (and their room) instead
    // of allocating. Each thread has its own: no lock, and no list is ever shared here.
    struct Spares {
        static constexpr int kCapacity = 16;
        List* lists[kCapacity] = {};
        int count = 0;
        ~Spares();
    };
    static inline thread_local bool t_sparesGone = false;  // trivially destroyed: readable to the end
    static inline thread_local Spares t_spares;

    static void Recycle(List* list) {
        if (!t_sparesGone && t_spares.count < Spares::kCapacity) {
            list->Items.clear();
            t_spares.lists[t_spares.count++] = list;
        } else {
            delete list;
        }
    }

public:
    // A list with one reference and no items, for a writer to fill.
    static List* Fresh() {
        if (!t_sparesGone && t_spares.count > 0) {
            List* list = t_spares.lists[--t_spares.count];
            list->References.store(1, std::memory_order_relaxed);
            return list;
        }
        return new List;
    }
    // Gives back a list from Fresh() that was never put in a slot.
    static void Discard(List* list) { Recycle(list); }

private:

    // Takes back references that were counted on top of one the caller holds, so the
    // count never reaches zero here.
    static void GiveBack(List* list, std::intptr_t count) {
        list->References.fetch_sub(count, std::memory_order_relaxed);
    }

    mutable std::atomic<std::uintptr_t> _word{0};
};

template <class Item>
ListSlot<Item>::Spares::~Spares() {
    t_sparesGone = true;
    for (int i = 0; i < count; ++i) delete lists[i];
    count = 0;
}

}  // namespace Detail

template <class H, class T, class... Params>
concept EventMemberHandler = std::is_member_function_pointer_v<H> && std::is_invocable_v<H, T&, Params...> &&
                             std::is_void_v<std::invoke_result_t<H, T&, Params...>>;

template <class... Args>
class Event {
    static_assert(!(std::is_rvalue_reference_v<Args> || ...), "event parameters are values or lvalue references");

public:
    class Listener {
    public:
        // A member function of `owner`.
        template <class T, class H>
            requires EventMemberHandler<H, T, Detail::EventParam<Args>...>
        static Listener Of(T* owner, H handler) {
            return Make(owner, &CallMember<std::remove_cv_t<T>, H>, handler);
        }

        // A free or static function; `owner` only tells this subscription apart.
        static Listener Of(const void* owner, void (*handler)(Args...)) { return Make(owner, &CallFree, handler); }

        // A free function (or a lambda without captures) that receives its owner.
        template <class T>
        static Listener Of(T* owner, std::type_identity_t<void (*)(T&, Args...)> handler) {
            return Make(owner, &CallWithOwner<T>, handler);
        }

        void operator()(Detail::EventParam<Args>... args) const { _invoke(*this, args...); }

        friend bool operator==(const Listener&, const Listener&) = default;

    private:
        using Invoker = void (*)(const Listener&, Detail::EventParam<Args>...);

        template <class H>
        static Listener Make(const void* owner, Invoker invoke, H handler) {
            static_assert(std::is_trivially_copyable_v<H> && sizeof(H) <= Detail::kHandlerBytes);
            Listener listener;
            listener._target = const_cast<void*>(owner);
            listener._invoke = invoke;
            std::memcpy(listener._handler.data(), &handler, sizeof(H));
            return listener;
        }

        template <class H>
        H Handler() const {
            H handler{};
            std::memcpy(&handler, _handler.data(), sizeof(H));
            return handler;
        }

        template <class T, class H>
        static void CallMember(const Listener& self, Detail::EventParam<Args>... args) {
            std::invoke(self.Handler<H>(), *static_cast<T*>(self._target), args...);
        }

        static void CallFree(const Listener& self, Detail::EventParam<Args>... args) {
            self.Handler<void (*)(Args...)>()(args...);
        }

        template <class T>
        static void CallWithOwner(const Listener& self, Detail::EventParam<Args>... args) {
            self.Handler<void (*)(T&, Args...)>()(*static_cast<T*>(self._target), args...);
        }

        Listener() = default;

        // The invoker is part of the identity: it stands for the handler's kind and type,
        // so two handlers whose bytes happen to match never compare equal.
        void* _target = nullptr;
        Invoker _invoke = nullptr;
        std::array<std::byte, Detail::kHandlerBytes> _handler{};
    };

    constexpr Event() noexcept = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Subscribe: append the listener to the end of the list.
    void Add(const Listener& listener) {
        Spare next;
        for (;;) {
            const Hold current = _slot.Acquire();
            next.Take();
            next->Items.reserve((current ? current->Items.size() : 0) + 1);
            if (current) next->Items.assign(current->Items.begin(), current->Items.end());
            next->Items.push_back(listener);
            if (_slot.Replace(current, next.get())) {
                next.release();
                return;
            }
        }
    }

    // Unsubscribe: take out the last equal listener; without one, change nothing.
    void Remove(const Listener& listener) {
        for (;;) {
            const Hold current = _slot.Acquire();
            if (!current) return;
            const auto& items = current->Items;
            const auto last = std::find(items.rbegin(), items.rend(), listener);
            if (last == items.rend()) return;
            Spare next;  // none, when the last listener leaves
            if (items.size() > 1) {
                const auto index = items.rend() - last - 1;
                next.Take();
                next->Items.reserve(items.size() - 1);
                next->Items.insert(next->Items.end(), items.begin(), items.begin() + index);
                next->Items.insert(next->Items.end(), items.begin() + index + 1, items.end());
            }
            if (_slot.Replace(current, next.get())) {
                next.release();
                return;
            }
        }
    }

    template <class T, class H>
        requires EventMemberHandler<H, T, Detail::EventParam<Args>...>
    void Add(T* owner, H handler) {
        Add(Listener::Of(owner, handler));
    }
    void Add(const void* owner, void (*handler)(Args...)) { Add(Listener::Of(owner, handler)); }
    template <class T>
    void Add(T* owner, std::type_identity_t<void (*)(T&, Args...)> handler) {
        Add(Listener::Of(owner, handler));
    }

    template <class T, class H>
        requires EventMemberHandler<H, T, Detail::EventParam<Args>...>
    void Remove(T* owner, H handler) {
        Remove(Listener::Of(owner, handler));
    }
    void Remove(const void* owner, void (*handler)(Args...)) { Remove(Listener::Of(owner, handler)); }
    template <class T>
    void Remove(T* owner, std::type_identity_t<void (*)(T&, Args...)> handler) {
        Remove(Listener::Of(owner, handler));
    }

    // Calls every listener of the list read at the start, in subscription order.
    void Raise(Args... args) const {
        const Hold list = _slot.Acquire();
        if (!list) return;
        for (const Listener& listener : list->Items) listener(args...);
    }

    // The slot holds a list (at least one listener).
    bool HasListeners() const { return !_slot.Empty(); }

    std::size_t ListenerCount() const {
        const Hold list = _slot.Acquire();
        return list ? list->Items.size() : 0;
    }

private:
    using Slot = Detail::ListSlot<Listener>;
    using List = typename Slot::List;
    using Hold = typename Slot::Hold;

    // A new list a writer fills, from the thread's spares when it has one; given back
    // unless released into the slot.
    class Spare {
    public:
        Spare() = default;
        Spare(const Spare&) = delete;
        Spare& operator=(const Spare&) = delete;
        ~Spare() {
            if (_list) Slot::Discard(_list);
        }
        // An empty list to fill (the one held already, emptied, on a retry).
        void Take() {
            if (_list) {
                _list->Items.clear();
            } else {
                _list = Slot::Fresh();
            }
        }
        List* get() const { return _list; }
        List* operator->() const { return _list; }
        void release() { _list = nullptr; }

    private:
        List* _list = nullptr;
    };

    Slot _slot;
};

}  // namespace Korvane
