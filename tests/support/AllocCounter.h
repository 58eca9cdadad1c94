#pragma once
// Counts heap allocations made through operator new, per thread. The test binary replaces
// the global operator new and delete (AllocCounter.cpp) so that any test can prove that a
// piece of code allocates nothing:
//
//   Korvane::Test::AllocationScope scope;  // spelled out: in a TEST body, Test is gtest's
//   EventManager::OnGoldValueChangedEvent(5);
//   EXPECT_EQ(scope.Count(), 0u);
//
// Only the calling thread's allocations count, so other threads and the test framework's
// own bookkeeping outside the scope do not disturb the figure. Assert after the scope's
// work is done: a failing assertion allocates.
#include <cstdint>

namespace Korvane::Test {

// Allocations made by operator new (every form) on this thread so far.
std::uint64_t AllocationCount();

// Called on this thread with the size of each allocation while set (to find the callers of
// stray allocations, e.g. with a backtrace); its own allocations are neither counted nor
// hooked. Returns the hook set before.
using AllocationHook = void (*)(std::size_t size);
AllocationHook SetAllocationHook(AllocationHook hook);

class AllocationScope {
public:
    AllocationScope() : _start(AllocationCount()) {}
    std::uint64_t Count() const { return AllocationCount() - _start; }

private:
    std::uint64_t _start;
};

}  // namespace Korvane::Test
