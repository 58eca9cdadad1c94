// Replacement global operator new and delete that count allocations per thread. Every
// form is replaced, so that none falls through to another allocator's version (the
// sanitizers bring their own) and is then freed here.
#include "AllocCounter.h"

#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

namespace {

// Both variables belong to the calling thread and start from constants, so operator new can use
// them without a lock and without allocating.
thread_local std::uint64_t t_allocations = 0;
thread_local Korvane::Test::AllocationHook t_hook = nullptr;

// Every form of operator new ends here. A request adds one to the count however often the loop
// below retries it, even if it fails in the end. The result is never null: failure leaves as an
// exception, which the nothrow forms turn into null.
void* Allocate(std::size_t size, std::size_t alignment) {
    ++t_allocations;
    if (Korvane::Test::AllocationHook hook = t_hook) {
        // The count is saved with this allocation already in it. If it stood at 7, it is now 8; a
        // hook that allocates three times moves it to 11, and the restore below brings it back to
        // 8.
        const std::uint64_t counted = t_allocations;
        t_hook = nullptr;  // the hook may allocate: neither counted nor hooked
        hook(size);
        // Puts back the hook that was just called, so a SetAllocationHook call made from inside
        // the hook does not last.
        t_hook = hook;
        t_allocations = counted;
    }
    // malloc(0) may return null, which the loop would take for a lack of memory. The hook has
    // already seen the size as asked for, 0.
    if (size == 0) size = 1;
    for (;;) {
        void* memory = nullptr;
        // malloc already aligns for max_align_t. Only stricter alignments go to posix_memalign,
        // which reports failure by its return value; memory from either is released with free, so
        // all the deletes below can be alike.
        if (alignment <= alignof(std::max_align_t)) {
            memory = std::malloc(size);
        } else if (posix_memalign(&memory, alignment, size) != 0) {
            memory = nullptr;
        }
        if (memory) return memory;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        // A handler that returns is expected to have made memory available, so the loop tries
        // again. One that can't help has to throw, end the program or change the installed
        // handler, or the loop does not end.
        handler();
    }
}

}  // namespace

namespace Korvane::Test {

std::uint64_t AllocationCount() { return t_allocations; }

AllocationHook SetAllocationHook(AllocationHook hook) { return std::exchange(t_hook, hook); }

}  // namespace Korvane::Test

void* operator new(std::size_t size) { return Allocate(size, alignof(std::max_align_t)); }
void* operator new[](std::size_t size) { return Allocate(size, alignof(std::max_align_t)); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}

// The catch-all keeps this noexcept function from terminating the program: bad_alloc and whatever
// a new handler throws both become null.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size, alignof(std::max_align_t));
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size, alignof(std::max_align_t));
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size, static_cast<std::size_t>(alignment));
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size, static_cast<std::size_t>(alignment));
    } catch (...) {
        return nullptr;
    }
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
