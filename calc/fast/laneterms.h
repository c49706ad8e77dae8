#pragma once

// The vector form of the block terms, written once over a lane type. Included only by the
// kernels' own files, each built for its instruction set, and kept out of every other file so
// that nothing compiled for one processor is shared with code that runs on another.

#include "calc/fast/blockkernel.h"
#include "calc/rowdispatch.h"

namespace calc::fast::lanes {

// Lanes past the end of the block repeat its last z, which faults only where that step does.
template <typename L>
typename L::V loadZ(const double* z, std::size_t i, std::size_t count)
{
    if (i + L::width <= count)
        return L::load(z + i);
    alignas(64) double tail[L::width];
    for (std::size_t k = 0; k < L::width; ++k)
        tail[k] = z[i + k < count ? i + k : count - 1];
    return L::load(tail);
}

template <typename L>
void storeTerms(double* termine, std::size_t i, std::size_t count, typename L::V t)
{
    if (i + L::width <= count) {
        L::store(termine + i, t);
        return;
    }
    alignas(64) double tail[L::width];
    L::store(tail, t);
    for (std::size_t k = 0; i + k < count; ++k)
        termine[i + k] = tail[k];
}

// The operations and order of calc/rows.h, lane by lane; every fault check becomes "not clean".
template <typename L, int Row>
bool rowTerms(const TermsSetup& setup, const double* z, std::size_t count, double* termine,
              double& lastValore)
{
    using V = typename L::V;
    using M = typename L::M;
    constexpr bool arcsine = Row == 1 || Row == 4 || Row == 5;
    constexpr bool arccosine = Row == 2 || Row == 6 || Row == 7;
    const V one = L::set(1.0);
    const V zero = L::set(0.0);
    // A power this large is left to the scalar libm: near the top of the range the two may
    // disagree on whether it overflows.
    const V powerLimit = L::set(0x1p1000);
    const V passo = L::set(setup.passo);
    const V twoA = L::set(setup.twoA);
    const V n = L::set(setup.n);
    V valore = zero;
    for (std::size_t i = 0; i < count; i += L::width) {
        const V x = loadZ<L>(z, i, count);
        M bad = L::none();
        V f;
        if constexpr (arcsine || arccosine) {
            const V minusX = L::negate(x);
            const V product = L::mul(minusX, x);
            bad = L::either(bad, L::isInf(product));
            const V radicand = L::add(product, one);
            bad = L::either(bad, L::less(radicand, zero));
            const V s = L::sqrt(radicand);
            bad = L::either(bad, L::equal(s, zero));
            if constexpr (arcsine)
                f = L::atan(L::div(x, s));
            else
                f = L::add(L::atan(L::div(minusX, s)), twoA);
        } else {
            f = L::atan(x);
        }
        if constexpr (Row == 4 || Row == 6 || Row == 8) {
            valore = L::mul(x, f);
            bad = L::either(bad, L::isInf(valore));
        } else if constexpr (Row == 5 || Row == 7) {
            const V w = L::pow(x, n);
            bad = L::either(bad, L::notBelow(L::abs(w), powerLimit));
            valore = L::mul(w, f);
        } else {
            valore = f;
        }
        if (L::any(bad))
            return false;
        storeTerms<L>(termine, i, count, L::mul(valore, passo));
    }
    alignas(64) double last[L::width];
    L::store(last, valore);
    lastValore = last[(count - 1) % L::width];
    return true;
}

template <typename L>
bool terms(const TermsSetup& setup, const double* z, std::size_t count, double* termine,
           double& lastValore)
{
    return detail::dispatchRow(setup.row, false, [&]<int Row>() {
        return rowTerms<L, Row>(setup, z, count, termine, lastValore);
    });
}

} // namespace calc::fast::lanes
