#include "calc/fast/workerpool.h"

namespace calc::fast {

// A system short of threads, or of memory for a thread's start, gives the pool fewer, or none:
// the walk only runs slower with them. Giving up on the ones already started instead would leave
// them running past the pool. A failing reserve throws before any thread exists.
WorkerPool::WorkerPool(unsigned threads)
{
    threads_.reserve(threads);
    try {
        for (unsigned i = 0; i < threads; ++i)
            threads_.emplace_back([this, i] { loop(i); });
    } catch (...) {
    }
}

WorkerPool::~WorkerPool()
{
    quit_ = true;
    generation_.fetch_add(1);
    signal_.changed();
    for (std::thread& t : threads_)
        t.join();
}

void WorkerPool::start(unsigned count, std::function<void(unsigned)> task)
{
    task_ = std::move(task);
    count_ = count;
    pending_.store(size());
    generation_.fetch_add(1);
    signal_.changed();
}

void WorkerPool::finish()
{
    signal_.waitUntil([this] { return pending_.load() == 0; });
    task_ = nullptr;
}

void WorkerPool::loop(unsigned index)
{
    std::uint32_t seen = 0;
    for (;;) {
        // A walk often follows another at once (a benchmark, a user clicking again): spin a
        // while before sleeping.
        signal_.waitUntil([&] { return generation_.load() != seen; },
                          std::chrono::microseconds(200));
        seen = generation_.load();
        if (quit_)
            return;
        if (index < count_)
            task_(index);
        pending_.fetch_sub(1);
        signal_.changed();
    }
}

} // namespace calc::fast
