/*
 * Turns a row number into that row's integrand from rows.h, in the form that tests the flags
 * itself.
 */
#include "calc/integrand.h"

#include "calc/rowdispatch.h"
#include "calc/rows.h"

namespace calc {

static_assert(firstRow == 1 && lastRow == 8, "detail::dispatchRow knows rows 1 to 8");

Evaluation integranda(int row, double z, double n) noexcept
{
    const double twoA = rows::twoArctanOne();
    // A row outside 1..8 gets value 0 and InvalidOperation.
    return detail::dispatchRow(row, Evaluation{0.0, FaultKind::InvalidOperation}, [&]<int Row>() {
        return rows::integrand<Row, rows::Flags::Tested>(z, n, twoA);
    });
}

} // namespace calc
