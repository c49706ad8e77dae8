#include "calc/reference.h"

#include "calc/checkpoint.h"
#include "calc/fpflags.h"
#include "calc/step.h"

namespace calc::reference {

WalkResult sommatoria(Registers& r, int row, double z1, double z2, double n,
                      const WalkControl& control)
{
    r.passo = stepSize;
    r.somma = 0.0;
    const double start = z1 + startOffset;
    const double end = z2;
    const double step = stepSize;

    WalkResult result;
    const auto fault = [&result](FaultKind kind, double z) {
        result.outcome = Outcome::Faulted;
        result.fault = {kind, z};
        return result;
    };

    detail::clearFaultFlags();
    double z = start;
    if (!(z <= end))
        return result;

    const detail::Checkpoint checkpoint(control, start, end);
    std::uint64_t untilCheck = checkInterval;
    for (;;) {
        if (const FaultKind f = detail::step(r, row, z, n); f != FaultKind::None)
            return fault(f, z);
        ++result.steps;

        const double next = z + step;
        if (!(next <= end))
            return result;
        if (next == z)
            return fault(FaultKind::StuckWalk, z);
        z = next;

        if (--untilCheck == 0) {
            untilCheck = checkInterval;
            if (checkpoint.stopRequested(z)) {
                result.outcome = Outcome::Stopped;
                return result;
            }
        }
    }
}

} // namespace calc::reference
