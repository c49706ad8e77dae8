#pragma once

#include "calc/fast/waitsignal.h"

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace calc::fast {

// A few threads kept for the life of the program, so that a walk of a fraction of a millisecond
// does not pay for starting them. One task at a time: start() hands it out, finish() waits.
// It holds as many threads as the system would start, up to the number asked for.
class WorkerPool {
public:
    explicit WorkerPool(unsigned threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    unsigned size() const noexcept { return static_cast<unsigned>(threads_.size()); }

    // Runs task(i) on threads i = 0 .. count - 1; the others sit this one out.
    void start(unsigned count, std::function<void(unsigned)> task);
    // Returns once every thread is done with the task that start() handed out.
    void finish();

private:
    void loop(unsigned index);

    std::vector<std::thread> threads_;
    std::function<void(unsigned)> task_;
    unsigned count_ = 0;
    bool quit_ = false;
    std::atomic<std::uint32_t> generation_{0};
    std::atomic<unsigned> pending_{0};
    WaitSignal signal_;
};

} // namespace calc::fast
