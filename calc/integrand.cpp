#include "calc/integrand.h"

#include "calc/rows.h"

namespace calc {

Evaluation integranda(int row, double z, double n) noexcept
{
    using rows::Flags;
    const double twoA = rows::twoArctanOne();
    switch (row) {
    case 1: return rows::integrand<1, Flags::Tested>(z, n, twoA);
    case 2: return rows::integrand<2, Flags::Tested>(z, n, twoA);
    case 3: return rows::integrand<3, Flags::Tested>(z, n, twoA);
    case 4: return rows::integrand<4, Flags::Tested>(z, n, twoA);
    case 5: return rows::integrand<5, Flags::Tested>(z, n, twoA);
    case 6: return rows::integrand<6, Flags::Tested>(z, n, twoA);
    case 7: return rows::integrand<7, Flags::Tested>(z, n, twoA);
    case 8: return rows::integrand<8, Flags::Tested>(z, n, twoA);
    default: return {0.0, FaultKind::InvalidOperation};
    }
}

} // namespace calc
