#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

namespace calc::fast {

// Lets threads that hand blocks to each other wait for "something changed". A wait spins a
// little first, since the next block is usually microseconds away, then sleeps; a change wakes
// sleepers only when there are any, so the common case costs no system call.
class WaitSignal {
public:
    void changed() noexcept
    {
        word_.fetch_add(1);
        if (sleepers_.load() > 0)
            word_.notify_all();
    }

    template <typename Ready>
    void waitUntil(Ready ready, std::chrono::microseconds spin = std::chrono::microseconds(50))
    {
        const auto spinUntil = std::chrono::steady_clock::now() + spin;
        for (unsigned round = 1;; ++round) {
            if (ready())
                return;
            relax();
            if (round % 64 == 0 && std::chrono::steady_clock::now() > spinUntil)
                break;
        }
        for (;;) {
            const std::uint32_t seen = word_.load();
            if (ready())
                return;
            sleepers_.fetch_add(1);
            if (!ready())
                word_.wait(seen);
            sleepers_.fetch_sub(1);
        }
    }

private:
    static void relax() noexcept
    {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#else
        std::this_thread::yield();
#endif
    }

    std::atomic<std::uint32_t> word_{0};
    std::atomic<int> sleepers_{0};
};

} // namespace calc::fast
