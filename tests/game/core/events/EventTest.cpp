// The listener mechanism every event of the game shares.
#include "game/core/events/Event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/state/GameStateData.h"
#include "support/AllocCounter.h"

namespace Korvane {
namespace {

using Log = std::vector<std::string>;

// A listener that writes "name:value" to a shared log.
struct Probe {
    // The log is borrowed and must outlive the probe's subscriptions. It may stay null only in
    // tests where no handler runs, because both handlers write through it unchecked.
    Log* log = nullptr;
    std::string name;
    void OnValue(int value) { log->push_back(name + ":" + std::to_string(value)); }
    void OnOther(int value) { log->push_back(name + " other:" + std::to_string(value)); }
};

// A free function has no object to carry a log, so it writes to this global. It keeps its content
// between tests, and a test that reads it has to clear it first.
Log g_freeLog;
void FreeHandler(int value) { g_freeLog.push_back("free:" + std::to_string(value)); }

// Runs an event's listeners and returns what they logged.
Log RaiseAndCollect(Event<int>& event, Log& log, int value) {
    // Clearing first makes the result hold this raise only. The log passed in must be the one the
    // listeners write to; the caller gets a copy, so later raises don't change it.
    log.clear();
    event.Raise(value);
    return log;
}

TEST(Event, RaiseWithoutListenersDoesNothing) {
    Event<int> event;
    EXPECT_FALSE(event.HasListeners());
    event.Raise(1);
    EXPECT_EQ(event.ListenerCount(), 0u);

    // The null log doubles as a check: if Remove ever called the handler, the probe would write
    // through a null pointer.
    Probe probe{nullptr, "a"};
    event.Remove(&probe, &Probe::OnValue);  // not subscribed: nothing changes, nothing fails
    EXPECT_FALSE(event.HasListeners());
}

TEST(Event, CallsListenersInSubscriptionOrderWithTheRaisedParameters) {
    Log log;
    std::vector<std::pair<std::string, eng::Vec3>> hits;
    // The position arrives by value and is stored next to the name, so each entry shows both who
    // was called and with what.
    struct Hit {
        std::vector<std::pair<std::string, eng::Vec3>>* hits;
        std::string name;
        void On(int id, eng::Vec3 at) { hits->push_back({name + ":" + std::to_string(id), at}); }
    } a{&hits, "a"}, b{&hits, "b"}, c{&hits, "c"};
    Event<int, eng::Vec3> event;
    // Subscribed as b, a, c, which differs from both the order of the names and the order of
    // declaration, so only subscription order can produce the expected list.
    event.Add(&b, &Hit::On);
    event.Add(&a, &Hit::On);
    event.Add(&c, &Hit::On);

    event.Raise(7, {1.f, 2.f, 3.f});

    const std::vector<std::pair<std::string, eng::Vec3>> expected = {
        {"b:7", {1.f, 2.f, 3.f}}, {"a:7", {1.f, 2.f, 3.f}}, {"c:7", {1.f, 2.f, 3.f}}};
    EXPECT_EQ(hits, expected);
    event.Remove(&a, &Hit::On);
    event.Remove(&b, &Hit::On);
    event.Remove(&c, &Hit::On);
    EXPECT_FALSE(event.HasListeners());
}

// An event doesn't merge equal subscriptions: two Adds mean two calls per raise, and two Removes
// are needed to end them.
TEST(Event, DuplicateSubscriptionsAreCalledAndRemovedOneAtATime) {
    Log log;
    Probe a{&log, "a"};
    Event<int> event;
    event.Add(&a, &Probe::OnValue);
    event.Add(&a, &Probe::OnValue);
    EXPECT_EQ(RaiseAndCollect(event, log, 1), (Log{"a:1", "a:1"}));

    event.Remove(&a, &Probe::OnValue);
    EXPECT_EQ(RaiseAndCollect(event, log, 2), (Log{"a:2"}));

    event.Remove(&a, &Probe::OnValue);
    EXPECT_FALSE(event.HasListeners());  // the slot holds nothing again
    EXPECT_TRUE(RaiseAndCollect(event, log, 3).empty());
}

// The list is a, b, a, c. Taking out the last a leaves a, b, c; taking out the first would leave
// b, a, c, so the logged order tells the two apart.
TEST(Event, RemoveTakesOutTheLastEqualOccurrence) {
    Log log;
    Probe a{&log, "a"}, b{&log, "b"}, c{&log, "c"};
    Event<int> event;
    event.Add(&a, &Probe::OnValue);
    event.Add(&b, &Probe::OnValue);
    event.Add(&a, &Probe::OnValue);
    event.Add(&c, &Probe::OnValue);

    event.Remove(&a, &Probe::OnValue);
    EXPECT_EQ(RaiseAndCollect(event, log, 0), (Log{"a:0", "b:0", "c:0"}));

    Probe stranger{&log, "x"};
    event.Remove(&stranger, &Probe::OnValue);  // absent: the list stays as it is
    event.Remove(&b, &Probe::OnOther);         // same target, other handler: absent too
    EXPECT_EQ(RaiseAndCollect(event, log, 1), (Log{"a:1", "b:1", "c:1"}));

    event.Remove(&a, &Probe::OnValue);
    event.Remove(&b, &Probe::OnValue);
    event.Remove(&c, &Probe::OnValue);
    EXPECT_FALSE(event.HasListeners());
}

// Supplies a handler that is subscribed through a Derived object, so the object pointer and the
// handler's class differ.
struct Base {
    int seen = 0;
    void Inherited(const GameStateData& data) { seen = static_cast<int>(data.GameState); }
};
struct Derived : Base {
    // The handler is const, hence the mutable field it records into.
    void Reads(const GameStateData& data) const { lastSummary = data.SummaryType; }
    mutable SummaryType lastSummary = SummaryType::None;
};

// A component with two interfaces whose handlers sit in the first slot of each vtable:
// both member pointers hold the same bytes, and the owner is the same address.
struct SoundHooks {
    virtual ~SoundHooks() = default;
    virtual void OnSound(int) {}
};
struct ScoreHooks {
    virtual ~ScoreHooks() = default;
    virtual void OnScore(int) {}
};
// Owner address and raw handler bytes can't tell this object's two handlers apart, so listener
// equality has to take the kind of handler into account as well.
struct Both : SoundHooks, ScoreHooks {};

// Builds the same nine listeners twice and compares all 81 pairs. Only equal positions may match,
// so each entry must equal its remade twin and differ from the eight others.
TEST(Event, ListenersAreEqualByTargetHandlerAndKind) {
    using E = Event<int>;
    // No handler is called in this test, so the probes need neither log nor name.
    Probe a, b;
    Both both;
    // Only the address of the token matters: it gives a free function an identity to be removed
    // by.
    int token = 0;
    auto withOwner = [](Probe& self, int value) { self.name = std::to_string(value); };
    // The entries vary one part at a time: another object, another member handler, a free function
    // on the same object, a token, no owner at all, and a function that receives its owner.
    const std::vector<E::Listener> distinct = {
        E::Listener::Of(&a, &Probe::OnValue),
        E::Listener::Of(&b, &Probe::OnValue),
        E::Listener::Of(&a, &Probe::OnOther),
        E::Listener::Of(&a, &FreeHandler),
        E::Listener::Of(&token, &FreeHandler),
        E::Listener::Of(nullptr, &FreeHandler),
        E::Listener::Of(&a, +withOwner),
        E::Listener::Of(&both, &SoundHooks::OnSound),
        E::Listener::Of(&both, &ScoreHooks::OnScore),
    };
    // Made from scratch instead of copied, because an unsubscribing component also builds its
    // listener anew.
    const std::vector<E::Listener> remade = {
        E::Listener::Of(&a, &Probe::OnValue),
        E::Listener::Of(&b, &Probe::OnValue),
        E::Listener::Of(&a, &Probe::OnOther),
        E::Listener::Of(&a, &FreeHandler),
        E::Listener::Of(&token, &FreeHandler),
        E::Listener::Of(nullptr, &FreeHandler),
        E::Listener::Of(&a, +withOwner),
        E::Listener::Of(&both, &SoundHooks::OnSound),
        E::Listener::Of(&both, &ScoreHooks::OnScore),
    };
    for (std::size_t i = 0; i < distinct.size(); ++i)
        for (std::size_t j = 0; j < remade.size(); ++j)
            EXPECT_EQ(distinct[i] == remade[j], i == j) << "listeners " << i << " and " << j;
}

// Callers need not keep the listener they subscribed with. One made later from the same owner and
// handler finds the earlier subscription, for member functions, free functions and functions that
// take their owner.
TEST(Event, AFreshlyMadeListenerUnsubscribesTheEarlierOne) {
    Log log;
    Probe a{&log, "a"};
    Event<int> event;
    const auto subscribed = Event<int>::Listener::Of(&a, &Probe::OnValue);
    event.Add(subscribed);
    event.Remove(Event<int>::Listener::Of(&a, &Probe::OnValue));
    EXPECT_FALSE(event.HasListeners());

    // Free functions with an owner token, and functions that receive their owner.
    g_freeLog.clear();
    int token = 0;
    event.Add(&token, &FreeHandler);
    // The unary plus turns the lambda into a plain function pointer. It is kept in a variable
    // because Add and Remove must get the same pointer; the same lambda written twice would be two
    // different functions.
    auto logOwner = +[](Probe& self, int value) { self.log->push_back("owner:" + std::to_string(value)); };
    event.Add(&a, logOwner);
    event.Raise(4);
    EXPECT_EQ(g_freeLog, (Log{"free:4"}));
    // The member handler subscribed earlier was removed before the raise, so the log holds the
    // owner's entry alone.
    EXPECT_EQ(log, (Log{"owner:4"}));
    event.Remove(&token, &FreeHandler);
    event.Remove(&a, logOwner);
    EXPECT_FALSE(event.HasListeners());
}

// One reference payload passes through handlers taking it by reference and by const reference, a
// base-class handler and a const handler. The reader records the address to prove that no copy is
// made.
TEST(Event, ReferencePayloadReachesEveryListenerAsTheSameObject) {
    struct Reader {
        std::vector<const GameStateData*> seen;
        void On(GameStateData& data) { seen.push_back(&data); }
    } reader;
    Derived derived;
    Event<GameStateData&> event;
    event.Add(&reader, &Reader::On);
    event.Add(&derived, &Base::Inherited);  // a handler of a base class, const reference
    event.Add(&derived, &Derived::Reads);   // a const handler
    // The reader is subscribed again at the end, so the address is checked both before and after
    // the other handlers have run.
    event.Add(&reader, &Reader::On);

    GameStateData data;
    data.GameState = GameState::Summary;
    data.SummaryType = SummaryType::GiveUp;
    event.Raise(data);

    EXPECT_EQ(reader.seen, (std::vector<const GameStateData*>{&data, &data}));
    EXPECT_EQ(derived.seen, static_cast<int>(GameState::Summary));
    EXPECT_EQ(derived.lastSummary, SummaryType::GiveUp);

    event.Remove(&derived, &Base::Inherited);
    event.Remove(&derived, &Derived::Reads);
    // The reader was added twice, so it takes two removals to empty the event.
    event.Remove(&reader, &Reader::On);
    event.Remove(&reader, &Reader::On);
    EXPECT_FALSE(event.HasListeners());
}

// Listeners that change the event while it is being raised.
struct Meddler {
    // The event is borrowed so that the handler can change the very list it is being called from.
    Event<int>* event = nullptr;
    Log* log = nullptr;
    std::string name;
    std::vector<Probe*> toRemove;
    Probe* toAdd = nullptr;
    bool removeSelf = false;
    // Logs first, then applies its changes in a fixed order: removals, the addition, and its own
    // removal last.
    void OnValue(int value) {
        log->push_back(name + ":" + std::to_string(value));
        for (Probe* probe : toRemove) event->Remove(probe, &Probe::OnValue);
        // The changes are used up on the first call. If toAdd stayed set, a second raise would
        // subscribe the same probe again.
        toRemove.clear();
        if (toAdd) event->Add(toAdd, &Probe::OnValue);
        toAdd = nullptr;
        if (removeSelf) event->Remove(this, &Meddler::OnValue);
    }
};

// The meddler sits between the two probes and removes all three subscriptions, its own included.
// The probe after it is still called in that raise, so an object that unsubscribes during a raise
// must stay alive and ready for one more call until the raise ends.
TEST(Event, UnsubscribingDuringARaiseAffectsOnlyLaterRaises) {
    Log log;
    Event<int> event;
    Probe before{&log, "before"}, after{&log, "after"};
    Meddler meddler{&event, &log, "meddler", {&before, &after}, nullptr, true};
    event.Add(&before, &Probe::OnValue);
    event.Add(&meddler, &Meddler::OnValue);
    event.Add(&after, &Probe::OnValue);

    // Every listener of the list read at the start is called once.
    EXPECT_EQ(RaiseAndCollect(event, log, 1), (Log{"before:1", "meddler:1", "after:1"}));
    EXPECT_FALSE(event.HasListeners());
    EXPECT_TRUE(RaiseAndCollect(event, log, 2).empty());
}

// The late probe is appended during raise 1 but not called by it; raise 2 reads the longer list
// and calls it after the meddler.
TEST(Event, SubscribingDuringARaiseAffectsOnlyLaterRaises) {
    Log log;
    Event<int> event;
    Probe late{&log, "late"};
    Meddler meddler{&event, &log, "meddler", {}, &late, false};
    event.Add(&meddler, &Meddler::OnValue);

    EXPECT_EQ(RaiseAndCollect(event, log, 1), (Log{"meddler:1"}));
    EXPECT_EQ(RaiseAndCollect(event, log, 2), (Log{"meddler:2", "late:2"}));

    event.Remove(&meddler, &Meddler::OnValue);
    event.Remove(&late, &Probe::OnValue);
    EXPECT_FALSE(event.HasListeners());
}

// The outer raise holds first, changer, last. At depth 0 the changer swaps last for late, and the
// nested raise calls first, changer, late with 1. The outer raise then finishes with last:0,
// although last has already been unsubscribed.
TEST(Event, ANestedRaiseCallsTheListChangedBeforeItAndTheOuterRaiseGoesOnWithItsOwn) {
    // The first change made during a raise copies the list; the next ones change the copy,
    // which a nested raise then reads while the outer one finishes the list it read.
    Log log;
    Event<int> event;
    Probe first{&log, "first"}, last{&log, "last"}, late{&log, "late"}, later{&log, "later"};
    struct Changer {
        Event<int>* event;
        Log* log;
        Probe *removed, *added, *addedAfter;
        void OnValue(int depth) {
            log->push_back("changer:" + std::to_string(depth));
            // Only depth 0 makes changes. This stops the recursion after one nested raise and lets
            // the later raise with 2 run without altering the list.
            if (depth > 0) return;
            event->Remove(removed, &Probe::OnValue);
            event->Add(added, &Probe::OnValue);
            event->Raise(depth + 1);
            // Added after the nested raise has returned, so neither running raise calls it; it
            // first appears in the raise with 2.
            event->Add(addedAfter, &Probe::OnValue);
        }
    } changer{&event, &log, &last, &late, &later};
    event.Add(&first, &Probe::OnValue);
    event.Add(&changer, &Changer::OnValue);
    event.Add(&last, &Probe::OnValue);

    EXPECT_EQ(RaiseAndCollect(event, log, 0),
              (Log{"first:0", "changer:0", "first:1", "changer:1", "late:1", "last:0"}));
    EXPECT_EQ(RaiseAndCollect(event, log, 2), (Log{"first:2", "changer:2", "late:2", "later:2"}));

    event.Remove(&first, &Probe::OnValue);
    event.Remove(&changer, &Changer::OnValue);
    event.Remove(&late, &Probe::OnValue);
    event.Remove(&later, &Probe::OnValue);
    EXPECT_FALSE(event.HasListeners());
}

// Raises are plain nested calls, not queued: whatever a listener raises is delivered in full
// before the next listener of the outer event runs.
TEST(Event, NestedRaisesRunToTheirEndBeforeTheOuterRaiseGoesOn) {
    Log log;
    Event<int> outer;
    Event<int> inner;
    struct Relay {
        Event<int>* outer;
        Event<int>* inner;
        Log* log;
        void OnOuter(int depth) {
            log->push_back("relay:" + std::to_string(depth));
            inner->Raise(depth);
            // Without the depth check the relay would raise its own event without end.
            if (depth == 0) outer->Raise(depth + 1);  // the same event again
        }
    } relay{&outer, &inner, &log};
    Probe first{&log, "first"}, last{&log, "last"}, in1{&log, "in1"}, in2{&log, "in2"};
    outer.Add(&first, &Probe::OnValue);
    outer.Add(&relay, &Relay::OnOuter);
    outer.Add(&last, &Probe::OnValue);
    inner.Add(&in1, &Probe::OnValue);
    inner.Add(&in2, &Probe::OnValue);

    // The relay's nested raise runs through the whole outer list, so last:1 is logged before
    // last:0.
    EXPECT_EQ(RaiseAndCollect(outer, log, 0),
              (Log{"first:0", "relay:0", "in1:0", "in2:0",                        // inner event
                   "first:1", "relay:1", "in1:1", "in2:1", "last:1", "last:0"}));  // same event, nested

    outer.Remove(&first, &Probe::OnValue);
    outer.Remove(&relay, &Relay::OnOuter);
    outer.Remove(&last, &Probe::OnValue);
    inner.Remove(&in1, &Probe::OnValue);
    inner.Remove(&in2, &Probe::OnValue);
    EXPECT_FALSE(outer.HasListeners());
    EXPECT_FALSE(inner.HasListeners());
}

// Raise doesn't catch: the exception leaves it at once and the listeners further down aren't
// called. The subscriptions survive, so a later raise works as before.
TEST(Event, AThrowingListenerEndsTheRaiseAndTheExceptionReachesTheRaiser) {
    Log log;
    struct Thrower {
        bool armed = true;
        void OnValue(int value) {
            if (armed) throw std::runtime_error("listener failed at " + std::to_string(value));
        }
    } thrower;
    Probe first{&log, "first"}, last{&log, "last"};
    Event<int> event;
    event.Add(&first, &Probe::OnValue);
    event.Add(&thrower, &Thrower::OnValue);
    event.Add(&last, &Probe::OnValue);

    // The log is still empty here, so first:1 below can only come from this raise, and the absence
    // of last:1 shows that it stopped at the thrower.
    EXPECT_THROW(event.Raise(1), std::runtime_error);
    EXPECT_EQ(log, (Log{"first:1"}));

    thrower.armed = false;  // the next raise calls everyone again
    EXPECT_EQ(RaiseAndCollect(event, log, 2), (Log{"first:2", "last:2"}));
    // The disarmed thrower logs nothing, so the count is what proves that it is still subscribed.
    EXPECT_EQ(event.ListenerCount(), 3u);

    event.Remove(&first, &Probe::OnValue);
    event.Remove(&thrower, &Thrower::OnValue);
    event.Remove(&last, &Probe::OnValue);
}

TEST(Event, SubscribingAgainAndAgainReusesTheListsOnceWarm) {
    // Pooled objects leave and rejoin their events all game long: the list changes in its
    // own room, and after the first rounds the counter sees no more allocations.
    struct Counter {
        int calls = 0;
        void On(int) { ++calls; }
    };
    // Sized once and never grown, because the event keeps the counters' addresses and a
    // reallocation would leave them dangling.
    std::vector<Counter> counters(40);
    Event<int> hits;
    for (Counter& counter : counters) hits.Add(&counter, &Counter::On);
    Korvane::Test::AllocationScope warming;
    for (int round = 0; round < 3; ++round)
        for (Counter& counter : counters) {
            // Each counter moves from the front of the list to its back, so after a full round the
            // order is the same again and the length has varied only between 39 and 40.
            hits.Remove(&counter, &Counter::On);
            hits.Add(&counter, &Counter::On);
        }
    // Read before the steady scope opens. The number isn't checked, only shown if the test fails,
    // since warming up may allocate.
    const std::uint64_t warm = warming.Count();
    Korvane::Test::AllocationScope steady;
    for (int round = 0; round < 20; ++round)
        for (Counter& counter : counters) {
            hits.Remove(&counter, &Counter::On);
            hits.Add(&counter, &Counter::On);
        }
    // Stored before the raise and the checks, so that the count covers the 800 remove and add
    // pairs alone.
    const std::uint64_t afterWarm = steady.Count();
    hits.Raise(1);
    EXPECT_EQ(afterWarm, 0u) << "warming took " << warm;
    EXPECT_EQ(hits.ListenerCount(), counters.size());
    // Exactly one call each shows that all the rejoining left no duplicate and dropped nobody.
    for (const Counter& counter : counters) EXPECT_EQ(counter.calls, 1);
}

TEST(Event, KeptRoomTakesListenersStillToComeWithoutAllocating) {
    // A pool's owner makes room for its objects once; they then come and go, even while
    // the event is being raised (the copy made then keeps the room), allocating nothing.
    struct Counter {
        // These two pointers are set on the host only; the pool's counters and the late comers use
        // just the call count.
        Event<int>* event = nullptr;
        std::vector<Counter>* joining = nullptr;
        int calls = 0;
        void On(int) { ++calls; }
        // Runs inside a raise, so its additions go to a copy of the list that the raise is still
        // reading.
        void Bring(int) {
            for (Counter& counter : *joining) event->Add(&counter, &Counter::On);
        }
    };
    constexpr std::size_t kPool = 48;
    Event<int> event;
    std::vector<Counter> pool(kPool), lateComers(8);
    Counter host;
    host.event = &event;
    host.joining = &lateComers;
    // Room for 48 pooled counters, 8 late comers and the host, 57 in all. That covers the highest
    // number the test could have subscribed at once.
    event.KeepRoom(kPool + lateComers.size() + 1);
    event.Add(&host, &Counter::Bring);

    // Opened after KeepRoom and the host's subscription, so the room itself isn't counted. The
    // list peaks at 49 here, within the 57 kept.
    Korvane::Test::AllocationScope steady;
    for (int round = 0; round < 3; ++round) {
        for (Counter& counter : pool) event.Add(&counter, &Counter::On);
        for (Counter& counter : pool) event.Remove(&counter, &Counter::On);
    }
    EXPECT_EQ(steady.Count(), 0u);

    event.Raise(0);  // the host brings the late comers in during the raise: a copy is made
    // The pool has left again, so the host and the 8 late comers make 9.
    EXPECT_EQ(event.ListenerCount(), 1 + lateComers.size());
    // Removed before the next scope opens, so that only the pool's return is counted. With the 8
    // late comers it brings the list to 56, which fits only if the copy kept the room.
    event.Remove(&host, &Counter::Bring);
    Korvane::Test::AllocationScope afterCopy;
    for (Counter& counter : pool) event.Add(&counter, &Counter::On);
    EXPECT_EQ(afterCopy.Count(), 0u);
    EXPECT_EQ(event.ListenerCount(), kPool + lateComers.size());

    for (Counter& counter : pool) event.Remove(&counter, &Counter::On);
    for (Counter& counter : lateComers) event.Remove(&counter, &Counter::On);
    EXPECT_FALSE(event.HasListeners());
    for (const Counter& counter : lateComers) EXPECT_EQ(counter.calls, 0);  // joined after the raise read its list
}

// Checks a reference payload and one passed by value, with 1, 10 and 100 listeners, so that a cost
// growing with the list would show.
TEST(Event, RaiseAllocatesNothing) {
    struct Counter {
        int calls = 0;
        void On(GameStateData&) { ++calls; }
        void OnHit(int, eng::Vec3) { ++calls; }
    };
    for (int listeners : {1, 10, 100}) {
        std::vector<Counter> counters(static_cast<std::size_t>(listeners));
        Event<GameStateData&> states;
        Event<int, eng::Vec3> hits;
        for (Counter& counter : counters) {
            states.Add(&counter, &Counter::On);
            hits.Add(&counter, &Counter::OnHit);
        }

        GameStateData data;
        // Opened after all subscriptions, which are free to allocate; only the raises are
        // measured.
        Korvane::Test::AllocationScope raising;
        for (int i = 0; i < 10; ++i) {
            states.Raise(data);
            hits.Raise(i, {1.f, 2.f, 0.f});
        }
        EXPECT_EQ(raising.Count(), 0u) << listeners << " listeners";
        // Ten rounds of two events make 20 calls, which shows that the raises counted above really
        // reached their listeners.
        EXPECT_EQ(counters.front().calls, 20);

        for (Counter& counter : counters) {
            states.Remove(&counter, &Counter::On);
            hits.Remove(&counter, &Counter::OnHit);
        }
    }
}

// Several threads subscribe and unsubscribe at once while another raises: no change may
// be lost, each thread's listeners keep their order, and every list a raise reads stays
// valid for that raise.
TEST(Event, ConcurrentChangesAreNeverLost) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 300;
    struct Tracer {
        int thread = 0;
        int index = 0;
        std::vector<std::pair<int, int>>* order = nullptr;
        // Atomic because both raising threads may call the same tracer at the same time. It also
        // makes the tracer impossible to copy or move, so the vectors are built at full size.
        std::atomic<int> calls{0};
        void On(int) {
            calls.fetch_add(1, std::memory_order_relaxed);
            // Left null while the threads run, since the vector has no lock of its own. It is set
            // after they have joined, when a single thread raises.
            if (order) order->push_back({thread, index});
        }
    };
    std::vector<std::vector<Tracer>> tracers(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        // The move assignment hands over the whole buffer, so no tracer is moved.
        tracers[t] = std::vector<Tracer>(kPerThread);
        for (int i = 0; i < kPerThread; ++i) {
            tracers[t][i].thread = t;
            tracers[t][i].index = i;
        }
    }
    Tracer shared;  // one listener that every thread adds twice and removes once
    // Its order pointer is never set, so this -1 is never recorded and can't end up as an index
    // into the per-thread results.
    shared.thread = -1;

    Event<int> event;
    // Eight writers and two raisers wait for each other here, so that the changes and the raises
    // overlap. The main thread doesn't take part.
    std::latch start(kThreads + 2);
    std::atomic<int> writersLeft{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int i = 0; i < kPerThread; ++i) {
                event.Add(&tracers[t][i], &Tracer::On);
                // At i = 5 this removes index 4. With 300 per thread the last step, 299, removes
                // 298, so every index with i % 3 == 1 is gone at the end.
                if (i % 3 == 2) event.Remove(&tracers[t][i - 1], &Tracer::On);  // drop the one before
                if (i == kPerThread / 2) {
                    // Two additions and one removal leave one subscription per thread. The removal
                    // may take an entry another thread added, but they are all equal, so the total
                    // is still eight.
                    event.Add(&shared, &Tracer::On);
                    event.Add(&shared, &Tracer::On);
                    event.Remove(&shared, &Tracer::On);
                }
            }
            // Counted down only after the thread's last change, so the raisers go on until every
            // writer is done.
            writersLeft.fetch_sub(1);
        });
    }
    for (int r = 0; r < 2; ++r) {
        threads.emplace_back([&] {
            start.arrive_and_wait();
            while (writersLeft.load() > 0) event.Raise(0);
        });
    }
    // After the joins no other thread is left, so the tracers and the order list can be used
    // without locking.
    for (auto& thread : threads) thread.join();

    std::vector<std::pair<int, int>> order;
    for (auto& row : tracers)
        for (auto& tracer : row) tracer.order = &order;
    // The raises during the concurrent phase have already called it an unknown number of times.
    shared.calls = 0;
    event.Raise(1);

    // Per thread: every index except those with i % 3 == 1, in increasing order.
    std::vector<std::vector<int>> seen(kThreads);
    // Sorted by thread because only the order within one thread is fixed; how the threads
    // interleave differs from run to run.
    for (auto [thread, index] : order) seen[thread].push_back(index);
    std::vector<int> expected;
    for (int i = 0; i < kPerThread; ++i)
        if (i % 3 != 1) expected.push_back(i);
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(seen[t], expected) << "thread " << t;
    // Each thread keeps 200 of its 300 tracers, so 8 * 200 plus 8 shared entries make 1608.
    EXPECT_EQ(event.ListenerCount(), kThreads * expected.size() + kThreads);
    EXPECT_EQ(shared.calls.load(), kThreads);  // once per subscription left

    // This also covers the tracers that were already removed; for those, Remove finds nothing and
    // leaves the list as it is.
    for (auto& row : tracers)
        for (auto& tracer : row) event.Remove(&tracer, &Tracer::On);
    // Each call takes out one of the equal entries, so it needs one per thread.
    for (int t = 0; t < kThreads; ++t) event.Remove(&shared, &Tracer::On);
    EXPECT_FALSE(event.HasListeners());
}

// The run clock's event lives on its manager, not on the bus, and has no raise operation
// of its own: setting the clock raises it.
class RunClock {
public:
    // constinit requires the event to be initialized at compile time, so it is ready before any
    // code runs that might subscribe to it.
    static inline constinit Event<float> OnCurrentTimeChanged;
    float CurrentTime() const { return _currentTime; }
    // The value is stored before the raise, so a listener that reads CurrentTime gets the new
    // time. It raises on every call, even when the value is unchanged.
    void SetCurrentTime(float value) {
        _currentTime = value;
        OnCurrentTimeChanged.Raise(value);
    }

private:
    float _currentTime = 0.f;
};

TEST(Event, ServesStaticEventsOutsideTheBus) {
    struct Timer {
        std::vector<float> seen;
        void UpdateTimer(float seconds) { seen.push_back(seconds); }
    } timer;
    RunClock clock;
    clock.SetCurrentTime(1.f);  // no listener yet
    RunClock::OnCurrentTimeChanged.Add(&timer, &Timer::UpdateTimer);
    clock.SetCurrentTime(600.5f);
    clock.SetCurrentTime(600.f);
    // The event is static and outlives the local timer, so the subscription has to end before the
    // test does.
    RunClock::OnCurrentTimeChanged.Remove(&timer, &Timer::UpdateTimer);
    clock.SetCurrentTime(0.f);

    // Only the two values set while subscribed arrive, not the 1 before or the 0 after. Both can
    // be represented exactly as floats, so comparing for equality is sound.
    EXPECT_EQ(timer.seen, (std::vector<float>{600.5f, 600.f}));
    EXPECT_FALSE(RunClock::OnCurrentTimeChanged.HasListeners());
}

}  // namespace
}  // namespace Korvane
