#pragma once

#include "calc/walktypes.h"

namespace calc::fast {

// How the terms of a block are computed: plain scalar libm, or four or eight lanes at a time
// with SLEEF, where the processor has AVX2 and FMA, or AVX-512F.
enum class Kernel { Portable, Avx2, Avx512 };

bool available(Kernel kernel) noexcept;

struct Options {
    Kernel kernel = Kernel::Portable;
    // Threads a walk may use beside the caller's: one lays out z, the rest compute terms.
    // 0 keeps the whole walk on the caller's thread.
    unsigned helpers = 0;
};

// The fastest kernel this processor runs, and as many helpers as it has further cores.
Options fastestOptions() noexcept;

// The walk of calc::sommatoria with the given kernel and threads: the same z, the same order
// of the sum, the same faults at the same steps, the same stops. With the portable kernel the
// registers match the reference walk bit for bit.
WalkResult sommatoria(Registers& r, int row, double z1, double z2, double n,
                      const WalkControl& control, const Options& options);

} // namespace calc::fast
