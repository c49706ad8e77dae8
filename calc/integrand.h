#pragma once

#include "calc/fault.h"

namespace calc {

constexpr int firstRow = 1;
constexpr int lastRow = 8;

// The value of a row's integrand at z, or the fault met on the way (value then unspecified).
struct Evaluation {
    double value = 0.0;
    FaultKind fault = FaultKind::None;
};

// Row 1..8: arcsin z, arccos z, arctan z, z arcsin z, z^n arcsin z, z arccos z, z^n arccos z,
// z arctan z. Only rows 5 and 7 use n. Arcsine and arccosine are built from atan and sqrt, in a
// fixed order of operations, because that order decides the last digits of every sum; the
// operations are written in calc/rows.h.
// Rows 2, 6 and 7 read the exception flags after the arccosine form: the caller clears them.
Evaluation integranda(int row, double z, double n) noexcept;

// True when the row uses the exponent n.
constexpr bool usesExponent(int row) noexcept { return row == 5 || row == 7; }

} // namespace calc
