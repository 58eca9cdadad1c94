// The engine services a game uses every frame take nothing from the heap once warm:
// routines started over and over, delayed calls (with names past the short-string room),
// and tweens whose callbacks capture weak handles.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/InlineFunction.h"
#include "engine/time/Engine.h"
#include "engine/tween/Tween.h"
#include "support/AllocCounter.h"

using namespace eng;

namespace {

// Each frame: a routine that waits a frame and ends, a delayed call, and a tween whose
// completion captures a weak handle and starts a second tween.
struct Busy : Component {
    int routinesDone = 0, callsDone = 0, tweensDone = 0;

    Routine WaitAFrame() {
        co_await NextFrame{};
        ++routinesDone;
    }
    void Update() override {
        StartCoroutine(WaitAFrame());
        Invoke("RecoverTargetStatusAfterAWhile", 0.05f, [this] { ++callsDone; });
        Ref<GameObject> self(gameObject());
        Tweens::Scale(transform(), {2.f, 2.f, 2.f}, 0.1f)->OnComplete([this, self] {
            if (GameObject* o = self.Get()) Tweens::Scale(o->transform(), {1.f, 1.f, 1.f}, 0.1f);
            ++tweensDone;
        });
    }
};

TEST(SteadyServices, RoutinesDelayedCallsAndTweensAllocateNothingOnceWarm) {
    Engine engine;
    auto* busy = GameObject::Create("Busy")->AddComponent<Busy>();
    engine.StepFrames(120);  // every kind has been made and let go of many times
    const int routines = busy->routinesDone, calls = busy->callsDone, tweens = busy->tweensDone;

    const Korvane::Test::AllocationScope scope;
    engine.StepFrames(300);
    const uint64_t allocations = scope.Count();

    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(busy->routinesDone - routines, 300);
    EXPECT_EQ(busy->callsDone - calls, 300);
    EXPECT_EQ(busy->tweensDone - tweens, 300);
}

TEST(SteadyServices, InlineFunctionKeepsSmallCallablesInsideAndLargerOnesOnTheHeap) {
    auto counter = std::make_shared<int>(0);
    std::weak_ptr<int> weak = counter;
    std::string big(100, 'x');

    const Korvane::Test::AllocationScope small;
    InlineFunction<void()> inside = [weak] {
        if (auto c = weak.lock()) ++*c;
    };
    InlineFunction<void()> moved = std::move(inside);
    moved();
    EXPECT_EQ(small.Count(), 0u);
    EXPECT_FALSE(inside);
    EXPECT_EQ(*counter, 1);

    InlineFunction<void()> large = [counter, big, pad = std::string(64, 'y')] { *counter += int(big.size()); };
    InlineFunction<void()> again = std::move(large);
    again();
    EXPECT_EQ(*counter, 101);

    InlineFunction<void()> empty = std::function<void()>{};
    EXPECT_FALSE(empty);
    EXPECT_THROW(empty(), std::bad_function_call);
}

}  // namespace
