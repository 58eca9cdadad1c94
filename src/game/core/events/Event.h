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
//   - Add and Remove change the list in place, in the room it keeps, so that a steady game
//     that subscribes and unsubscribes as pooled objects come and go allocates nothing;
//     KeepRoom makes room ahead for listeners still to come. When a raise is reading the
//     list (a listener changes the event it hears), the change is made on a copy with the
//     same room, which takes the list's place: the raise goes on with the list it read.
//     Lists let go of are kept (a few per thread) for those copies.
//   - Changes are atomic: a change has the slot to itself for the few steps it takes, so no
//     change is lost even when several threads subscribe at once, and a raise on another
//     thread waits for those steps instead of reading a list being changed. (The game
//     subscribes and raises on its main thread only, where nothing ever waits.)
//   - Raise reads the slot once and calls exactly that list, so subscriptions and
//     unsubscriptions made while it runs (by its listeners or anyone else) change only
//     later raises. A listener may raise again; that raise runs to its end before the
//     outer one calls its next listener. Raise allocates nothing: it costs a few atomic
//     operations on the slot and the list, and the calls.
//   - Nothing is caught: a listener that throws ends the raise there and the exception
//     goes on to the raiser. Listeners after it are not called for that raise.
//   - Reference payloads reach every listener as the very same object. A value payload is
//     handed to each listener as a read-only reference to the raise's own copy, so no
//     listener can change what the next one sees.
//   - An event starts with no list; once made, its list stays (empty, with its room) when
//     the last listener leaves.
//
// A target must stay alive while it is subscribed: the event holds a plain pointer to it.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <thread>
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

// The slot of one event: nothing until its first change, then one list shared by the slot
// and by every raise still reading it, freed by whichever of them lets go last. The slot
// keeps its list, and the list's room, when the last item leaves.
//
// Reading a list and counting a reference to it cannot be one atomic step, so the slot
// word carries, beside the list's address, a small count of readers that have read the
// address and not yet counted their reference (the list is 64-byte aligned; the low six
// bits are the count). A reader raises that count with a compare-and-swap, counts its
// reference on the list, and lowers the count again. A writer takes the slot when that
// count is zero by setting all six bits, which no count of readers reaches: readers and
// other writers then wait until it puts a list back. Holding the slot, a writer that finds
// the slot's own reference the only one knows that nobody reads the list and changes it
// in place; otherwise it changes a copy and puts that in the slot.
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
            if (_list) Release(_list);
        }
        explicit operator bool() const { return _list != nullptr; }
        const List* operator->() const { return _list; }

    private:
        friend class ListSlot;
        explicit Hold(List* list) : _list(list) {}
        List* _list = nullptr;
    };

    // One change of the list, with the slot taken for as long as it lives. Items() shows
    // the list as it stands; Edit() hands out the items to change (the list itself when
    // nobody reads it, else a copy with the same room, or a new list when the slot held
    // nothing); Commit() keeps the change, which the slot holds from the end of the change.
    // A change not committed (nothing to change, or an exception on the way) leaves the
    // slot as it was. KeepRoom() raises the least room of the slot's lists, the one held
    // and those made later.
    class Change {
    public:
        explicit Change(ListSlot& slot) : _slot(slot), _held(slot.Take()) {}
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;
        ~Change() { _slot.Put(_held, _next, _committed); }

        // The items the slot holds now; none when it holds nothing.
        const std::vector<Item>* Items() const { return _held ? &_held->Items : nullptr; }

        std::vector<Item>& Edit() {
            if (!_next) {
                if (_held && _held->References.load(std::memory_order_acquire) == 1) {
                    _next = _held;
                } else {
                    List* next = Fresh();
                    _next = next;  // given back by Put if the copy fails
                    next->Items.reserve(std::max(_slot._room, _held ? _held->Items.capacity() : 0));
                    if (_held) next->Items.assign(_held->Items.begin(), _held->Items.end());
                }
            }
            return _next->Items;
        }

        // From now on the slot's lists keep room for this many items (at least).
        void KeepRoom(std::size_t items) {
            if (items <= _slot._room) return;
            if (!_held || _held->Items.capacity() < items) {
                Edit().reserve(items);
                Commit();
            }
            _slot._room = items;
        }

        void Commit() { _committed = true; }

    private:
        ListSlot& _slot;
        List* const _held;
        List* _next = nullptr;
        bool _committed = false;
    };

    constexpr ListSlot() noexcept = default;
    ListSlot(const ListSlot&) = delete;
    ListSlot& operator=(const ListSlot&) = delete;
    ~ListSlot() {
        if (List* list = ListOf(_word.load(std::memory_order_acquire))) Release(list);
    }

    // A counted reference to the list the slot holds now; none when it holds nothing.
    Hold Acquire() const {
        std::uintptr_t word = _word.load(std::memory_order_acquire);
        for (int waits = 0;;) {
            if ((word & kReaderMask) >= kMostReaders) {  // a writer holds the slot, or many readers
                Wait(waits);
                word = _word.load(std::memory_order_acquire);
                continue;
            }
            if (ListOf(word) == nullptr) return Hold{};
            if (_word.compare_exchange_weak(word, word + 1, std::memory_order_acquire, std::memory_order_acquire))
                break;
        }
        // No writer takes the slot while the count is above zero: the list stays in it.
        List* list = ListOf(word);
        list->References.fetch_add(1, std::memory_order_relaxed);
        _word.fetch_sub(1, std::memory_order_release);
        return Hold{list};
    }

private:
    static constexpr std::uintptr_t kReaderMask = alignof(List) - 1;
    static constexpr std::uintptr_t kWriting = kReaderMask;       // the count while a writer holds the slot
    static constexpr std::uintptr_t kMostReaders = kReaderMask - 1;  // readers counted at once, at most

    static List* ListOf(std::uintptr_t word) { return reinterpret_cast<List*>(word & ~kReaderMask); }

    // Spins a little, then lets other threads run: what is waited for takes a few steps.
    static void Wait(int& waits) {
        if (++waits > 64) std::this_thread::yield();
    }

    // Takes the slot for a writer once no reader is between its two steps; returns the
    // list it holds, or nothing.
    List* Take() {
        std::uintptr_t word = _word.load(std::memory_order_relaxed);
        for (int waits = 0;;) {
            if ((word & kReaderMask) != 0) {
                Wait(waits);
                word = _word.load(std::memory_order_relaxed);
                continue;
            }
            if (_word.compare_exchange_weak(word, word | kWriting, std::memory_order_acquire,
                                            std::memory_order_relaxed))
                return ListOf(word);
        }
    }

    // Ends a writer's change: the slot holds `next` when the change was committed and `held`
    // otherwise; a list it no longer holds loses the slot's reference, and a copy it never
    // took goes back to the spares.
    void Put(List* held, List* next, bool committed) {
        List* const kept = committed && next ? next : held;
        _word.store(reinterpret_cast<std::uintptr_t>(kept), std::memory_order_release);
        if (held && held != kept) Release(held);
        if (next && next != held && next != kept) Recycle(next);
    }

    static void Release(List* list) {
        if (list->References.fetch_sub(1, std::memory_order_acq_rel) == 1) Recycle(list);
    }

    // Lists nobody reads any more, kept by the thread that let go of them last, for the
    // copies made while a raise reads a list. Each thread has its own: no lock, and no list
    // is ever shared here.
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

    // A list with one reference and no items, for a writer to fill.
    static List* Fresh() {
        if (!t_sparesGone && t_spares.count > 0) {
            List* list = t_spares.lists[--t_spares.count];
            list->References.store(1, std::memory_order_relaxed);
            return list;
        }
        return new List;
    }

    mutable std::atomic<std::uintptr_t> _word{0};
    std::size_t _room = 0;  // the least room of a list, changed by writers only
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
        typename Slot::Change change(_slot);
        change.Edit().push_back(listener);
        change.Commit();
    }

    // Unsubscribe: take out the last equal listener; without one, change nothing.
    void Remove(const Listener& listener) {
        typename Slot::Change change(_slot);
        const std::vector<Listener>* items = change.Items();
        if (!items) return;
        const auto last = std::find(items->rbegin(), items->rend(), listener);
        if (last == items->rend()) return;
        const auto index = items->rend() - last - 1;
        std::vector<Listener>& edited = change.Edit();
        edited.erase(edited.begin() + index);
        change.Commit();
    }

    // Keeps room for this many listeners from now on, so that subscribing up to that many
    // allocates nothing. For events heard by pooled objects: a pool's owner makes room for
    // the objects it may have out at once when it is made, not in the frame they come out.
    void KeepRoom(std::size_t listeners) {
        typename Slot::Change change(_slot);
        change.KeepRoom(listeners);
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

    // At least one listener is on the list.
    bool HasListeners() const { return ListenerCount() > 0; }

    std::size_t ListenerCount() const {
        const Hold list = _slot.Acquire();
        return list ? list->Items.size() : 0;
    }

private:
    using Slot = Detail::ListSlot<Listener>;
    using Hold = typename Slot::Hold;

    Slot _slot;
};

}  // namespace Korvane
