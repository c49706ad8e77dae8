#pragma once

#include "calc/fpflags.h"
#include "calc/integrand.h"
#include "calc/walktypes.h"

namespace calc::detail {

// Where a walk begins, taken once: whatever happens during the walk, it compares with and adds
// these copies.
struct WalkStart {
    double start; // z1 + 0.0001, one addition
    double end;   // z2
    double step;  // 0.000001

    // No step at all: somma stays 0, termine and valore keep what they held.
    bool empty() const noexcept { return !(start <= end); }
};

// The start of every walk: passo and somma set, the start, end and step taken, and the fault
// flags cleared, once and before any step.
inline WalkStart beginWalk(Registers& r, double z1, double z2) noexcept
{
    r.passo = stepSize;
    r.somma = 0.0;
    const WalkStart w{z1 + startOffset, z2, stepSize};
    clearFaultFlags();
    return w;
}

// One step of the walk as the reference takes it: valore, then termine with the fault test
// after the multiply, then somma with the fault test after the add. Returns the first fault.
inline FaultKind step(Registers& r, int row, double z, double n) noexcept
{
    const Evaluation e = integranda(row, z, n);
    if (e.fault != FaultKind::None)
        return e.fault;
    r.valore = e.value;
    r.termine = r.valore * r.passo;
    if (const FaultKind f = flagFault(); f != FaultKind::None)
        return f;
    r.somma = r.termine + r.somma;
    return flagFault();
}

enum class Advance {
    Next,    // z moved on to the next step's z
    End,     // the next z lies beyond the end (or is no number): the walk is done
    Stalled, // z + step gave z back: the walk would never end
};

// From one step's z to the next: one addition, then the end rule before the stall rule. z moves
// only on Next, so otherwise it stays the z of the walk's last step.
inline Advance advance(double& z, double end, double step) noexcept
{
    const double next = z + step;
    if (!(next <= end))
        return Advance::End;
    if (next == z)
        return Advance::Stalled;
    z = next;
    return Advance::Next;
}

} // namespace calc::detail
