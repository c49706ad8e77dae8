#include "calc/integrand.h"

#include "calc/fpflags.h"

#include <cmath>

namespace calc {
namespace {

// sqrt(-z*z + 1), negating first: the radicand is formed in exactly this order.
FaultKind root(double z, double& s) noexcept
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
Evaluation arcsineForm(double z) noexcept
{
    double s = 0.0;
    if (const FaultKind f = root(z, s); f != FaultKind::None)
        return {0.0, f};
    return {std::atan(z / s), FaultKind::None};
}

// arccos z as arctan(-z / sqrt(-z*z + 1)) + 2 arctan(1), the doubling done as a + a.
// The fault test that follows it belongs to the form in every row that uses it.
Evaluation arccosineForm(double z) noexcept
{
    const double a = std::atan(1.0);
    double s = 0.0;
    if (const FaultKind f = root(z, s); f != FaultKind::None)
        return {0.0, f};
    const double b = std::atan(-z / s);
    const double c = b + (a + a);
    return {c, detail::flagFault()};
}

Evaluation product(double left, double right) noexcept
{
    const double v = left * right;
    if (std::isinf(v))
        return {0.0, FaultKind::Overflow};
    return {v, FaultKind::None};
}

// z^n as the real power; the function value is already known and becomes the right factor.
Evaluation powerTimes(double z, double n, const Evaluation& function) noexcept
{
    if (function.fault != FaultKind::None)
        return function;
    const double w = std::pow(z, n);
    if (std::isnan(w) || (std::isinf(w) && z == 0.0))
        return {0.0, FaultKind::NonRealPower};
    if (std::isinf(w))
        return {0.0, FaultKind::Overflow};
    return product(w, function.value);
}

Evaluation zTimes(double z, const Evaluation& function) noexcept
{
    if (function.fault != FaultKind::None)
        return function;
    return product(z, function.value);
}

} // namespace

Evaluation integranda(int row, double z, double n) noexcept
{
    switch (row) {
    case 1: return arcsineForm(z);
    case 2: return arccosineForm(z);
    case 3: return {std::atan(z), FaultKind::None};
    case 4: return zTimes(z, arcsineForm(z));
    case 5: return powerTimes(z, n, arcsineForm(z));
    case 6: return zTimes(z, arccosineForm(z));
    case 7: return powerTimes(z, n, arccosineForm(z));
    case 8: return zTimes(z, {std::atan(z), FaultKind::None});
    default: return {0.0, FaultKind::InvalidOperation};
    }
}

} // namespace calc
