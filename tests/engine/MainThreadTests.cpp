/*
 * Checks the process-wide queue that lets threads hand actions to whoever calls Drain. Tests post
 * lambdas, drain, then compare the returned count and the recorded order. The queue is static and
 * outlives a test, so the fixture clears it before and after each one.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/platform/MainThread.h"

using eng::MainThread;

namespace {

class MainThreadTest : public ::testing::Test {
protected:
    void SetUp() override { MainThread::Clear(); }
    void TearDown() override { MainThread::Clear(); }
};

TEST_F(MainThreadTest, DrainRunsWhatWasPostedBeforeItInOrder) {
    std::vector<std::string> ran;
    MainThread::Post([&] {
        ran.push_back("a");
        MainThread::Post([&] { ran.push_back("posted while draining"); });
    });
    MainThread::Post([&] { ran.push_back("b"); });
    MainThread::Post({});  // ignored

    // Drain runs only what was queued when it began. The empty action is never queued, and the
    // nested one waits, so the count is 2 with 1 left.
    EXPECT_EQ(MainThread::Drain(), 2u);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(MainThread::PendingCount(), 1u);

    EXPECT_EQ(MainThread::Drain(), 1u);
    EXPECT_EQ(ran.back(), "posted while draining");
    EXPECT_EQ(MainThread::Drain(), 0u);
}

TEST_F(MainThreadTest, PostsFromManyThreadsAllArriveInEachThreadsOrder) {
    constexpr int kThreads = 4;
    constexpr int kEach = 2000;
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &seen] {
            for (int i = 0; i < kEach; ++i) MainThread::Post([t, i, &seen] { seen[size_t(t)].push_back(i); });
        });
    for (std::thread& thread : threads) thread.join();

    // The actions run here, after the joins, so seen needs no lock. Order between threads is left
    // open.
    EXPECT_EQ(MainThread::Drain(), size_t(kThreads * kEach));
    for (const std::vector<int>& list : seen) {
        ASSERT_EQ(list.size(), size_t(kEach));
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(list[size_t(i)], i);
    }
}

TEST_F(MainThreadTest, AThrowingActionLosesNothingThatWasQueued) {
    std::vector<int> ran;
    MainThread::Post([&] { ran.push_back(1); });
    MainThread::Post([] { throw std::runtime_error("boom"); });
    MainThread::Post([&] { ran.push_back(3); });
    MainThread::Post([&] { ran.push_back(4); });

    // The throw comes second, after 1 has run. Actions 3 and 4 stay queued ahead of 5, so the next
    // Drain counts 3.
    EXPECT_THROW(MainThread::Drain(), std::runtime_error);
    MainThread::Post([&] { ran.push_back(5); });
    EXPECT_EQ(MainThread::Drain(), 3u);
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4, 5}));
}

TEST_F(MainThreadTest, ClearDropsEverything) {
    bool ran = false;
    MainThread::Post([&] { ran = true; });
    MainThread::Clear();
    EXPECT_EQ(MainThread::Drain(), 0u);
    EXPECT_FALSE(ran);
}

}  // namespace
