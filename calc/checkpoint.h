#pragma once

#include "calc/walktypes.h"

#include <cfenv>

namespace calc::detail {

// The part of a walk that looks outward every checkInterval steps: the stop request and the
// progress report. Whatever the callback does, the walk's exception flags come back unchanged.
class Checkpoint {
public:
    Checkpoint(const WalkControl& control, double start, double end) noexcept
        : control_(control), start_(start), end_(end)
    {
    }

    // True when the walk must stop.
    bool stopRequested(double z) const
    {
        if (control_.stop.stop_requested())
            return true;
        if (control_.progress) {
            std::fexcept_t saved;
            std::fegetexceptflag(&saved, FE_ALL_EXCEPT);
            control_.progress(fraction(z));
            std::fesetexceptflag(&saved, FE_ALL_EXCEPT);
        }
        return false;
    }

private:
    // Halved so that no subtraction can overflow, even for limits near the largest double.
    double fraction(double z) const noexcept
    {
        const double span = end_ / 2 - start_ / 2;
        if (!(span > 0.0))
            return 0.0;
        const double done = (z / 2 - start_ / 2) / span;
        return done < 0.0 ? 0.0 : (done > 1.0 ? 1.0 : done);
    }

    const WalkControl& control_;
    double start_;
    double end_;
};

} // namespace calc::detail
