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

// Walks z from z1 + 0.0001 while z <= z2, z growing by successive additions of 0.000001, and adds
// integranda(row, z, n) * passo to somma at every z. Leaves the sum in r.somma and the last step's
// values in r.termine and r.valore; a walk of zero steps leaves those two untouched.
// Computes the terms on the machine's other cores and with vector instructions where it can;
// visits the same z, adds in the same order, and stops, faults and reports progress as the
// reference does. Progress is reported from the calling thread.
WalkResult sommatoria(Registers& r, int row, double z1, double z2, double n,
                      const WalkControl& control = {});

namespace reference {
// The straightforward walk that reads the exception flags after every multiply and add.
// It is the yardstick that any faster walk is checked against.
WalkResult sommatoria(Registers& r, int row, double z1, double z2, double n,
                      const WalkControl& control = {});
} // namespace reference

} // namespace calc
