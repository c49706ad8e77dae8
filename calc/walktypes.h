#pragma once

#include "calc/fault.h"

#include <cstdint>
#include <functional>
#include <stop_token>

namespace calc {

constexpr double stepSize = 0.000001;  // passo
constexpr double startOffset = 0.0001; // the walk starts this far above z1

// The four doubles of the calculation window, in their declared order.
struct Registers {
    double passo = 0.0;
    double somma = 0.0;
    double termine = 0.0;
    double valore = 0.0;
};

// What a caller may hand a long walk: a way to stop it, and where to report progress.
struct WalkControl {
    std::stop_token stop;
    // Called now and then from the walking thread with the fraction of the interval covered.
    std::function<void(double)> progress;
};

enum class Outcome { Done, Faulted, Stopped };

struct WalkResult {
    Outcome outcome = Outcome::Done;
    Fault fault;             // meaningful when outcome is Faulted
    std::uint64_t steps = 0; // steps completed before the walk ended
};

// How many steps pass between two looks at the stop request and two progress reports.
constexpr std::uint64_t checkInterval = std::uint64_t{1} << 16;

} // namespace calc
