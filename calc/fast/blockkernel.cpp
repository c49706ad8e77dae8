#include "calc/fast/blockkernel.h"

#include <cmath>

namespace calc::fast {
namespace {

// The same operations in the same order as integranda, with each fault check turned into
// "not clean": the step-by-step walk then finds the fault and its kind.
template <int Row>
bool rowTerms(const TermsSetup& setup, const double* z, std::size_t count, double* termine,
              double& lastValore)
{
    constexpr bool arcsine = Row == 1 || Row == 4 || Row == 5;
    constexpr bool arccosine = Row == 2 || Row == 6 || Row == 7;
    const double passo = setup.passo;
    const double n = setup.n;
    double valore = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double x = z[i];
        double f = 0.0;
        if constexpr (arcsine || arccosine) {
            const double product = -x * x;
            if (std::isinf(product))
                return false;
            const double radicand = product + 1.0;
            if (radicand < 0.0)
                return false;
            const double s = std::sqrt(radicand);
            if (s == 0.0)
                return false;
            if constexpr (arcsine)
                f = std::atan(x / s);
            else
                f = std::atan(-x / s) + setup.twoA;
        } else {
            f = std::atan(x);
        }
        if constexpr (Row == 4 || Row == 6 || Row == 8) {
            valore = x * f;
            if (std::isinf(valore))
                return false;
        } else if constexpr (Row == 5 || Row == 7) {
            const double w = std::pow(x, n);
            if (!std::isfinite(w))
                return false;
            valore = w * f;
            if (std::isinf(valore))
                return false;
        } else {
            valore = f;
        }
        termine[i] = valore * passo;
    }
    lastValore = valore;
    return true;
}

} // namespace

bool portableTerms(const TermsSetup& setup, const double* z, std::size_t count, double* termine,
                   double& lastValore)
{
    switch (setup.row) {
    case 1: return rowTerms<1>(setup, z, count, termine, lastValore);
    case 2: return rowTerms<2>(setup, z, count, termine, lastValore);
    case 3: return rowTerms<3>(setup, z, count, termine, lastValore);
    case 4: return rowTerms<4>(setup, z, count, termine, lastValore);
    case 5: return rowTerms<5>(setup, z, count, termine, lastValore);
    case 6: return rowTerms<6>(setup, z, count, termine, lastValore);
    case 7: return rowTerms<7>(setup, z, count, termine, lastValore);
    case 8: return rowTerms<8>(setup, z, count, termine, lastValore);
    default: return false;
    }
}

} // namespace calc::fast
