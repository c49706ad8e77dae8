#include "calc/fast/workerpool.h"

namespace calc::fast {

WorkerPool::WorkerPool(unsigned threads)
{
    threads_.reserve(threads);
    for (unsigned i = 0; i < threads; ++i)
        threads_.emplace_back([this, i] { loop(i); });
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
