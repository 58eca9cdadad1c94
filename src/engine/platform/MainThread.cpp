/*
 * Holds callbacks in one process-wide queue behind a mutex and runs them in batches with the mutex
 * released, so a running action may post, count or clear without deadlocking.
 */
#include "engine/platform/MainThread.h"

#include <deque>
#include <mutex>
#include <utility>

namespace eng {
namespace {

struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> actions;
};

Queue& State() {
    // Built on the first call, so posting works even from another file's static initializer.
    static Queue queue;
    return queue;
}

}  // namespace

void MainThread::Post(std::function<void()> action) {
    if (!action) return;
    Queue& q = State();
    std::lock_guard lock(q.mutex);
    q.actions.push_back(std::move(action));
}

size_t MainThread::Drain() {
    Queue& q = State();
    std::unique_lock lock(q.mutex);
    if (q.actions.empty()) return 0;  // the usual frame: nothing posted, and no batch made
    std::deque<std::function<void()>> batch;
    batch.swap(q.actions);
    lock.unlock();
    size_t ran = 0;
    while (!batch.empty()) {
        std::function<void()> action = std::move(batch.front());
        batch.pop_front();
        try {
            action();
        } catch (...) {
            std::lock_guard relock(q.mutex);
            // Back of the batch to front of the queue keeps the order: with B and C not yet run
            // and D just posted, C goes in, then B, giving B, C, D. The action that threw is gone.
            while (!batch.empty()) {
                q.actions.push_front(std::move(batch.back()));
                batch.pop_back();
            }
            throw;
        }
        ++ran;
    }
    return ran;
}

size_t MainThread::PendingCount() {
    Queue& q = State();
    std::lock_guard lock(q.mutex);
    return q.actions.size();
}

void MainThread::Clear() {
    Queue& q = State();
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(q.mutex);
        dropped.swap(q.actions);
    }
    // Destroyed outside the lock: captured state may post from its destructor.
}

}  // namespace eng
