/*
 * Walks from z1 plus the offset to z2 one step at a time, returns at the first fault, and asks
 * whether to stop after every checkInterval steps.
 */
#include "calc/reference.h"

#include "calc/checkpoint.h"
#include "calc/step.h"

namespace calc::reference {

WalkResult sommatoria(Registers& r, int row, double z1, double z2, double n,
                      const WalkControl& control)
{
    const detail::WalkStart w = detail::beginWalk(r, z1, z2);
    WalkResult result;
    if (w.empty())
        return result;

    const auto fault = [&result](FaultKind kind, double z) {
        result.outcome = Outcome::Faulted;
        result.fault = {kind, z};
        return result;
    };

    const detail::Checkpoint checkpoint(control, w.start, w.end);
    // Counts down to the next stop check. The check comes after advance, so it is handed the z of
    // the step about to be taken.
    std::uint64_t untilCheck = checkInterval;
    double z = w.start;
    for (;;) {
        if (const FaultKind f = detail::step(r, row, z, n); f != FaultKind::None)
            return fault(f, z);
        ++result.steps;

        // On End or Stalled, z stays the last z that was stepped, which is the z the StuckWalk
        // fault reports.
        switch (detail::advance(z, w.end, w.step)) {
        case detail::Advance::Next: break;
        case detail::Advance::End: return result;
        case detail::Advance::Stalled: return fault(FaultKind::StuckWalk, z);
        }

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
