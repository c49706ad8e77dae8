/*
 * Checks integranda row by row against closed-form values at chosen points, against other rows
 * where a power of 0 or 1 reduces one row to another, and for the fault kind it reports at poles,
 * domain edges, overflows and unknown rows. Every evaluation goes through evaluate, which calls
 * clearFaultFlags first, so each case starts from cleared flags whatever ran before it.
 */
#include "calc/integrand.h"
#include "calc/fpflags.h"
#include "named.h"

#include <cmath>
#include <numbers>

using calc::FaultKind;
using calc::integranda;
using std::numbers::pi;

namespace {

calc::Evaluation evaluate(int row, double z, double n = 0.0)
{
    calc::detail::clearFaultFlags();
    return integranda(row, z, n);
}

// The doubles on either side of one, 1 − 2^-53 and 1 + 2^-52, so cases can probe each side of one
// without touching it.
const double belowOne = std::nextafter(1.0, 0.0);
const double aboveOne = std::nextafter(1.0, 2.0);

struct ValueCase {
    const char* name;
    int row;
    double z;
    double n;
    double expected;
};

class IntegrandValue : public testing::TestWithParam<ValueCase> {};

// The fault is asserted before the value, so a faulting case stops there instead of also comparing
// its value; EXPECT_DOUBLE_EQ allows a difference of up to four units in the last place.
TEST_P(IntegrandValue, MatchesClosedFormToDoublePrecision)
{
    const ValueCase& c = GetParam();
    const calc::Evaluation e = evaluate(c.row, c.z, c.n);
    ASSERT_EQ(e.fault, FaultKind::None);
    EXPECT_DOUBLE_EQ(e.value, c.expected);
}

// The last two cases sit at belowOne = 1 − 2^-53, and their expected values lie √(2·2^-53) = 2^-26
// below pi/2 and above zero.
INSTANTIATE_TEST_SUITE_P(Rows, IntegrandValue, testing::Values(
    ValueCase{"row1_half_is_pi_6", 1, 0.5, 0, pi / 6},
    ValueCase{"row2_half_is_pi_3", 2, 0.5, 0, pi / 3},
    ValueCase{"row3_one_is_pi_4", 3, 1.0, 0, pi / 4},
    ValueCase{"row3_minus_one_is_minus_pi_4", 3, -1.0, 0, -pi / 4},
    ValueCase{"row3_huge_is_pi_2", 3, 1e300, 0, pi / 2},
    ValueCase{"row4_minus_half_is_pi_12", 4, -0.5, 0, pi / 12},
    ValueCase{"row5_half_n2_is_pi_24", 5, 0.5, 2, pi / 24},
    ValueCase{"row5_minus_half_n_minus1_is_pi_3", 5, -0.5, -1, pi / 3},
    ValueCase{"row5_zero_n_half_is_0", 5, 0.0, 0.5, 0.0},
    ValueCase{"row6_minus_half_is_minus_pi_3", 6, -0.5, 0, -pi / 3},
    ValueCase{"row7_half_n2_is_pi_12", 7, 0.5, 2, pi / 12},
    ValueCase{"row7_zero_n0_is_pi_2", 7, 0.0, 0, pi / 2},
    ValueCase{"row7_zero_n1_is_0", 7, 0.0, 1, 0.0},
    ValueCase{"row8_one_is_pi_4", 8, 1.0, 0, pi / 4},
    ValueCase{"row8_minus_one_is_pi_4", 8, -1.0, 0, pi / 4},
    ValueCase{"row1_below_one", 1, belowOne, 0, pi / 2 - std::ldexp(1.0, -26)},
    ValueCase{"row2_below_one", 2, belowOne, 0, std::ldexp(1.0, -26)}),
    rowName<ValueCase>);

// EXPECT_EQ rather than EXPECT_DOUBLE_EQ: row 2 at zero must equal atan(1) + atan(1) to the last
// bit, and rows 1, 3, 4, 6 and 8 must give exactly zero.
TEST(IntegrandValue, ArccosineAtZeroIsExactlyTwiceArctanOne)
{
    const double a = std::atan(1.0);
    EXPECT_EQ(evaluate(2, 0.0).value, a + a);
    for (int row : {1, 3, 4, 6, 8})
        EXPECT_EQ(evaluate(row, 0.0).value, 0.0) << "row " << row;
}

// z^0 is 1 and z^1 is z exactly, so rows 5 and 7 must agree bit for bit with rows 1, 2, 4, 6.
TEST(IntegrandValue, PowerRowsReduceToPlainRows)
{
    // The points cover both signs, zero itself and the ±0.0001 offset around it, and all stay
    // strictly inside (−1, 1).
    for (double z : {-0.9, -0.5, -0.0001, 0.0, 0.0001, 0.3, 0.5, 0.999}) {
        EXPECT_EQ(evaluate(5, z, 0).value, evaluate(1, z).value) << z;
        EXPECT_EQ(evaluate(7, z, 0).value, evaluate(2, z).value) << z;
        EXPECT_EQ(evaluate(5, z, 1).value, evaluate(4, z).value) << z;
        EXPECT_EQ(evaluate(7, z, 1).value, evaluate(6, z).value) << z;
    }
}

struct FaultCase {
    const char* name;
    int row;
    double z;
    double n;
    FaultKind expected;
};

class IntegrandFault : public testing::TestWithParam<FaultCase> {};

// Only the kind is compared; the value returned with a fault is left unchecked.
TEST_P(IntegrandFault, EndsWithTheRightKind)
{
    const FaultCase& c = GetParam();
    EXPECT_EQ(evaluate(c.row, c.z, c.n).fault, c.expected);
}

// Row 1 is checked at one and at aboveOne, where the kind turns from DivisionByZero to
// NegativeSqrt. 2^512 squared is 2^1024, and 0.1^-400 is 10^400, both past the largest double near
// 1.8·10^308. Rows 0 and 9 lie outside 1 to 8.
INSTANTIATE_TEST_SUITE_P(Rows, IntegrandFault, testing::Values(
    FaultCase{"row1_at_one", 1, 1.0, 0, FaultKind::DivisionByZero},
    FaultCase{"row2_at_minus_one", 2, -1.0, 0, FaultKind::DivisionByZero},
    FaultCase{"row4_at_one", 4, 1.0, 0, FaultKind::DivisionByZero},
    FaultCase{"row5_at_minus_one", 5, -1.0, 2, FaultKind::DivisionByZero},
    FaultCase{"row6_at_one", 6, 1.0, 0, FaultKind::DivisionByZero},
    FaultCase{"row7_at_one", 7, 1.0, 2, FaultKind::DivisionByZero},
    FaultCase{"row1_just_above_one", 1, aboveOne, 0, FaultKind::NegativeSqrt},
    FaultCase{"row6_at_minus_two", 6, -2.0, 0, FaultKind::NegativeSqrt},
    FaultCase{"row5_above_one_before_power", 5, 1.5, 0.5, FaultKind::NegativeSqrt},
    FaultCase{"row1_radicand_overflows", 1, std::ldexp(1.0, 512), 0, FaultKind::Overflow},
    FaultCase{"row5_zero_to_negative", 5, 0.0, -1, FaultKind::NonRealPower},
    FaultCase{"row7_zero_to_negative_half", 7, 0.0, -0.5, FaultKind::NonRealPower},
    FaultCase{"row5_negative_to_half", 5, -0.5, 0.5, FaultKind::NonRealPower},
    FaultCase{"row5_power_overflows", 5, 0.1, -400, FaultKind::Overflow},
    FaultCase{"row8_product_overflows", 8, 1.7e308, 0, FaultKind::Overflow},
    FaultCase{"no_row_zero", 0, 0.5, 0, FaultKind::InvalidOperation},
    FaultCase{"no_row_nine", 9, 0.5, 0, FaultKind::InvalidOperation}),
    rowName<FaultCase>);

} // namespace
