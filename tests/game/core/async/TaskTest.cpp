// Asynchronous operations: completions through the main-thread queue, failures, and
// operations that can never finish.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/MainThread.h"
#include "game/core/async/Task.h"
#include "support/GameHarness.h"

namespace Korvane {
namespace {

// Counts how often the coroutine frame that holds it goes away.
struct FrameGuard {
    int* destroyed;
    ~FrameGuard() { ++*destroyed; }
};

// The guard is a local of the coroutine, so it counts a body that runs to its end as well as a
// frame destroyed while it is still suspended at the co_await. Both counters are taken by
// reference and must outlive the coroutine, which is why the tests pass fixture members.
Task<int> Doubled(Task<int> input, std::vector<std::string>& trace, int& framesGone) {
    FrameGuard guard{&framesGone};
    trace.push_back("doubling");
    const int value = co_await input;
    trace.push_back("got " + std::to_string(value));
    co_return value * 2;
}

// Nobody can await this coroutine, so a failure of its input has no caller to go to. It has a
// guard of its own, so a full chain with Doubled adds two to framesGone.
FireAndForget Consume(Task<int> input, std::vector<std::string>& trace, int& framesGone) {
    FrameGuard guard{&framesGone};
    const int value = co_await input;
    trace.push_back("consumed " + std::to_string(value));
}

// The throw is reached only when the input succeeds. A failed input is rethrown by the co_await
// and ends the coroutine there.
FireAndForget Throwing(Task<int> input) {
    co_await input;
    throw std::runtime_error("backend went away");
}

class TaskTest : public ::testing::Test {
protected:
    Testing::GameHarness game{{.loadGamePlay = false}};
    std::vector<std::string> trace;
    int framesGone = 0;
};

TEST_F(TaskTest, AnAnswerReachesTheAwaitingChainInTheNextMainThreadPhase) {
    TaskCompletionSource<int> source;
    Task<int> doubled = Doubled(source.GetTask(), trace, framesGone);
    // The task is passed as a copy and still queried below, so both handles must refer to the same
    // operation.
    Consume(doubled, trace, framesGone);
    EXPECT_EQ(trace, std::vector<std::string>{"doubling"}) << "a task runs at once up to its first wait";

    EXPECT_TRUE(source.SetResult(21));
    EXPECT_FALSE(source.SetResult(5)) << "answered once";
    EXPECT_FALSE(doubled.IsCompleted()) << "the answer waits for the main-thread queue";
    EXPECT_THROW(doubled.Result(), std::logic_error);
    // One step carries the answer through the whole chain: Doubled resumes with 21 and returns 42,
    // and Consume receives that 42 in the same phase.
    game.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"doubling", "got 21", "consumed 42"}));
    EXPECT_TRUE(doubled.IsCompleted());
    EXPECT_EQ(doubled.Result(), 42);
    EXPECT_EQ(framesGone, 2);
}

TEST_F(TaskTest, AwaitingAFinishedTaskContinuesAtOnce) {
    // No frame is stepped here: the co_await on a finished task must not go through the queue.
    // Only Consume holds a guard, hence the count of 1.
    Consume(Task<int>::FromResult(7), trace, framesGone);
    EXPECT_EQ(trace, std::vector<std::string>{"consumed 7"});
    EXPECT_EQ(framesGone, 1);
}

TEST_F(TaskTest, AFailureGoesToTheAwaiterAndAnUnawaitedOneToTheLog) {
    TaskCompletionSource<int> source;
    Task<int> doubled = Doubled(source.GetTask(), trace, framesGone);
    Throwing(doubled);
    source.SetException(std::make_exception_ptr(std::runtime_error("no network")));
    game.Step();
    EXPECT_TRUE(doubled.IsFaulted());
    EXPECT_THROW(doubled.Result(), std::runtime_error);
    // Throwing() awaited the failure, so it ended there: its own throw never ran.
    EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Error, "no network"));
    EXPECT_FALSE(game.Log().Contains(eng::LogLevel::Error, "backend went away"));

    // The opposite case: the input succeeds, so Throwing reaches its own throw, and with no
    // awaiter that exception ends in the log.
    TaskCompletionSource<int> ok;
    Throwing(ok.GetTask());
    ok.SetResult(1);
    game.Step();
    EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Error, "backend went away"));
}

TEST_F(TaskTest, AnOperationThatCanNeverFinishEndsItsWaitersUnresumed) {
    {
        // The source dies at the end of the block without an answer. That must destroy both
        // suspended frames, Doubled and Consume, without running the rest of their bodies.
        TaskCompletionSource<int> dropped;
        Consume(Doubled(dropped.GetTask(), trace, framesGone), trace, framesGone);
    }
    EXPECT_EQ(framesGone, 2);

    // This source stays in scope, so the frame can only end because the queue that held its answer
    // was cleared. The count goes from 2 to 3.
    TaskCompletionSource<int> queued;
    Consume(queued.GetTask(), trace, framesGone);
    queued.SetResult(3);
    eng::MainThread::Clear();  // the answer is thrown away with the queue
    EXPECT_EQ(framesGone, 3);
    game.StepFrames(2);
    EXPECT_EQ(trace, std::vector<std::string>{"doubling"}) << "nothing resumed";
}

}  // namespace
}  // namespace Korvane
