#pragma once

// Each row's integrand, operation for operation, written once. integranda and the fast walk's
// portable block kernel both expand it, so the two cannot drift apart: the order of these
// operations decides the last digits of every sum.
// Kept out of the vector kernels' files: inline code compiled there for AVX2 or AVX-512 could be
// the copy the linker keeps for a processor without them.

#include "calc/fault.h"
#include "calc/fpflags.h"
#include "calc/integrand.h"

#include <cmath>

namespace calc::rows {

// Whether the arccosine form ends with its own fault test on the exception flags, as integranda
// does, or leaves the flags to a caller that tests them once for a whole block.
enum class Flags { Tested, LeftToCaller };

// arctan(1) doubled as a + a: what every arccosine adds.
inline double twoArctanOne() noexcept
{
    const double a = std::atan(1.0);
    return a + a;
}

// sqrt(-z*z + 1), negating first: the radicand is formed in exactly this order.
inline FaultKind root(double z, double& s) noexcept
{
    const double product = -z * z;
    if (std::isinf(product))
        return FaultKind::Overflow;
    const double radicand = product + 1.0;
    if (radicand < 0.0)
        return FaultKind::NegativeSqrt;
    s = std::sqrt(radicand);
    if (s == 0.0)
        return FaultKind::DivisionByZero;
    return FaultKind::None;
}

// arcsin z as arctan(z / sqrt(-z*z + 1)).
inline Evaluation arcsine(double z) noexcept
{
    double s = 0.0;
    if (const FaultKind f = root(z, s); f != FaultKind::None)
        return {0.0, f};
    return {std::atan(z / s), FaultKind::None};
}

// arccos z as arctan(-z / sqrt(-z*z + 1)) + 2 arctan(1). The fault test that follows it belongs
// to the form in every row that uses it.
template <Flags flags>
Evaluation arccosine(double z, double twoA) noexcept
{
    double s = 0.0;
    if (const FaultKind f = root(z, s); f != FaultKind::None)
        return {0.0, f};
    const double b = std::atan(-z / s);
    const double c = b + twoA;
    if constexpr (flags == Flags::Tested)
        return {c, detail::flagFault()};
    else
        return {c, FaultKind::None};
}

inline Evaluation product(double left, double right) noexcept
{
    const double v = left * right;
    if (std::isinf(v))
        return {0.0, FaultKind::Overflow};
    return {v, FaultKind::None};
}

// z^n as the real power; the function value is already known and becomes the right factor.
inline Evaluation powerTimes(double z, double n, const Evaluation& function) noexcept
{
    if (function.fault != FaultKind::None)
        return function;
    const double w = std::pow(z, n);
    // One test on the way that every clean step takes; which fault it is only when it fails.
    if (!std::isfinite(w)) {
        const bool overflow = std::isinf(w) && z != 0.0;
        return {0.0, overflow ? FaultKind::Overflow : FaultKind::NonRealPower};
    }
    return product(w, function.value);
}

inline Evaluation zTimes(double z, const Evaluation& function) noexcept
{
    if (function.fault != FaultKind::None)
        return function;
    return product(z, function.value);
}

// Row 1..8 as integranda describes them; twoA is twoArctanOne().
template <int Row, Flags flags>
Evaluation integrand(double z, double n, double twoA) noexcept
{
    static_assert(Row >= firstRow && Row <= lastRow);
    if constexpr (Row == 1)
        return arcsine(z);
    else if constexpr (Row == 2)
        return arccosine<flags>(z, twoA);
    else if constexpr (Row == 3)
        return {std::atan(z), FaultKind::None};
    else if constexpr (Row == 4)
        return zTimes(z, arcsine(z));
    else if constexpr (Row == 5)
        return powerTimes(z, n, arcsine(z));
    else if constexpr (Row == 6)
        return zTimes(z, arccosine<flags>(z, twoA));
    else if constexpr (Row == 7)
        return powerTimes(z, n, arccosine<flags>(z, twoA));
    else
        return zTimes(z, {std::atan(z), FaultKind::None});
}

} // namespace calc::rows
