#include "calc/fast/blockkernel.h"

#include "calc/rowdispatch.h"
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
    return detail::dispatchRow(setup.row, false, [&]<int Row>() {
        return rowTerms<Row>(setup, z, count, termine, lastValore);
    });
}

} // namespace calc::fast
