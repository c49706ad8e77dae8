#pragma once

#include "calc/fpflags.h"
#include "calc/integrand.h"
#include "calc/walktypes.h"

namespace calc::detail {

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

} // namespace calc::detail
