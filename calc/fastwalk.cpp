#include "calc/fastwalk.h"

#include "calc/blockkernel.h"
#include "calc/checkpoint.h"
#include "calc/fpflags.h"
#include "calc/integrand.h"
#include "calc/workerpool.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <vector>

namespace calc::fast {
namespace {

// Steps per block: the unit handed between threads, and the stretch over which the exception
// flags are read once. It divides checkInterval, so stops and progress reports fall between
// blocks, at the very steps where the reference makes them.
constexpr std::size_t blockSteps = 4096;
static_assert(checkInterval % blockSteps == 0);
// Blocks in flight at once between the thread that lays out z and the caller that adds up.
constexpr std::size_t ringBlocks = 32;
// Below about this many steps, waking the helpers costs more than they save.
constexpr double parallelFromSteps = 65536.0;

struct Block {
    double* z = nullptr;
    double* termine = nullptr;
    std::size_t count = 0;
    bool last = false;   // the walk ends with this block
    bool stuck = false;  // ... because its last z plus the step gave that z back
    double next = 0.0;   // the z after the block, when it is not the last
    bool clean = false;  // termine holds every term, and no step of the block faults
    double valore = 0.0; // the integrand at the block's last z, when clean
};

// Lays the next z of the walk into b: successive additions, ending where the reference ends.
void layOut(Block& b, double& z, double end) noexcept
{
    const double step = stepSize;
    b.last = false;
    b.stuck = false;
    for (std::size_t i = 0; i < blockSteps; ++i) {
        b.z[i] = z;
        const double next = z + step;
        if (!(next <= end)) {
            b.count = i + 1;
            b.last = true;
            return;
        }
        if (next == z) {
            b.count = i + 1;
            b.last = b.stuck = true;
            return;
        }
        z = next;
    }
    b.count = blockSteps;
    b.next = z;
}

struct Terms {
    detail::TermsKernel kernel;
    detail::TermsSetup setup;

    // The flags are the computing thread's own: cleared before the block, read once after it.
    void compute(Block& b) const noexcept
    {
        detail::clearFaultFlags();
        b.clean = kernel(setup, b.z, b.count, b.termine, b.valore);
        if (detail::flagFault() != FaultKind::None)
            b.clean = false;
    }
};

// The caller's side of a walk: adds the blocks up in the order of the walk, walks a block again
// step by step where it must, and looks outward between blocks where the reference does.
class Summer {
public:
    Summer(Registers& r, int row, double n, const WalkControl& control, double start, double end)
        : r_(r), row_(row), n_(n), checkpoint_(control, start, end)
    {
    }

    // True when the walk is over; result() then tells how.
    bool take(const Block& b)
    {
        if (!(b.clean && addUp(b)) && stepByStep(b))
            return true;
        if (b.stuck) {
            result_.outcome = Outcome::Faulted;
            result_.fault = {FaultKind::StuckWalk, b.z[b.count - 1]};
            return true;
        }
        if (b.last)
            return true;
        if (result_.steps % checkInterval == 0 && checkpoint_.stopRequested(b.next)) {
            result_.outcome = Outcome::Stopped;
            return true;
        }
        return false;
    }

    const WalkResult& result() const noexcept { return result_; }

private:
    // The chain of dependent additions that nothing can shorten. False when the sum overflowed:
    // nothing is kept, and the block is walked again to find the step.
    bool addUp(const Block& b) noexcept
    {
        double somma = r_.somma;
        for (std::size_t i = 0; i < b.count; ++i)
            somma = b.termine[i] + somma;
        if (!(std::fabs(somma) <= DBL_MAX))
            return false;
        r_.somma = somma;
        r_.termine = b.termine[b.count - 1];
        r_.valore = b.valore;
        result_.steps += b.count;
        return true;
    }

    // The reference's step, flags read after every multiply and add. No fault flag is ever left
    // raised between steps, so clearing them first starts from the reference's state. True on
    // a fault.
    bool stepByStep(const Block& b) noexcept
    {
        detail::clearFaultFlags();
        for (std::size_t i = 0; i < b.count; ++i) {
            const double z = b.z[i];
            const Evaluation e = integranda(row_, z, n_);
            if (e.fault != FaultKind::None)
                return fault(e.fault, z);
            r_.valore = e.value;
            r_.termine = r_.valore * r_.passo;
            if (const FaultKind f = detail::flagFault(); f != FaultKind::None)
                return fault(f, z);
            r_.somma = r_.termine + r_.somma;
            if (const FaultKind f = detail::flagFault(); f != FaultKind::None)
                return fault(f, z);
            ++result_.steps;
        }
        return false;
    }

    bool fault(FaultKind kind, double z) noexcept
    {
        result_.outcome = Outcome::Faulted;
        result_.fault = {kind, z};
        return true;
    }

    Registers& r_;
    int row_;
    double n_;
    detail::Checkpoint checkpoint_;
    WalkResult result_;
};

WalkResult sequential(Summer& summer, const Terms& terms, double start, double end)
{
    std::vector<double> z(blockSteps);
    std::vector<double> termine(blockSteps);
    Block b;
    b.z = z.data();
    b.termine = termine.data();
    double at = start;
    do {
        layOut(b, at, end);
        terms.compute(b);
    } while (!summer.take(b));
    return summer.result();
}

// The helper threads and the blocks' memory, made once and kept: a walk that allocated and
// first touched megabytes would pay for it on every call.
struct Machinery {
    explicit Machinery(unsigned threads)
        : z(ringBlocks * blockSteps), termine(ringBlocks * blockSteps), pool(threads)
    {
    }

    std::mutex busy; // one parallel walk at a time; another walks on its own thread
    std::vector<double> z;
    std::vector<double> termine;
    detail::WorkerPool pool;
};

unsigned coresBeyondCaller() noexcept
{
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 1 ? cores - 1 : 0;
}

Machinery& machinery()
{
    static Machinery m(coresBeyondCaller());
    return m;
}

// Block k of the walk lives in slot k % ringBlocks. Helper 0 lays out z ahead of the caller,
// helpers 1 and up claim blocks in order and compute their terms, and the caller adds them up,
// computing a block itself when no helper has claimed it yet.
struct Relay {
    Relay(Machinery& m)
    {
        for (std::size_t k = 0; k < ringBlocks; ++k) {
            blocks[k].z = m.z.data() + k * blockSteps;
            blocks[k].termine = m.termine.data() + k * blockSteps;
        }
    }

    bool abandoned() const noexcept { return abandon.load(std::memory_order_acquire); }

    void layOutAll(double start, double end)
    {
        double z = start;
        for (std::uint64_t k = 0;; ++k) {
            signal.waitUntil([&] {
                return abandoned() || k < consumed.load(std::memory_order_acquire) + ringBlocks;
            });
            if (abandoned())
                return;
            Block& b = blocks[k % ringBlocks];
            layOut(b, z, end);
            if (b.last)
                total.store(k + 1, std::memory_order_release);
            laidOut.store(k + 1, std::memory_order_release);
            signal.changed();
            if (b.last)
                return;
        }
    }

    void computeAll(const Terms& terms)
    {
        for (;;) {
            const std::uint64_t k = claimed.fetch_add(1);
            signal.waitUntil([&] {
                return abandoned() || laidOut.load(std::memory_order_acquire) > k
                    || total.load(std::memory_order_acquire) <= k;
            });
            if (abandoned() || laidOut.load(std::memory_order_acquire) <= k)
                return;
            terms.compute(blocks[k % ringBlocks]);
            computed[k % ringBlocks].store(k + 1, std::memory_order_release);
            signal.changed();
        }
    }

    // The caller's turn at block k: returns once its terms are there.
    Block& await(std::uint64_t k, const Terms& terms)
    {
        Block& b = blocks[k % ringBlocks];
        std::atomic<std::uint64_t>& done = computed[k % ringBlocks];
        if (done.load(std::memory_order_acquire) == k + 1)
            return b;
        std::uint64_t unclaimed = k;
        if (claimed.compare_exchange_strong(unclaimed, k + 1)) {
            signal.waitUntil([&] { return laidOut.load(std::memory_order_acquire) > k; });
            terms.compute(b);
        } else {
            signal.waitUntil([&] { return done.load(std::memory_order_acquire) == k + 1; });
        }
        return b;
    }

    void release(std::uint64_t k)
    {
        consumed.store(k + 1, std::memory_order_release);
        signal.changed();
    }

    void abandonWalk()
    {
        abandon.store(true, std::memory_order_release);
        signal.changed();
    }

    std::array<Block, ringBlocks> blocks;
    std::array<std::atomic<std::uint64_t>, ringBlocks> computed{}; // block number + 1
    std::atomic<std::uint64_t> laidOut{0};
    std::atomic<std::uint64_t> claimed{0};
    std::atomic<std::uint64_t> consumed{0};
    std::atomic<std::uint64_t> total{std::numeric_limits<std::uint64_t>::max()};
    std::atomic<bool> abandon{false};
    detail::WaitSignal signal;
};

WalkResult parallel(Machinery& m, unsigned helpers, Summer& summer, const Terms& terms,
                    double start, double end)
{
    Relay relay(m);
    m.pool.start(helpers, [&](unsigned index) {
        if (index == 0)
            relay.layOutAll(start, end);
        else
            relay.computeAll(terms);
    });
    // However the walk ends (a fault, a stop, a progress callback that throws), the helpers are
    // called off and waited for before the relay goes away.
    struct CallOff {
        Relay& relay;
        Machinery& m;
        ~CallOff()
        {
            relay.abandonWalk();
            m.pool.finish();
        }
    } callOff{relay, m};
    for (std::uint64_t k = 0; !summer.take(relay.await(k, terms)); ++k)
        relay.release(k);
    return summer.result();
}

detail::TermsKernel kernelFor(Kernel kernel) noexcept
{
#if defined(QV_HAVE_VECTOR_KERNELS)
    if (kernel == Kernel::Avx512 && available(Kernel::Avx512))
        return detail::avx512Terms;
    if (kernel == Kernel::Avx2 && available(Kernel::Avx2))
        return detail::avx2Terms;
#else
    (void)kernel;
#endif
    return detail::portableTerms;
}

} // namespace

bool available(Kernel kernel) noexcept
{
    switch (kernel) {
    case Kernel::Portable: return true;
#if defined(QV_HAVE_VECTOR_KERNELS)
    case Kernel::Avx2: return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    case Kernel::Avx512: return __builtin_cpu_supports("avx512f");
#endif
    default: return false;
    }
}

Options fastestOptions() noexcept
{
    Kernel kernel = Kernel::Portable;
    for (const Kernel k : {Kernel::Avx2, Kernel::Avx512})
        if (available(k))
            kernel = k;
    return {kernel, coresBeyondCaller()};
}

WalkResult sommatoria(Registers& r, int row, double z1, double z2, double n,
                      const WalkControl& control, const Options& options)
{
    r.passo = stepSize;
    r.somma = 0.0;
    const double start = z1 + startOffset;
    const double end = z2;
    detail::clearFaultFlags();
    if (!(start <= end))
        return {};

    const double a = std::atan(1.0);
    const Terms terms{kernelFor(options.kernel), {row, n, a + a, r.passo}};
    Summer summer(r, row, n, control, start, end);
    if (options.helpers > 0 && (end - start) / stepSize >= parallelFromSteps) {
        Machinery& m = machinery();
        const unsigned helpers = std::min(options.helpers, m.pool.size());
        std::unique_lock lock(m.busy, std::try_to_lock);
        if (helpers > 0 && lock.owns_lock())
            return parallel(m, helpers, summer, terms, start, end);
    }
    return sequential(summer, terms, start, end);
}

} // namespace calc::fast
