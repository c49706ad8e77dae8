// Memory that runs out while the walk's helper threads start: the pool keeps those it got, or
// gives up with none left running, never an abort. Its own binary, since its operator new stands
// in front of everyone's.
#include "calc/fast/workerpool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <optional>
#include <thread>

namespace {

// Armed on the constructing thread only, so that the pool's own threads and the test framework
// allocate as they please. -1 is disarmed; otherwise the number of allocations left to succeed.
thread_local int allocationsBeforeFailure = -1;
thread_local bool failureInjected = false;

void* allocate(std::size_t size, std::size_t alignment)
{
    if (allocationsBeforeFailure >= 0 && allocationsBeforeFailure-- == 0) {
        failureInjected = true;
        throw std::bad_alloc();
    }
    if (size == 0)
        size = 1;
    void* p = nullptr;
    if (alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__)
        p = std::malloc(size);
    else if (posix_memalign(&p, alignment, size) != 0)
        p = nullptr;
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

void* allocateOrNull(std::size_t size, std::size_t alignment) noexcept
{
    try {
        return allocate(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void armFailure(int allocationsBefore)
{
    failureInjected = false;
    allocationsBeforeFailure = allocationsBefore;
}

// Returns whether the armed allocation was reached and failed.
bool disarmFailure()
{
    allocationsBeforeFailure = -1;
    return failureInjected;
}

} // namespace

// Every form, so that whatever new handed out, the matching delete takes back.
void* operator new(std::size_t size) { return allocate(size, 0); }
void* operator new[](std::size_t size) { return allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t a)
{
    return allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a)
{
    return allocate(size, static_cast<std::size_t>(a));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return allocateOrNull(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return allocateOrNull(size, 0);
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return allocateOrNull(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return allocateOrNull(size, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

std::size_t runningThreads()
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

// A joined thread may still be listed for a moment after the join returns.
bool threadsBackTo(std::size_t count)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (runningThreads() != count) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Fails each allocation of the pool's construction in turn, until one completes untouched.
TEST(MemoryShortage, PoolKeepsTheThreadsItStartedOrLeavesNoneRunning)
{
    constexpr unsigned asked = 4;
    const std::size_t before = runningThreads();
    int failuresHit = 0;
    bool completedUntouched = false;
    unsigned lastSize = 0;
    for (int k = 0; k < 1000 && !completedUntouched; ++k) {
        SCOPED_TRACE(testing::Message() << "failing allocation " << k);
        std::optional<calc::fast::WorkerPool> pool;
        bool threw = false;
        armFailure(k);
        try {
            pool.emplace(asked);
        } catch (const std::bad_alloc&) {
            threw = true;
        }
        const bool hit = disarmFailure();
        if (hit)
            ++failuresHit;
        else
            completedUntouched = true;

        if (threw) {
            EXPECT_TRUE(hit);
            EXPECT_TRUE(threadsBackTo(before)) << "threads left running by a pool that threw";
            continue;
        }
        const unsigned size = pool->size();
        ASSERT_LE(size, asked);
        std::atomic<unsigned> ran{0};
        pool->start(size, [&ran](unsigned) { ran.fetch_add(1); });
        pool->finish();
        EXPECT_EQ(ran.load(), size);
        pool.reset();
        EXPECT_TRUE(threadsBackTo(before)) << "threads left running by a destroyed pool";
        lastSize = size;
    }
    EXPECT_TRUE(completedUntouched);
    // Each thread's start allocates its state at least: fewer means the failures never landed.
    EXPECT_GE(failuresHit, static_cast<int>(asked));
    EXPECT_EQ(lastSize, asked);
}

} // namespace
