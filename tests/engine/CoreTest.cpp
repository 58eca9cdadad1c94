// The engine's contract: lifecycle, frame order, routines, delayed calls, tweens, pools,
// weak handles and scenes, driven frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/pool/ObjectPool.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

using namespace eng;

namespace {

// The components below append to this list, and the tests compare it whole, so it shows the order
// of calls as well as which were made. Tests clear it between steps to look at one stage alone.
std::vector<std::string> g_log;

// Writes one "tag.Callback" entry for each lifecycle call. It overrides both Update and
// LateUpdate, so it takes part in both phases of a frame.
struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
    void Awake() override { g_log.push_back(tag + ".Awake"); }
    void OnEnable() override { g_log.push_back(tag + ".OnEnable"); }
    void Start() override { g_log.push_back(tag + ".Start"); }
    void Update() override { g_log.push_back(tag + ".Update"); }
    void LateUpdate() override { g_log.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(tag + ".OnDestroy"); }
};

// The test framework builds a new fixture for each test, so each has an Engine of its own. The log
// is global and could still hold entries from the test before, which is why it is cleared here.
struct Fixture : ::testing::Test {
    Engine engine;
    void SetUp() override { g_log.clear(); }
    static bool Has(const std::string& s) {
        for (auto& l : g_log)
            if (l == s) return true;
        return false;
    }
};

using EngineCore = Fixture;

TEST_F(EngineCore, LifecycleRunsInOrderAndDestructionIsDeferred) {
    GameObject* o = GameObject::Create("o");
    auto* r = o->AddComponent<Recorder>("a");
    // On an active object, Awake and OnEnable run inside AddComponent. Start waits for the next
    // step, just ahead of the first Update.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    g_log.clear();
    engine.Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));

    // The handles are taken before the destroy, because the plain pointers must not be used once
    // the object has really gone.
    Ref<Recorder> handle(r);
    Ref<GameObject> objHandle(o);
    g_log.clear();
    Destroy(o);
    EXPECT_FALSE(handle) << "a destroyed object reads as gone at once";
    EXPECT_FALSE(objHandle);
    EXPECT_TRUE(g_log.empty()) << "OnDisable/OnDestroy wait for the end of the frame";
    engine.Step();
    // There is no a.Update here: an object marked for destruction is skipped by the rest of the
    // frame and only gets its closing calls.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST_F(EngineCore, ActivityFollowsParentsAndAwakeWaitsForActivation) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent);
    // The parent is switched off before the component is added, so Awake has to be held back. The
    // child's own switch stays on; only its state in the hierarchy changes.
    parent->SetActive(false);
    child->AddComponent<Recorder>("c");
    EXPECT_TRUE(g_log.empty()) << "no Awake on an inactive object";
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    parent->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    g_log.clear();
    parent->SetActive(false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.OnDisable"}));
    g_log.clear();
    engine.Step();
    EXPECT_TRUE(g_log.empty()) << "inactive components neither start nor update";
    parent->SetActive(true);
    // Start was still owed, since the component had been switched off before any step ran. It
    // comes in the first step that finds the component active.
    engine.Step();
    EXPECT_TRUE(Has("c.Start"));
}

TEST_F(EngineCore, UpdatesRunInEnableOrder) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    // The components are added in the opposite order to the objects, so the expected order can
    // only come from enabling and not from creation.
    b->AddComponent<Recorder>("b");
    a->AddComponent<Recorder>("a");
    // The first step also runs Start. Its entries are thrown away so that the next step shows
    // updates alone.
    engine.Step();
    g_log.clear();
    engine.Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"b.Update", "a.Update", "b.LateUpdate", "a.LateUpdate"}));
    // Switching off and on puts b behind a in both phases.
    b->SetActive(false);
    b->SetActive(true);
    g_log.clear();
    engine.Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

// Gives the engine a component with nothing to call in either phase.
struct Quiet : Component {};  // neither Update nor LateUpdate
struct LateOnly : Component {
    void LateUpdate() override { g_log.push_back("late.LateUpdate"); }
};

TEST_F(EngineCore, UpdatesKeepTheirOrderWhenTheListIsCompacted) {
    // Components that left the update list leave gaps, closed once they outnumber the
    // rest: those that stay keep their order and their calls, and the quiet ones are
    // never called whatever their place.
    GameObject::Create("a")->AddComponent<Recorder>("a");
    std::vector<GameObject*> quiet;
    // The quiet components stand between a and the other two. At 150 against three they are the
    // clear majority, so switching them off leaves more gaps than components.
    for (int i = 0; i < 150; ++i) {
        quiet.push_back(GameObject::Create("quiet"));
        quiet.back()->AddComponent<Quiet>();
    }
    GameObject::Create("late")->AddComponent<LateOnly>();
    GameObject::Create("b")->AddComponent<Recorder>("b");
    const std::vector<std::string> frame{"a.Update", "b.Update", "a.LateUpdate", "late.LateUpdate", "b.LateUpdate"};
    engine.Step();
    g_log.clear();
    engine.Step();
    EXPECT_EQ(g_log, frame);

    for (GameObject* o : quiet) o->SetActive(false);
    engine.Step();  // closes the gaps at its end
    g_log.clear();
    engine.Step();
    EXPECT_EQ(g_log, frame);

    // The quiet components come back behind a, late and b, and c is added after them. The three
    // older ones must keep their places and c must come last.
    for (GameObject* o : quiet) o->SetActive(true);
    GameObject::Create("c")->AddComponent<Recorder>("c");
    // This step gives c its Start, and the entries are dropped so that the next frame can be
    // compared whole.
    g_log.clear();
    engine.Step();
    g_log.clear();
    engine.Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Update", "b.Update", "c.Update", "a.LateUpdate", "late.LateUpdate", "b.LateUpdate",
                                               "c.LateUpdate"}));
}

// A component with only an Update, one with neither, one with only a LateUpdate and one
// with both: re-enabled, a component goes to the end of each list it is in, and one
// enabled during Update that has started already is updated in that frame.
struct OnlyUpdate : Component {
    GameObject* wakes = nullptr;  // shown by this one's Update
    void Update() override {
        g_log.push_back("u.Update");
        // Switching on an object from inside Update changes the update list while the engine is
        // walking it.
        if (wakes) wakes->SetActive(true);
    }
};

TEST_F(EngineCore, AComponentEnabledAgainGoesToTheEndOfTheListsItIsIn) {
    auto* u = GameObject::Create("u")->AddComponent<OnlyUpdate>();
    GameObject::Create("quiet")->AddComponent<Quiet>();
    GameObject* late = GameObject::Create("late");
    late->AddComponent<LateOnly>();
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Recorder>("b");
    engine.Step();
    g_log.clear();
    engine.Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"u.Update", "b.Update", "late.LateUpdate", "b.LateUpdate"}));
    // Switching late off and on while b is off leaves it as the only one in the late list. In the
    // next step u wakes b during Update, so b joins the end of both lists: it is updated in that
    // same frame and its LateUpdate follows late's. There is no b.Start, as b has started before.
    b->SetActive(false);
    late->SetActive(false);
    late->SetActive(true);
    u->wakes = b;
    g_log.clear();
    engine.Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"u.Update", "b.OnEnable", "b.Update", "late.LateUpdate", "b.LateUpdate"}));
}

// Logs its tag and the frame number after each end-of-frame wait, so an entry such as "b1" shows
// both the order and the frame of the resume.
struct EndOfFrameChain : Component {
    std::string tag;
    int rounds = 2;
    explicit EndOfFrameChain(std::string t) : tag(std::move(t)) {}
    Routine Run() {
        for (int i = 0; i < rounds; ++i) {
            co_await EndOfFrame{};
            g_log.push_back(tag + std::to_string(Time::FrameCount()));
        }
    }
};

TEST_F(EngineCore, EndOfFrameRoutinesResumeInRequestOrderAndAgainNextFrame) {
    auto* a = GameObject::Create("a")->AddComponent<EndOfFrameChain>("a");
    auto* b = GameObject::Create("b")->AddComponent<EndOfFrameChain>("b");
    // b starts its routine first although a was created first, so the order of the results can
    // only come from the order of the requests. Two rounds fill two frames, and the third step
    // shows that nothing resumes again.
    b->StartCoroutine(b->Run());
    a->StartCoroutine(a->Run());
    engine.Step();
    engine.Step();
    engine.Step();
    // Each asks again during the end-of-frame phase: that resumes at the next frame's end.
    EXPECT_EQ(g_log, (std::vector<std::string>{"b1", "a1", "b2", "a2"}));
}

// Offers one routine for each kind of wait. The value -1 in a result field means that the routine
// has not got past its wait. The routines use the component's own fields after resuming, so they
// rely on the engine ending them along with the object.
struct Waiter : Component {
    double scaledDone = -1, realDone = -1;
    bool untilFlag = false;
    int64_t untilFrame = -1;
    Routine Scaled() {
        co_await WaitForSeconds{0.5f};
        scaledDone = Time::UnscaledTimeSinceStart();
    }
    Routine Real() {
        co_await WaitForSecondsRealtime{0.5f};
        realDone = Time::UnscaledTimeSinceStart();
    }
    Routine Until() {
        co_await WaitUntil{[this] { return untilFlag; }};
        untilFrame = Time::FrameCount();
    }
    Routine Parent() {
        // Awaiting another routine holds this one until the inner one has finished, so "child" is
        // logged before "parent".
        co_await Child();
        g_log.push_back("parent");
    }
    Routine Child() {
        co_await NextFrame{};
        g_log.push_back("child");
    }
};

TEST_F(EngineCore, ADelayedDestroyWaitsForGameTimeWhateverTheObjectDoes) {
    GameObject* effect = GameObject::Create("Effect");
    effect->AddComponent<Recorder>("e");
    Ref<GameObject> handle(effect);
    GameObject* gone = GameObject::Create("Gone");
    Destroy(effect, 0.5f);
    // This object is given a delayed destroy and then an immediate one. The delayed call must do
    // no harm when it finds the object gone, and the final count of 0 covers both objects.
    Destroy(gone, 0.5f);
    Destroy(gone);
    // A frame is 1/60 s, so 0.5 s takes 30 frames of game time. The 10 here and the 19 further
    // down make 29; the 60 in between run at time scale 0 and do not count. The single step after
    // them is the thirtieth.
    engine.StepFrames(10);
    Time::SetTimeScale(0.f);
    engine.StepFrames(60);
    Time::SetTimeScale(1.f);
    // Switching an object off drops the calls made with Invoke, but a delayed destroy has to
    // survive it.
    effect->SetActive(false);  // an inactive object goes all the same
    effect->SetActive(true);
    engine.StepFrames(19);
    EXPECT_TRUE(handle) << "0.5 s of game time have not passed";
    g_log.clear();
    engine.Step();
    EXPECT_FALSE(handle);
    // Gone in the delayed-call phase: after Update, no LateUpdate.
    EXPECT_EQ(g_log, (std::vector<std::string>{"e.Update", "e.OnDisable", "e.OnDestroy"}));
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST_F(EngineCore, ScaledWaitsStandStillAtTimeScaleZeroWhileRealtimeWaitsAndTweensRun) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartCoroutine(w->Scaled());
    w->StartCoroutine(w->Real());
    float scaledValue = 0.f, unscaledValue = 0.f;
    Tweens::Value(w, 0.f, 1.f, 0.25f, [&](float v) { scaledValue = v; })->SetEase(Ease::Linear);
    // SetUpdate(true) puts this tween on real time, so it ends while the other one, alike in all
    // else, stays at 0.
    Tweens::Value(w, 0.f, 1.f, 0.25f, [&](float v) { unscaledValue = v; })->SetEase(Ease::Linear)->SetUpdate(true);
    // The scale is set before the first step, so no game time passes for the scaled wait or the
    // scaled tween.
    Time::SetTimeScale(0.f);
    engine.StepFrames(60);
    EXPECT_LT(w->scaledDone, 0) << "game time stood still";
    EXPECT_NEAR(w->realDone, 0.5, 1e-6) << "resumes in the frame where 0.5 s of real time have passed";
    EXPECT_FLOAT_EQ(scaledValue, 0.f);
    EXPECT_FLOAT_EQ(unscaledValue, 1.f);
    Time::SetTimeScale(1.f);
    engine.StepFrames(30);
    // The 60 frames at scale 0 took 1 s of real time and the 30 that follow take 0.5 s. The scaled
    // wait therefore ends at 1.5 s when measured in real time.
    EXPECT_NEAR(w->scaledDone, 1.5, 1e-6);
    EXPECT_FLOAT_EQ(scaledValue, 1.f);
}

TEST_F(EngineCore, TweenOfAQuarterSecondEndsFifteenFramesLaterAndDefaultsToOutQuad) {
    GameObject* o = GameObject::Create("o");
    int doneFrame = -1;
    float mid = 0.f;
    auto t = Tweens::Value(o, 0.f, 1.f, 0.25f, [&](float v) { mid = v; });
    t->OnComplete([&] { doneFrame = int(Time::FrameCount()); });
    engine.StepFrames(7);
    // A quarter of a second is 15 frames, so after 7 the linear share is 7/15, about 0.467.
    // OutQuad turns x into x(2 - x), here about 0.716.
    float linear = 7.f / 15.f;
    EXPECT_NEAR(mid, linear * (2.f - linear), 1e-4);
    engine.StepFrames(8);
    EXPECT_EQ(doneFrame, 15);
    // The handle can still be asked after the tween has ended; it then reports that the tween is
    // not active.
    EXPECT_FALSE(t->IsActive());
}

TEST_F(EngineCore, TweensDieWithTheirTargetAndKillSkipsTheCallback) {
    GameObject* o = GameObject::Create("o");
    bool completed = false;
    // One tween is left to end with its target, the other is killed by hand. Both share the flag,
    // so either callback would be noticed.
    Tweens::Move(o->transform(), {5, 0, 0}, 1.f)->OnComplete([&] { completed = true; });
    auto killed = Tweens::Scale(o->transform(), {2, 2, 2}, 1.f);
    killed->OnComplete([&] { completed = true; });
    engine.StepFrames(3);
    killed->Kill();
    Destroy(o);
    // Both tweens last 1 s, which is 60 frames, so 120 frames leave ample time for a callback that
    // should not come.
    engine.StepFrames(120);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(EngineCore, RoutinesNestStopByHandleAndDieWithTheirObject) {
    GameObject* o = GameObject::Create("w");
    auto* w = o->AddComponent<Waiter>();
    w->StartCoroutine(w->Parent());
    engine.Step();
    // The child waits one frame and the parent carries on as soon as it ends, so a single step
    // logs both.
    EXPECT_EQ(g_log, (std::vector<std::string>{"child", "parent"}));

    RoutineHandle h = w->StartCoroutine(w->Until());
    engine.Step();
    // The flag is raised only after the stop, so a routine that was still waiting would set
    // untilFrame in the next step.
    w->StopCoroutine(h);
    w->untilFlag = true;
    engine.Step();
    EXPECT_EQ(w->untilFrame, -1);

    // The flag is lowered first; otherwise the new routine could finish before the object is
    // switched off.
    w->untilFlag = false;
    w->StartCoroutine(w->Until());
    o->SetActive(false);
    // Switching the object on again does not bring its routines back.
    o->SetActive(true);
    w->untilFlag = true;
    engine.Step();
    EXPECT_EQ(w->untilFrame, -1) << "deactivation ends the object's routines";

    // The flag is already up, yet the routine does not finish inside StartCoroutine: the frame it
    // records is that of the step below.
    w->StartCoroutine(w->Until());
    engine.Step();
    EXPECT_EQ(w->untilFrame, Time::FrameCount()) << "a wait-until resumes in the routine phase once it holds";
}

struct Caller : Component {
    int calls = 0;
};

TEST_F(EngineCore, DelayedCallsRunInGameTimeAndAreDroppedWithTheirOwner) {
    GameObject* o = GameObject::Create("o");
    auto* c = o->AddComponent<Caller>();
    c->Invoke("Hit", 0.5f, [c] { ++c->calls; });
    EXPECT_TRUE(c->IsInvoking("Hit"));
    EXPECT_FALSE(c->IsInvoking("Other"));
    // After 29 frames only 0.483 s have passed. The thirtieth reaches 0.5 s and makes the call.
    engine.StepFrames(29);
    EXPECT_EQ(c->calls, 0);
    engine.Step();
    EXPECT_EQ(c->calls, 1);
    EXPECT_FALSE(c->IsInvoking("Hit"));

    c->Invoke("Hit", 0.1f, [c] { ++c->calls; });
    c->CancelInvoke("Hit");
    // A delay of 0.1 s is 6 frames, so 20 would be more than enough for a call that had not been
    // cancelled.
    engine.StepFrames(20);
    EXPECT_EQ(c->calls, 1);

    c->Invoke("Hit", 0.1f, [c] { ++c->calls; });
    Time::SetTimeScale(0.f);
    engine.StepFrames(20);
    EXPECT_EQ(c->calls, 1) << "scaled time";
    Time::SetTimeScale(1.f);
    // The call is still pending here, held back by the time scale of 0. Switching the object off
    // removes it, and neither the restored time scale nor switching on again brings it back.
    o->SetActive(false);  // a pooled object going back to its pool
    o->SetActive(true);
    engine.StepFrames(20);
    EXPECT_EQ(c->calls, 1);
    EXPECT_FALSE(c->IsInvoking("Hit"));

    int repeats = 0;
    c->InvokeRepeating("Tick", 0.f, 0.25f, [&] { ++repeats; });
    engine.StepFrames(60);
    // The interval is 15 frames, so 60 frames hold four of them, and the call at the start makes
    // five.
    EXPECT_EQ(repeats, 5) << "at 0, 0.25, 0.5, 0.75 and 1 s";
    Destroy(o);
    // The callback refers to a local of this test, so any further call after the destroy would
    // show in the count.
    engine.StepFrames(60);
    EXPECT_EQ(repeats, 5);
}

TEST(ObjectPoolTest, ReturnsTheLastReturnedFirstAndDestroysBeyondItsMaximum) {
    int created = 0, destroyed = 0, got = 0, released = 0;
    // The functions create, hand out, take back and destroy, in that order. The last number, 2, is
    // how many returned objects the pool keeps. The counters show which function ran for which
    // step.
    ObjectPool<int*> pool([&] { ++created; return new int(created); }, [&](int*) { ++got; }, [&](int*) { ++released; },
                          [&](int* p) { ++destroyed; delete p; }, 4, 2);
    int* a = pool.Get();
    int* b = pool.Get();
    int* c = pool.Get();
    EXPECT_EQ(pool.CountActive(), 3u);
    pool.Release(a);
    pool.Release(b);
    // a and b fill the two places, so c is destroyed. The release function still runs for it,
    // which is why the count below is 3 and not 2.
    pool.Release(c);  // the pool keeps two
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(pool.CountInactive(), 2u);
    EXPECT_EQ(pool.Get(), b) << "most recently returned first";
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(created, 3);
    // Three objects went out at first and two more after the returns, so the count is 5 although
    // only three were ever created.
    EXPECT_EQ(got, 5);
    EXPECT_EQ(released, 3);
    pool.Release(a);
    pool.Release(b);
}

TEST(ObjectPoolTest, ObjectsMadeAheadGoOutOnlyWhenNoneReturnedWaitsAndCountTowardNothingUntilThen) {
    int created = 0, madeAhead = 0, woken = 0, destroyed = 0;
    bool wakeable = true;
    // The last argument is 1, so the pool keeps a single returned object. This sets up the destroy
    // further down.
    ObjectPool<int*> pool([&] { ++created; return new int(0); }, {}, {}, [&](int* p) { ++destroyed; delete p; }, 4, 1);
    pool.SetMakeAhead([&] { return new int(++madeAhead); },
                      [&](int*& p) {
                          if (!wakeable) {
                              // A wake function that returns false has disposed of the object
                              // itself, so the pool must not destroy it again or hand it out. Such
                              // a delete does not go through the destroyed counter.
                              delete p;
                              return false;
                          }
                          ++woken;
                          return true;
                      });
    // The number is a total to reach and not an amount to add, so asking for two a second time
    // makes nothing.
    pool.MakeAhead(2);
    pool.MakeAhead(2);  // the pool has two already
    EXPECT_EQ(madeAhead, 2);
    EXPECT_EQ(pool.CountActive(), 0u);
    int* a = pool.Get();
    EXPECT_EQ(woken, 1);
    EXPECT_EQ(*a, 1) << "made ahead, they go out in the order they were made";
    pool.Release(a);
    // The release put a back while the second prepared object was still waiting, so this shows
    // which of the two is preferred.
    EXPECT_EQ(pool.Get(), a) << "a returned object goes out before one made ahead";
    int* b = pool.Get();
    EXPECT_EQ(woken, 2);
    // Objects in use count toward the total: two are out, so reaching three takes one more.
    pool.MakeAhead(3);  // two out, one more made ahead
    EXPECT_EQ(madeAhead, 3);
    // a takes the only place and b is destroyed. The prepared object still waiting does not use up
    // that place.
    pool.Release(a);
    pool.Release(b);  // the pool keeps one returned object: the one made ahead does not count
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(pool.CountAhead(), 1u);
    int* c = pool.Get();
    EXPECT_EQ(c, a);
    wakeable = false;  // the one made ahead is gone: a new one is created
    // No returned object is left and the prepared one refuses to wake, so the pool falls back on
    // its create function, for the first time in this test.
    int* d = pool.Get();
    EXPECT_EQ(created, 1);
    EXPECT_EQ(pool.CountActive(), 2u);
    // Both objects are still out and belong to the caller, so the test frees them itself.
    delete c;
    delete d;
}

// Claims the shared instance as it wakes. When another is already in place, the claim destroys the
// newcomer's object.
struct Manager : Component, Singleton<Manager> {
    void Awake() override { ClaimInstance(this); }
};

TEST_F(EngineCore, ASecondSingletonDestroysItsOwnObject) {
    GameObject* first = GameObject::Create("first");
    auto* m1 = first->AddComponent<Manager>();
    GameObject* second = GameObject::Create("second");
    // The claim happens inside this call, and the object is marked as gone at once. Its pointer
    // can still be asked below because the real removal waits for the end of the frame.
    second->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), m1);
    EXPECT_FALSE(second->IsAlive());
    // The instance must read as none straight away, before any step has removed the object.
    Destroy(first);
    EXPECT_EQ(Manager::Instance(), nullptr) << "a destroyed instance counts as none";
    engine.Step();
}

TEST_F(EngineCore, TemplatesBuildFreshTrees) {
    // A template is a name and a function that builds the tree under the given parent and returns
    // its root. The function runs again for every copy, so copies share no objects.
    Template ship{"Ship", [](GameObject* parent) {
                      GameObject* root = GameObject::Create("Ship", parent);
                      GameObject::Create("Gun", root)->AddComponent<Recorder>("gun");
                      return root;
                  }};
    GameObject* a = Instantiate(ship);
    GameObject* b = Instantiate(ship);
    EXPECT_NE(a, b);
    // The search must succeed before the next line uses its result, so this one is an assertion.
    ASSERT_NE(a->Find("Gun"), nullptr);
    EXPECT_NE(a->Find("Gun")->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(a->GetComponentInChildren<Recorder>(), b->GetComponentInChildren<Recorder>());
}

TEST_F(EngineCore, ADormantObjectWakesAtItsFirstSwitchOnAsIfItWereMadeThen) {
    // The root's first component, a child's, then the root's second: made at once they
    // wake in that order, while a switched-off object switched on wakes the root first.
    Template ship{"Ship", [](GameObject* parent) {
                      GameObject* root = GameObject::Create("Ship", parent);
                      root->AddComponent<Recorder>("hull");
                      GameObject::Create("Gun", root)->AddComponent<Recorder>("gun");
                      root->AddComponent<Recorder>("engine");
                      return root;
                  }};
    const std::vector<std::string> made{"hull.Awake",  "hull.OnEnable",   "gun.Awake",
                                        "gun.OnEnable", "engine.Awake", "engine.OnEnable"};
    // An ordinary copy is made and destroyed to check the expected order. Only the first six
    // entries are compared, as the closing calls follow them.
    Destroy(Instantiate(ship));
    engine.Step();
    EXPECT_EQ(std::vector<std::string>(g_log.begin(), g_log.begin() + 6), made);

    g_log.clear();
    GameObject* dormant = InstantiateDormant(ship);
    ASSERT_NE(dormant, nullptr);
    EXPECT_TRUE(dormant->IsDormant());
    EXPECT_FALSE(dormant->ActiveSelf());
    // Steps pass while the object is dormant, so a component that had slipped into an update list
    // would show up here.
    engine.StepFrames(2);
    EXPECT_TRUE(g_log.empty()) << "nothing in a dormant object wakes, starts or updates";
    dormant->SetActive(true);
    EXPECT_FALSE(dormant->IsDormant());
    // The waking calls come inside SetActive and in the order of building: gun, on the child,
    // wakes between the root's two components.
    EXPECT_EQ(g_log, made);
    g_log.clear();
    engine.Step();
    // Start follows the same order. Updates come after it in the log, so only the first three
    // entries are compared.
    EXPECT_EQ(std::vector<std::string>(g_log.begin(), g_log.begin() + 3),
              (std::vector<std::string>{"hull.Start", "gun.Start", "engine.Start"}));
    // Once awake it is an object like any other: switched off and on, the root wakes first.
    g_log.clear();
    dormant->SetActive(false);
    dormant->SetActive(true);
    // The first three entries are the OnDisable calls and are skipped. The root's two components
    // now come before the child's, unlike at the first waking.
    EXPECT_EQ(std::vector<std::string>(g_log.begin() + 3, g_log.end()),
              (std::vector<std::string>{"hull.OnEnable", "engine.OnEnable", "gun.OnEnable"}));

    // A template that switches its own parts while it builds cannot be woken in order.
    Template folding{"Folding", [](GameObject* parent) {
                         GameObject* root = GameObject::Create("Folding", parent);
                         GameObject::Create("Wing", root)->SetActive(false);
                         return root;
                     }};
    // The count is taken before the attempt so that anything left over from the refused build
    // would show.
    const size_t before = engine.ObjectCount();
    EXPECT_EQ(InstantiateDormant(folding), nullptr);
    // Destruction is deferred, so the half-built tree needs this step before the count is back
    // where it was.
    engine.Step();
    EXPECT_EQ(engine.ObjectCount(), before);
}

TEST_F(EngineCore, TransformsComposeThroughParents) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c", p);
    p->transform().SetPosition({1, 2, 0});
    // A quarter turn takes the child's local (1, 0) to (0, 1). Added to the parent's (1, 2), that
    // gives (1, 3) in the world.
    p->transform().SetLocalRotation(90.f);
    c->transform().SetLocalPosition({1, 0, 0});
    Vec3 w = c->transform().Position();
    EXPECT_NEAR(w.x, 1.f, 1e-5);
    EXPECT_NEAR(w.y, 3.f, 1e-5);
    // Setting a world position has to be turned back into a local one through the parent's
    // rotation and place. Reading it again checks the way there and back.
    c->transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(c->transform().Position().x, 0.f, 1e-5);
    // The child has no rotation of its own, so its up direction is the parent's: (0, 1) turned by
    // 90 degrees is (-1, 0).
    EXPECT_NEAR(c->transform().Up().x, -1.f, 1e-5);
}

TEST_F(EngineCore, ScenesLoadOverSeveralFramesAndReplaceTheOldOnes) {
    // Each stage is built in a step of its own, so a long load is spread over several frames.
    SceneManager::Register("TestLevel", [](SceneDefinition& def) {
        def.Stage([] { GameObject::Create("one")->AddComponent<Recorder>("one"); });
        def.Stage([] { GameObject::Create("two"); });
        def.Stage([] { GameObject::Create("three"); });
    });
    Ref<GameObject> old = GameObject::Create("old");
    // The recorder makes the end of this object visible in the log, in addition to what the handle
    // says.
    old->AddComponent<Recorder>("old");
    Ref<GameObject> keeper = GameObject::Create("keeper");
    // Marks the object to survive the change of scene, which would otherwise remove it along with
    // the old one.
    SceneManager::DontDestroyOnLoad(keeper.Get());
    g_log.clear();

    auto op = SceneManager::LoadSceneAsync("TestLevel");
    std::vector<float> progress;
    while (!op->isDone) {
        engine.Step();
        progress.push_back(op->progress);
        if (!op->isDone) {
            EXPECT_FALSE(Has("one.Awake")) << "nothing wakes before the scene is active";
        }
    }
    // Three stages take three steps. The first two add 0.3 each; the last goes straight to 1,
    // since the scene becomes active in that same step.
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_NEAR(progress[0], 0.3f, 1e-6);
    EXPECT_NEAR(progress[1], 0.6f, 1e-6);
    EXPECT_EQ(progress[2], 1.f);
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "TestLevel");
    EXPECT_TRUE(Has("one.Awake"));
    // The handle reads as empty as soon as the new scene is active, while OnDestroy is only
    // certain to have run after the next step.
    EXPECT_FALSE(old);
    EXPECT_TRUE(keeper);
    engine.Step();
    EXPECT_TRUE(Has("old.OnDestroy"));
    EXPECT_TRUE(Has("one.Start"));

    // An unknown name does not throw. The operation comes back already finished, with the reason
    // in its error text, so a caller that waits for isDone does not hang.
    auto missing = SceneManager::LoadSceneAsync("Nowhere");
    EXPECT_TRUE(missing->isDone);
    EXPECT_FALSE(missing->error.empty());
}

struct Thrower : Component {
    int updates = 0;
    void Update() override {
        // Counting comes before the throw, so the count shows whether the engine calls the
        // component again after a failure.
        ++updates;
        throw std::runtime_error("boom");
    }
};

TEST_F(EngineCore, AFailingUpdateIsReportedAndTheGameGoesOn) {
    // The failing component is added first, so its exception comes before r's turn in the same
    // frame.
    auto* t = GameObject::Create("t")->AddComponent<Thrower>();
    auto* r = GameObject::Create("r")->AddComponent<Recorder>("r");
    (void)r;
    engine.StepFrames(2);
    // Two updates in two frames: a component that throws is not switched off.
    EXPECT_EQ(t->updates, 2);
    EXPECT_TRUE(Has("r.Update"));
}

}  // namespace

#include "engine/render/Camera.h"

namespace {
TEST_F(EngineCore, CameraMapsTenWorldUnitsOntoTheLogicalScreenHeight) {
    GameObject* o = GameObject::Create("Main Camera");
    // The camera stands 10 units in front of the plane z = 0, which is where the depth of 10 in
    // both conversions comes from.
    o->transform().SetPosition({0, 0, -10});
    auto* cam = o->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), cam);
    // Ten units cover 1920 pixels, so one unit is 192. The point 5 units above the centre lies at
    // 960 + 5 * 192 = 1920, the top edge.
    Vec3 top = cam->WorldToScreenPoint({0, 5, 0});
    EXPECT_FLOAT_EQ(top.x, 540.f);
    EXPECT_FLOAT_EQ(top.y, 1920.f);
    EXPECT_FLOAT_EQ(top.z, 10.f);
    // The left edge is 540 pixels from the centre, and 540 / 192 is 2.8125 units. The z passed in
    // is the distance from the camera, so 10 lands on the plane z = 0.
    Vec3 corner = cam->ScreenToWorldPoint({0, 0, 10});
    EXPECT_FLOAT_EQ(corner.x, -2.8125f);
    EXPECT_FLOAT_EQ(corner.y, -5.f);
    EXPECT_FLOAT_EQ(corner.z, 0.f);
    // The main camera must be an active one, so switching off its object leaves none.
    o->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}
}  // namespace
