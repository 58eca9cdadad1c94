/*
 * Switches components on and off in the engine and handles the work they put off: coroutines that
 * advance in steps, and delayed calls known by name. A routine is a stack of coroutine frames in
 * one shared state; its first step runs as soon as it is started, and each step resumes the top
 * frame until the routine waits, fails or ends. Finished states stay in the engine's list until a
 * compaction pass recycles or frees them. Delayed calls are only queued, marked and looked up
 * here, with each name stored once so that entries compare by pointer. Coroutine frames come from
 * free lists kept per thread.
 */
#include "engine/core/Component.h"

#include <algorithm>
#include <string_view>
#include <deque>

#include "engine/core/Report.h"
#include "engine/time/EngineInternal.h"
#include "engine/time/Time.h"

namespace eng {

// The wish is stored in _enabled even while the object is inactive or the component has not
// awoken. _isEnabledInEngine records what was really carried out, so neither hook runs twice in a
// row from here.
void Component::SetEnabled(bool enabled) {
    if (enabled == _enabled) return;
    if (_gameObject) _gameObject->NoteDormantBuild(nullptr);
    _enabled = enabled;
    if (!IsAlive() || !_gameObject || !_gameObject->ActiveInHierarchy() || !_awoken) return;
    if (enabled && !_isEnabledInEngine)
        DoEnable();
    else if (!enabled && _isEnabledInEngine)
        DoDisable();
}

void Component::DoEnable() {
    Engine::Impl& impl = Engine::Current().Internal();
    // The flag and lists are updated before OnEnable, so a SetEnabled(false) from inside the hook
    // finds the component enabled and can undo it through DoDisable. An exception from the hook is
    // reported but leaves the component enabled.
    _isEnabledInEngine = true;
    _gameObject->NoteChangeIfUi();
    impl.AddToEnabled(this);
    if (!_started) impl.pendingStart.push_back(this);
    try {
        OnEnable();
    } catch (...) {
        ReportException("OnEnable", std::current_exception());
    }
}

void Component::DoDisable() {
    Engine::Impl& impl = Engine::Current().Internal();
    _isEnabledInEngine = false;
    _gameObject->NoteChangeIfUi();
    impl.RemoveFromEnabled(this);
    // Without this, a component disabled before its start and then enabled again would be queued
    // twice, since DoEnable queues whatever has not started.
    auto& ps = impl.pendingStart;
    ps.erase(std::remove(ps.begin(), ps.end(), this), ps.end());
    try {
        OnDisable();
    } catch (...) {
        ReportException("OnDisable", std::current_exception());
    }
}

// Takes the frame over from the routine and runs it up to its first wait before returning, so the
// handle may already name a finished routine. An empty handle means nothing was started.
RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!routine.Valid()) return {};
    Engine::Impl& impl = Engine::Current().Internal();
    if (!IsAlive() || !_gameObject->ActiveInHierarchy()) return {};  // an inactive object runs no routine
    std::unique_ptr<RoutineState> state;
    if (!impl.spareRoutines.empty()) {
        state = std::move(impl.spareRoutines.back());
        impl.spareRoutines.pop_back();
    } else {
        state = std::make_unique<RoutineState>();
        state->stack.reserve(Engine::Impl::kRoutineDepthRoom);
    }
    state->id = impl.nextId++;
    state->owner = this;
    state->ownerLife = WeakLife();
    _mayHaveRoutines = true;
    Routine::Handle h = routine.Release();
    h.promise().state = state.get();
    state->stack.push_back(h);
    // The step below may start more routines and make the list reallocate; the state itself stays
    // at its heap address, so this pointer holds where a reference into the list would not.
    RoutineState* raw = state.get();
    impl.routines.push_back(std::move(state));
    RoutineHandle handle{raw->id};
    impl.StepRoutine(raw);
    return handle;
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (!handle) return;
    Engine::Impl& impl = Engine::Current().Internal();
    // The owner must match as well, so a component cannot stop another one's routine through this
    // call.
    for (auto& s : impl.routines)
        if (s->id == handle.id && s->owner == this) impl.StopRoutine(s.get());
}

void Component::StopAllCoroutines() { Engine::Current().Internal().StopRoutinesOf(this); }

namespace {
// The names of delayed calls, each kept once for the whole run in a fixed table: an entry
// points at its name, so that asking for a call allocates nothing, not even the first time
// a name is used. Names past the table's room (far more than the game has) are kept on
// the heap instead.
class InvokeNameTable {
public:
    const std::string_view* Find(std::string_view name) const {
        // Linear probing stops at the first empty slot. Add keeps the table under half full, so
        // there is always one to stop at.
        for (size_t slot = Hash(name); _slots[slot].data() != nullptr; slot = (slot + 1) % kSlots)
            if (_slots[slot] == name) return &_slots[slot];
        for (const std::string_view& spilled : _spilledViews)
            if (spilled == name) return &spilled;
        return nullptr;
    }

    // Equal names yield the same pointer for the whole run: slots never move, and appending to a
    // deque leaves its existing elements in place.
    const std::string_view* Add(std::string_view name) {
        if (const std::string_view* known = Find(name)) return known;
        // With 512 slots, the 255th name still fits (254 + 1 < 256) and the next one spills. A
        // name also spills when its text would overrun the character buffer.
        if (_count + 1 < kSlots / 2 && _used + name.size() <= kText) {
            char* text = _text + _used;
            std::copy(name.begin(), name.end(), text);
            _used += name.size();
            size_t slot = Hash(name);
            while (_slots[slot].data() != nullptr) slot = (slot + 1) % kSlots;
            _slots[slot] = std::string_view(text, name.size());
            ++_count;
            return &_slots[slot];
        }
        return &_spilledViews.emplace_back(_spilled.emplace_back(name));
    }

private:
    static constexpr size_t kSlots = 512, kText = 16384;
    static size_t Hash(std::string_view name) { return std::hash<std::string_view>{}(name) % kSlots; }

    std::string_view _slots[kSlots];  // open addressing; an empty slot has no data
    size_t _count = 0;
    char _text[kText] = {};
    size_t _used = 0;
    std::deque<std::string> _spilled;  // stays put: the views below point into it
    std::deque<std::string_view> _spilledViews;
};

InvokeNameTable& InvokeNames() {
    static InvokeNameTable names;
    return names;
}
}  // namespace

const std::string_view* InvokeName(std::string_view name) { return InvokeNames().Add(name); }

void Component::Invoke(std::string_view name, float seconds, std::function<void()> call) {
    // A negative rate marks a call that runs once; a rate of zero would still count as repeating.
    InvokeRepeating(name, seconds, -1.f, std::move(call));
}

void Component::InvokeRepeating(std::string_view name, float seconds, float repeatRate, std::function<void()> call) {
    // A call asked for on an inactive object is dropped silently, not kept until the object
    // becomes active.
    if (!IsAlive() || !_gameObject->ActiveInHierarchy()) return;
    Engine::Impl& impl = Engine::Current().Internal();
    InvokeEntry e;
    e.id = impl.nextId++;
    e.owner = this;
    e.ownerLife = WeakLife();
    _mayHaveInvokes = true;
    e.name = InvokeName(name);
    e.due = Time::TimeSinceStart() + double(seconds);
    e.repeating = repeatRate >= 0.f;
    e.rate = repeatRate;
    e.call = std::move(call);
    impl.invokes.push_back(std::move(e));
}

void Component::CancelInvoke(std::string_view name) {
    // Find is used instead of Add so that asking about an unknown name does not store it. Matching
    // entries are only marked, which leaves the list intact for anyone walking it.
    const std::string_view* known = InvokeNames().Find(name);
    if (!known) return;
    for (auto& e : Engine::Current().Internal().invokes)
        if (e.owner == this && e.name == known) e.cancelled = true;
}

void Component::CancelInvoke() { Engine::Current().Internal().CancelInvokesOf(this); }

bool Component::IsInvoking(std::string_view name) const {
    const std::string_view* known = InvokeNames().Find(name);
    if (!known) return false;
    for (auto& e : Engine::Current().Internal().invokes)
        if (e.owner == this && !e.cancelled && e.name == known) return true;
    return false;
}

// --- routines ---------------------------------------------------------------

void Routine::await_suspend(Routine::Handle parent) {
    RoutineState* s = parent.promise().state;
    // Release hands the child's frame to the stack, which from now on is what destroys it. Parent
    // and child share one state, so a wait set deep inside a child holds back the whole routine.
    Handle child = Release();
    child.promise().state = s;
    s->stack.push_back(child);
    s->wait = WaitKind::Child;
}

namespace detail {
// Records what the routine waits for; nothing blocks here. The condition is replaced for every
// kind, so one left from an earlier wait does not linger.
void SetWait(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> until) {
    RoutineState* s = h.promise().state;
    s->wait = kind;
    s->requestFrame = Time::FrameCount();
    s->condition = std::move(until);
    if (kind == WaitKind::Seconds) s->until = Time::TimeSinceStart() + seconds;
    if (kind == WaitKind::SecondsRealtime) s->until = Time::UnscaledTimeSinceStart() + seconds;
    if (kind == WaitKind::EndOfFrame) Engine::Current().Internal().endOfFrame.push_back(s);
}
}  // namespace detail

// For a parent that awaits a child, the stack goes from [P] to [P, C]; C is resumed in the same
// step, popped when done, and P goes on at once. Any other wait leaves the loop. The running flag
// turns away a nested call made from inside the routine.
void Engine::Impl::StepRoutine(RoutineState* s) {
    if (s->done || s->running) return;
    s->running = true;
    std::exception_ptr failure;
    while (!s->stack.empty() && !s->stopped) {
        Routine::Handle h = s->stack.back();
        // Cleared before resuming, so that an old Child mark is not taken for a new one after the
        // frame suspends.
        s->wait = WaitKind::None;
        h.resume();
        if (h.done()) {
            // The error lives in the promise, inside the frame, so it must be copied out before
            // destroy. A child's failure ends the whole routine; the parent is not resumed to
            // handle it.
            failure = h.promise().error;
            h.destroy();
            s->stack.pop_back();
            if (failure) break;
            continue;  // the parent goes on where it awaited the child
        }
        if (s->wait == WaitKind::Child) continue;
        break;
    }
    // Must come before StopRoutine, which would otherwise return early and leave the frames alive.
    s->running = false;
    if (failure || s->stopped || s->stack.empty()) StopRoutine(s);
    if (failure) ReportException("routine", failure);
}

// Can be called repeatedly. A routine that stops itself is only marked, because destroying a frame
// while it executes is undefined behaviour.
void Engine::Impl::StopRoutine(RoutineState* s) {
    s->stopped = true;
    if (s->running) return;  // the stepping loop finishes it once the frame returns
    // Innermost frame first, so a child is gone before the parent that awaits it.
    while (!s->stack.empty()) {
        s->stack.back().destroy();
        s->stack.pop_back();
    }
    s->done = true;
    s->condition = nullptr;
}

void Engine::Impl::StopRoutinesOf(Component* c) {
    // The flag spares components that never started a routine a search through the whole list.
    if (!c->_mayHaveRoutines) return;
    for (auto& s : routines)
        if (s->owner == c && !s->done) StopRoutine(s.get());
    c->_mayHaveRoutines = false;
}

void Engine::Impl::CancelInvokesOf(Component* c) {
    if (!c->_mayHaveInvokes) return;
    for (auto& e : invokes)
        if (e.owner == c) e.cancelled = true;
    c->_mayHaveInvokes = false;
}

void Engine::Impl::CompactRoutines(bool keepSpares) {
    // This list holds raw pointers into the states, so finished ones must leave it before the
    // states are freed or reused below.
    endOfFrame.erase(std::remove_if(endOfFrame.begin(), endOfFrame.end(), [](RoutineState* s) { return s->done; }),
                     endOfFrame.end());
    size_t kept = 0;
    // Live states slide down in order: from [A, done B, C], C moves to index 1 and the list
    // shrinks to two.
    for (size_t i = 0; i < routines.size(); ++i) {
        std::unique_ptr<RoutineState>& s = routines[i];
        if (!s->done) {
            if (kept != i) routines[kept] = std::move(s);
            ++kept;
            continue;
        }
        if (keepSpares && spareRoutines.size() < kMaxSpareRoutines) {
            // Its stack keeps its room for the next routine.
            RoutineState& spare = *s;
            spare.id = 0;
            spare.owner = nullptr;
            spare.ownerLife.reset();
            spare.stack.clear();
            spare.wait = WaitKind::None;
            spare.until = 0.0;
            spare.condition = nullptr;
            spare.requestFrame = 0;
            // A state reused with done still set would be refused by StepRoutine.
            spare.running = spare.stopped = spare.done = false;
            spareRoutines.push_back(std::move(s));
        }
        s.reset();
    }
    routines.resize(kept);
}

// Coroutine frames by size class (64 bytes each) up to 4 KiB; larger ones, and those past
// the kept count of their class, come from and go back to the heap.
namespace {
constexpr std::size_t kFrameClass = 64, kFrameClasses = 64;
constexpr int kFramesKept = 64;
// A free block stores the link to the next one in its own memory, so the lists need no storage
// beyond heads and counts.
struct FrameLists {
    struct Node {
        Node* next;
    };
    Node* heads[kFrameClasses] = {};
    int counts[kFrameClasses] = {};
    ~FrameLists();
};
thread_local bool t_frameListsGone = false;  // trivially destroyed: readable to the end
thread_local FrameLists t_frameLists;
FrameLists::~FrameLists() {
    t_frameListsGone = true;
    // The exchange reads the next link before the block holding it is freed.
    for (Node*& head : heads)
        while (head) ::operator delete(std::exchange(head, head->next));
}
}  // namespace

// A few frames of each of the smaller classes, taken with the thread's first routine, so
// that routines the game starts over and over find a frame even when one more of them
// runs at once than ever before.
constexpr std::size_t kFrameClassesReserved = 8;
constexpr int kFramesReserved = 32;
// Blocks of 64 to 512 bytes, 32 of each size, come to 72 KiB per thread.
static void ReserveFrames(FrameLists& lists) {
    for (std::size_t c = 0; c < kFrameClassesReserved; ++c)
        for (int i = 0; i < kFramesReserved; ++i) {
            lists.heads[c] = ::new (::operator new((c + 1) * kFrameClass)) FrameLists::Node{lists.heads[c]};
            ++lists.counts[c];
        }
}

void* Routine::promise_type::operator new(std::size_t size) {
    // Rounds up: 100 bytes give class 2, a 128-byte block in list 1. 4096 bytes give class 64, the
    // last one; 4097 go straight to the heap.
    const std::size_t sizeClass = (size + kFrameClass - 1) / kFrameClass;
    if (sizeClass == 0 || sizeClass > kFrameClasses) return ::operator new(size);
    FrameLists& lists = t_frameLists;
    static thread_local bool reserved = false;
    if (!reserved && !t_frameListsGone) {
        reserved = true;
        ReserveFrames(lists);
    }
    if (!t_frameListsGone && lists.heads[sizeClass - 1]) {
        FrameLists::Node* node = lists.heads[sizeClass - 1];
        lists.heads[sizeClass - 1] = node->next;
        --lists.counts[sizeClass - 1];
        return node;
    }
    // The full class size is allocated, not just the size asked for, because the block may later
    // serve any frame of its class.
    return ::operator new(sizeClass * kFrameClass);
}

// The class must be worked out exactly as in operator new, or a block could join a list of larger
// frames. A frame joins the list of the thread that frees it, and once that list holds 64 the
// block goes to the heap.
void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t sizeClass = (size + kFrameClass - 1) / kFrameClass;
    if (sizeClass == 0 || sizeClass > kFrameClasses || t_frameListsGone ||
        t_frameLists.counts[sizeClass - 1] >= kFramesKept) {
        ::operator delete(frame);
        return;
    }
    FrameLists& lists = t_frameLists;
    lists.heads[sizeClass - 1] = ::new (frame) FrameLists::Node{lists.heads[sizeClass - 1]};
    ++lists.counts[sizeClass - 1];
}

}  // namespace eng
