#pragma once

namespace calc {

// Why a computation was abandoned. None means the value or the walk is good.
enum class FaultKind {
    None,
    NegativeSqrt,     // square root of a negative number
    DivisionByZero,
    NonRealPower,     // z^n has no finite real value (z < 0 with n not whole, or 0^negative)
    Overflow,
    InvalidOperation, // an invalid-operation flag found raised by a fault test
    StuckWalk,        // z + step rounds back to z: the walk would never end
};

struct Fault {
    FaultKind kind = FaultKind::None;
    double z = 0.0; // the z of the step at which it arose
};

} // namespace calc
