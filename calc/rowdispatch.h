#pragma once

// The one place where a row number picks its code. Nothing here but a template, and nothing
// included: the vector kernels' files include it too, and each caller instantiates it with a
// function of its own, so no code compiled for one instruction set is shared with another.

namespace calc::detail {

// Calls pick.template operator()<Row>() for the row 1..8 (calc::firstRow to calc::lastRow), or
// gives otherwise for any other row number. pick is typically a lambda []<int Row>() { ... }.
template <typename Result, typename Pick>
Result dispatchRow(int row, Result otherwise, Pick&& pick)
{
    switch (row) {
    case 1: return pick.template operator()<1>();
    case 2: return pick.template operator()<2>();
    case 3: return pick.template operator()<3>();
    case 4: return pick.template operator()<4>();
    case 5: return pick.template operator()<5>();
    case 6: return pick.template operator()<6>();
    case 7: return pick.template operator()<7>();
    case 8: return pick.template operator()<8>();
    default: return otherwise;
    }
}

} // namespace calc::detail
