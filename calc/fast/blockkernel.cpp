#include "calc/fast/blockkernel.h"

#include "calc/rows.h"

namespace calc::fast {
namespace {

// integranda's own operations, with every fault turned into "not clean": the step-by-step walk
// then finds the fault and its kind.
template <int Row>
bool rowTerms(const TermsSetup& setup, const double* z, std::size_t count, double* termine,
              double& lastValore)
{
    const double passo = setup.passo;
    const double n = setup.n;
    const double twoA = setup.twoA;
    double valore = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const Evaluation e = rows::integrand<Row, rows::Flags::LeftToCaller>(z[i], n, twoA);
        if (e.fault != FaultKind::None)
            return false;
        valore = e.value;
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
