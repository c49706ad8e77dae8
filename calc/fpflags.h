#pragma once

#include "calc/fault.h"

#include <cfenv>

namespace calc::detail {

constexpr int faultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

inline void clearFaultFlags() noexcept { std::feclearexcept(faultFlags); }

// The fault test: a raised invalid, divide-by-zero or overflow flag is a fault.
inline FaultKind flagFault() noexcept
{
    const int raised = std::fetestexcept(faultFlags);
    if (raised == 0)
        return FaultKind::None;
    if (raised & FE_INVALID)
        return FaultKind::InvalidOperation;
    if (raised & FE_DIVBYZERO)
        return FaultKind::DivisionByZero;
    return FaultKind::Overflow;
}

} // namespace calc::detail
