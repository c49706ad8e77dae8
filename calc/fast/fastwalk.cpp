#include "calc/fast/fastwalk.h"

#include "calc/fast/blockkernel.h"
#include "calc/fast/workerpool.h"

#include "calc/checkpoint.h"
#include "calc/fpflags.h"
#include "calc/rows.h"
#include "calc/step.h"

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
// Blocks in flight at once: how far the chain of z may run ahead of the sum.
constexpr std::size_t ringBlocks = 32;
// Below about this many steps, waking the helpers costs more than they save.
constexpr double parallelFromSteps = 65536.0;

struct Block {
    double first = 0.0;  // the block's first z
    double step = 0.0;   // the walk's own step, from its start
    std::size_t count = 0;
    double lastZ = 0.0;  // the block's last z
    bool last = false;   // the walk ends with this block
    bool stuck = false;  // ... because lastZ plus the step gave lastZ back
    double next = 0.0;   // the z after the block, when it is not the last
    double* termine = nullptr;
    bool clean = false;  // termine holds every term, and no step of the block faults
    double valore = 0.0; // the integrand at lastZ, when clean
};

// Runs the walk's chain of additions over the next block, ending where the reference ends. It
// stores no z: the thread that needs them makes them again from the block's first z, which
// keeps this chain free of memory traffic.
void layOut(Block& b, double& z, const detail::WalkStart& w) noexcept
{
    const double step = w.step;
    b.first = z;
    b.step = step;
    b.last = false;
    b.stuck = false;
    // Nearly always the walk neither ends nor stalls inside a block, so first the bare chain up
    // to the block's last z, and the walk's rule once from there: z never decreases, and once
    // z + step gives z back it stays, so if the walk goes on after the block's last step it went
    // on after every step before.
    double lastZ = z;
    for (std::size_t i = 1; i < blockSteps; ++i)
        lastZ = lastZ + step;
    double next = lastZ;
    if (detail::advance(next, w.end, step) == detail::Advance::Next) {
        b.count = blockSteps;
        b.lastZ = lastZ;
        b.next = z = next;
        return;
    }
    // The walk ends inside this block, so the same rule, step by step, stops within blockSteps.
    for (std::size_t count = 1;; ++count) {
        const detail::Advance a = detail::advance(z, w.end, step);
        if (a != detail::Advance::Next) {
            b.count = count;
            b.lastZ = z;
            b.last = true;
            b.stuck = a == detail::Advance::Stalled;
            return;
        }
    }
}

// The same successive additions from the same first z give the same z, on any thread.
void makeZ(const Block& b, double* z) noexcept
{
    const double step = b.step;
    double at = b.first;
    for (std::size_t i = 0; i < b.count; ++i) {
        z[i] = at;
        at = at + step;
    }
}

// A thread's own z for the block it works on, hot in its cache.
thread_local std::array<double, blockSteps> scratchZ;

struct Terms {
    TermsKernel kernel;
    TermsSetup setup;

    // The flags are the computing thread's own: cleared before the block, read once after it.
    void compute(Block& b) const noexcept
    {
        makeZ(b, scratchZ.data());
        detail::clearFaultFlags();
        b.clean = kernel(setup, scratchZ.data(), b.count, b.termine, b.valore);
        if (detail::flagFault() != FaultKind::None)
            b.clean = false;
    }
};

// The caller's side of a walk: adds the blocks up in the order of the walk, walks a block again
// step by step where it must, and looks outward between blocks where the reference does.
class Summer {
public:
    Summer(Registers& r, int row, double n, const WalkControl& control,
           const detail::WalkStart& w)
        : r_(r), row_(row), n_(n), checkpoint_(control, w.start, w.end)
    {
    }

    // True when the walk is over; result() then tells how.
    bool take(const Block& b)
    {
        if (!(b.clean && addUp(b)) && stepByStep(b))
            return true;
        if (b.stuck) {
            result_.outcome = Outcome::Faulted;
            result_.fault = {FaultKind::StuckWalk, b.lastZ};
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
        makeZ(b, scratchZ.data());
        detail::clearFaultFlags();
        for (std::size_t i = 0; i < b.count; ++i) {
            const double z = scratchZ[i];
            if (const FaultKind f = detail::step(r_, row_, z, n_); f != FaultKind::None)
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

WalkResult sequential(Summer& summer, const Terms& terms, const detail::WalkStart& w)
{
    std::vector<double> termine(blockSteps);
    Block b;
    b.termine = termine.data();
    double at = w.start;
    do {
        layOut(b, at, w);
        terms.compute(b);
    } while (!summer.take(b));
    return summer.result();
}

// The helper threads and the blocks' memory, made once and kept: a walk that allocated and
// first touched megabytes would pay for it on every call.
struct Machinery {
    explicit Machinery(unsigned threads)
        : termine(ringBlocks * blockSteps), pool(threads)
    {
    }

    std::mutex busy; // one parallel walk at a time; another walks on its own thread
    std::vector<double> termine;
    WorkerPool pool;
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

// Block k of the walk lives in slot k % ringBlocks. Helper 0 runs the chain of z ahead of the
// caller, the other helpers compute the terms of laid-out blocks in order, and the caller adds
// the blocks up in order. Whoever would otherwise wait (helper 0 with the ring full, the caller
// with its next block not ready) computes the oldest unclaimed block meanwhile.
struct Relay {
    explicit Relay(Machinery& m)
    {
        for (std::size_t k = 0; k < ringBlocks; ++k)
            blocks[k].termine = m.termine.data() + k * blockSteps;
    }

    bool abandoned() const noexcept { return abandon.load(std::memory_order_acquire); }

    std::uint64_t load(const std::atomic<std::uint64_t>& a) const noexcept
    {
        return a.load(std::memory_order_acquire);
    }

    bool claimable() const noexcept { return load(claimed) < load(laidOut); }

    // Takes the oldest laid-out block nobody has taken and computes its terms. False when there
    // is none.
    bool computeOne(const Terms& terms)
    {
        std::uint64_t k = claimed.load();
        do {
            if (k >= load(laidOut))
                return false;
        } while (!claimed.compare_exchange_weak(k, k + 1));
        terms.compute(blocks[k % ringBlocks]);
        computed[k % ringBlocks].store(k + 1, std::memory_order_release);
        signal.changed();
        return true;
    }

    void layOutAll(const detail::WalkStart& w, const Terms& terms)
    {
        double z = w.start;
        for (std::uint64_t k = 0;; ++k) {
            while (!abandoned() && k >= load(consumed) + ringBlocks) {
                if (!computeOne(terms))
                    signal.waitUntil([&] {
                        return abandoned() || k < load(consumed) + ringBlocks || claimable();
                    });
            }
            if (abandoned())
                return;
            Block& b = blocks[k % ringBlocks];
            layOut(b, z, w);
            if (b.last)
                total.store(k + 1, std::memory_order_release);
            laidOut.store(k + 1, std::memory_order_release);
            signal.changed();
            if (b.last)
                return computeAll(terms);
        }
    }

    void computeAll(const Terms& terms)
    {
        while (!abandoned() && load(claimed) < load(total)) {
            if (!computeOne(terms))
                signal.waitUntil([&] {
                    return abandoned() || claimable() || load(claimed) >= load(total);
                });
        }
    }

    // The caller's turn at block k: returns once its terms are there.
    Block& await(std::uint64_t k, const Terms& terms)
    {
        std::atomic<std::uint64_t>& done = computed[k % ringBlocks];
        while (load(done) != k + 1) {
            if (!computeOne(terms))
                signal.waitUntil([&] { return load(done) == k + 1 || claimable(); });
        }
        return blocks[k % ringBlocks];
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
    WaitSignal signal;
};

WalkResult parallel(Machinery& m, unsigned helpers, Summer& summer, const Terms& terms,
                    const detail::WalkStart& w)
{
    Relay relay(m);
    m.pool.start(helpers, [&](unsigned index) {
        if (index == 0)
            relay.layOutAll(w, terms);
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

TermsKernel kernelFor(Kernel kernel) noexcept
{
#if defined(QV_HAVE_VECTOR_KERNELS)
    if (kernel == Kernel::Avx512 && available(Kernel::Avx512))
        return avx512Terms;
    if (kernel == Kernel::Avx2 && available(Kernel::Avx2))
        return avx2Terms;
#else
    (void)kernel;
#endif
    return portableTerms;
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
    const detail::WalkStart w = detail::beginWalk(r, z1, z2);
    if (w.empty())
        return {};

    const Terms terms{kernelFor(options.kernel), {row, n, rows::twoArctanOne(), r.passo}};
    Summer summer(r, row, n, control, w);
    if (options.helpers > 0 && (w.end - w.start) / w.step >= parallelFromSteps) {
        Machinery& m = machinery();
        const unsigned helpers = std::min(options.helpers, m.pool.size());
        std::unique_lock lock(m.busy, std::try_to_lock);
        if (helpers > 0 && lock.owns_lock())
            return parallel(m, helpers, summer, terms, w);
    }
    return sequential(summer, terms, w);
}

} // namespace calc::fast
