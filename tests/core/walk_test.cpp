#include "calc/integrand.h"
#include "calc/reference.h"
#include "calc/walk.h"
#include "named.h"

#include <cmath>
#include <vector>

using calc::FaultKind;
using calc::Outcome;
using calc::Registers;

namespace {

constexpr double untouched = 42.0;

Registers freshRegisters() { return {untouched, untouched, untouched, untouched}; }

TEST(Walk, OneStepWhenTheStartLandsOnTheUpperLimit)
{
    for (int row = calc::firstRow; row <= calc::lastRow; ++row) {
        Registers r = freshRegisters();
        const calc::WalkResult w = calc::sommatoria(r, row, 0.0, 0.0001, 2.0);
        ASSERT_EQ(w.outcome, Outcome::Done) << "row " << row;
        EXPECT_EQ(w.steps, 1u);
        const double v = calc::integranda(row, 0.0001, 2.0).value;
        EXPECT_EQ(r.valore, v);
        EXPECT_EQ(r.termine, v * 0.000001);
        EXPECT_EQ(r.somma, v * 0.000001);
        EXPECT_EQ(r.passo, 0.000001);
    }
}

struct ZeroStepCase {
    const char* name;
    int row;
    double z1;
    double z2;
};

class ZeroStepWalk : public testing::TestWithParam<ZeroStepCase> {};

TEST_P(ZeroStepWalk, GivesZeroAndLeavesTheLastStepAlone)
{
    const ZeroStepCase& c = GetParam();
    Registers r = freshRegisters();
    const calc::WalkResult w = calc::sommatoria(r, c.row, c.z1, c.z2, -3.0);
    EXPECT_EQ(w.outcome, Outcome::Done);
    EXPECT_EQ(w.steps, 0u);
    EXPECT_EQ(r.somma, 0.0);
    EXPECT_EQ(r.passo, 0.000001);
    EXPECT_EQ(r.termine, untouched);
    EXPECT_EQ(r.valore, untouched);
}

INSTANTIATE_TEST_SUITE_P(Limits, ZeroStepWalk, testing::Values(
    ZeroStepCase{"equal_limits", 1, 0.5, 0.5},
    ZeroStepCase{"empty_fields", 5, 0.0, 0.0},
    ZeroStepCase{"reversed_limits", 3, 1.0, 0.0},
    ZeroStepCase{"reversed_outside_domain", 1, 5.0, 3.0},
    ZeroStepCase{"gap_just_under_offset", 2, 0.0, 0.00009}),
    rowName<ZeroStepCase>);

// The accumulated z drifts off the decimal grid: over [0, 1] it ends above it and misses 1,
// over [0, 0.5] it ends below it. Row 3's atan tells where the last z was.
struct CountCase {
    const char* name;
    double z2;
    std::uint64_t steps;
    double lastZAtLeast;
    double lastZBelow;
};

class WalkLength : public testing::TestWithParam<CountCase> {};

TEST_P(WalkLength, FollowsTheAccumulatedZ)
{
    const CountCase& c = GetParam();
    Registers r = freshRegisters();
    const calc::WalkResult w = calc::sommatoria(r, 3, 0.0, c.z2, 0.0);
    ASSERT_EQ(w.outcome, Outcome::Done);
    EXPECT_EQ(w.steps, c.steps);
    EXPECT_GT(r.valore, std::atan(c.lastZAtLeast));
    EXPECT_LT(r.valore, std::atan(c.lastZBelow));
}

INSTANTIATE_TEST_SUITE_P(Intervals, WalkLength, testing::Values(
    CountCase{"zero_to_one", 1.0, 999900, 1.0 - 0.000001, 1.0},
    CountCase{"zero_to_half", 0.5, 499901, 0.5 - 0.000001, 0.5}),
    rowName<CountCase>);

struct WalkFaultCase {
    const char* name;
    int row;
    double z1;
    double z2;
    double n;
    FaultKind kind;
    double z;
    std::uint64_t steps;
};

class WalkFault : public testing::TestWithParam<WalkFaultCase> {};

TEST_P(WalkFault, StopsAtTheFirstFaultWithItsPlace)
{
    const WalkFaultCase& c = GetParam();
    Registers r = freshRegisters();
    const calc::WalkResult w = calc::sommatoria(r, c.row, c.z1, c.z2, c.n);
    ASSERT_EQ(w.outcome, Outcome::Faulted);
    EXPECT_EQ(w.fault.kind, c.kind);
    EXPECT_EQ(w.fault.z, c.z);
    EXPECT_EQ(w.steps, c.steps);
}

// A lower limit typed as 0.9999 or -1.0001 starts the walk exactly on 1 or -1.
INSTANTIATE_TEST_SUITE_P(Faults, WalkFault, testing::Values(
    WalkFaultCase{"row1_start_exactly_one", 1, 0.9999, 2.0, 0, FaultKind::DivisionByZero, 1.0, 0},
    WalkFaultCase{"row6_start_exactly_minus_one", 6, -1.0001, 0.0, 0, FaultKind::DivisionByZero, -1.0, 0},
    WalkFaultCase{"row1_from_one_to_two", 1, 1.0, 2.0, 0, FaultKind::NegativeSqrt, 1.0 + 0.0001, 0},
    WalkFaultCase{"row7_negative_z_half_power", 7, -0.5, 0.5, 0.5, FaultKind::NonRealPower, -0.5 + 0.0001, 0},
    WalkFaultCase{"row5_reaches_zero_with_negative_n", 5, -0.0001, 0.5, -1, FaultKind::NonRealPower, 0.0, 0},
    WalkFaultCase{"row3_z_never_advances", 3, 0x1p34, 0x1p35, 0, FaultKind::StuckWalk, 0x1p34 + 0.0001, 1},
    WalkFaultCase{"row8_far_negative_never_advances", 8, -0x1p40, 0.0, 0, FaultKind::StuckWalk, -0x1p40 + 0.0001, 1}),
    rowName<WalkFaultCase>);

// A fault in the middle: row 1 walks up to 1 and stops there or just past it.
TEST(WalkFault, MidwayFaultKeepsTheStepsBeforeIt)
{
    Registers r = freshRegisters();
    const calc::WalkResult w = calc::sommatoria(r, 1, 0.999, 1.5, 0.0);
    ASSERT_EQ(w.outcome, Outcome::Faulted);
    EXPECT_GE(w.fault.z, 1.0);
    EXPECT_LT(w.fault.z, 1.0 + 0.000001);
    EXPECT_GT(w.steps, 800u);
    EXPECT_LT(w.steps, 1000u);
}

TEST(WalkControl, StopRequestEndsTheWalkAtACheckpoint)
{
    std::stop_source source;
    std::vector<double> reports;
    calc::WalkControl control{source.get_token(), [&](double fraction) {
        reports.push_back(fraction);
        if (reports.size() == 2)
            source.request_stop();
    }};
    Registers r = freshRegisters();
    const calc::WalkResult w = calc::sommatoria(r, 3, 0.0, 0.5, 0.0, control);
    EXPECT_EQ(w.outcome, Outcome::Stopped);
    EXPECT_EQ(w.steps, 3 * calc::checkInterval);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NEAR(reports[0], double(calc::checkInterval) / 499900, 1e-4);
    EXPECT_NEAR(reports[1], double(2 * calc::checkInterval) / 499900, 1e-4);
}

// Whatever the progress callback does to the exception flags must not become a fault. The
// reference walk is the one that shows it: it reads the flags after every step, where the fast
// walk clears them before every block.
struct WalkEntry {
    const char* name;
    calc::WalkResult (*sommatoria)(Registers&, int, double, double, double,
                                   const calc::WalkControl&);
};

class ProgressCallback : public testing::TestWithParam<WalkEntry> {};

TEST_P(ProgressCallback, CannotRaiseAFault)
{
    const WalkEntry& walk = GetParam();
    int calls = 0;
    calc::WalkControl control{{}, [&calls](double) {
        ++calls;
        volatile double zero = 0.0;
        volatile double big = 1e308;
        [[maybe_unused]] volatile double x = 1.0 / zero + big * big + std::sqrt(-1.0 - zero);
    }};
    Registers r = freshRegisters();
    Registers plain = freshRegisters();
    // Row 2 tests the flags inside the integrand as well as after every multiply and add.
    const calc::WalkResult w = walk.sommatoria(r, 2, 0.0, 0.3, 0.0, control);
    walk.sommatoria(plain, 2, 0.0, 0.3, 0.0, {});
    EXPECT_GT(calls, 0);
    EXPECT_EQ(w.outcome, Outcome::Done);
    EXPECT_EQ(r.somma, plain.somma);
}

INSTANTIATE_TEST_SUITE_P(Walks, ProgressCallback, testing::Values(
    WalkEntry{"reference", calc::reference::sommatoria},
    WalkEntry{"fast", calc::sommatoria}),
    rowName<WalkEntry>);

} // namespace
