// The fast walk against the reference walk, case by case: the same outcome, fault, place and
// step count always; the same registers bit for bit with the portable kernel; within a few units
// in the last place of the terms, and the same shown text, with the vector kernels.
#include "calc/fast/fastwalk.h"
#include "calc/integrand.h"
#include "calc/numbers.h"
#include "calc/reference.h"
#include "named.h"

#include <cmath>
#include <string>
#include <thread>
#include <vector>

using calc::Outcome;
using calc::Registers;
using calc::fast::Kernel;

namespace {

constexpr double untouched = 42.0;

struct WalkCase {
    const char* name;
    int row;
    double z1;
    double z2;
    double n;
    unsigned stopAfterReports = 0; // 0: never asks to stop
};

// The first z the walk from z1 visits at or above target: a z2 that makes it the last step.
double firstZAtOrAbove(double z1, double target)
{
    double z = z1 + calc::startOffset;
    while (z < target)
        z += calc::stepSize;
    return z;
}

struct Outcomes {
    Registers r{untouched, untouched, untouched, untouched};
    calc::WalkResult result;
    std::vector<double> reports;
};

template <typename Walk>
Outcomes walk(const WalkCase& c, Walk sommatoria)
{
    Outcomes run;
    std::stop_source source;
    calc::WalkControl control{source.get_token(), [&](double fraction) {
        run.reports.push_back(fraction);
        if (run.reports.size() == c.stopAfterReports)
            source.request_stop();
    }};
    run.result = sommatoria(run.r, c.row, c.z1, c.z2, c.n, control);
    return run;
}

// Sum of |termine| over the steps the reference makes: bounds every partial sum.
double absoluteSum(const WalkCase& c, std::uint64_t steps)
{
    double sum = 0.0;
    double z = c.z1 + calc::startOffset;
    for (std::uint64_t i = 0; i < steps; ++i, z += calc::stepSize)
        sum += std::fabs(calc::integranda(c.row, z, c.n).value * calc::stepSize);
    return sum;
}

double ulp(double x) { return std::nextafter(std::fabs(x), INFINITY) - std::fabs(x); }

struct Config {
    const char* name;
    Kernel kernel;
    unsigned helpers; // ~0u: as many as calc::sommatoria takes
};

class FastWalk : public testing::TestWithParam<std::tuple<WalkCase, Config>> {};

TEST_P(FastWalk, MatchesTheReference)
{
    const auto& [c, config] = GetParam();
    if (!calc::fast::available(config.kernel))
        GTEST_SKIP() << "this processor lacks the instructions of that kernel";
    calc::fast::Options options{config.kernel, config.helpers};
    if (config.helpers == ~0u)
        options.helpers = calc::fast::fastestOptions().helpers;

    const Outcomes expected = walk(c, [](auto&&... a) { return calc::reference::sommatoria(a...); });
    const Outcomes actual = walk(c, [&](auto&&... a) { return calc::fast::sommatoria(a..., options); });

    ASSERT_EQ(actual.result.outcome, expected.result.outcome);
    EXPECT_EQ(actual.result.fault.kind, expected.result.fault.kind);
    EXPECT_EQ(actual.result.fault.z, expected.result.fault.z);
    EXPECT_EQ(actual.result.steps, expected.result.steps);
    EXPECT_EQ(actual.reports, expected.reports);
    EXPECT_EQ(actual.r.passo, expected.r.passo);
    if (config.kernel == Kernel::Portable) {
        EXPECT_EQ(actual.r.somma, expected.r.somma);
        EXPECT_EQ(actual.r.termine, expected.r.termine);
        EXPECT_EQ(actual.r.valore, expected.r.valore);
        return;
    }
    // Each term may differ by an ulp or two, and each rounded add by the ulp of its sum.
    const double bound = absoluteSum(c, expected.result.steps);
    const double steps = double(expected.result.steps);
    EXPECT_NEAR(actual.r.somma, expected.r.somma, 4 * steps * ulp(bound));
    EXPECT_NEAR(actual.r.termine, expected.r.termine, 4 * ulp(expected.r.termine));
    EXPECT_NEAR(actual.r.valore, expected.r.valore, 4 * ulp(expected.r.valore));
    if (expected.result.outcome == Outcome::Done) {
        EXPECT_EQ(calc::formatResult(actual.r.somma), calc::formatResult(expected.r.somma));
    }
}

// Wide walks go through the helper threads and wrap the ring of blocks many times; narrow ones
// stay on the caller's thread, and their short sums show a changed last bit of almost any term.
const WalkCase cases[] = {
    {"row1_wide", 1, 0.0, 0.5, 2},
    {"row2_wide", 2, 0.0, 0.5, 2},
    {"row3_wide", 3, 0.0, 0.5, 2},
    {"row4_wide", 4, 0.0, 0.5, 2},
    {"row5_wide", 5, 0.0, 0.5, 2},
    {"row6_wide", 6, 0.0, 0.5, 2},
    {"row7_wide", 7, 0.0, 0.5, 2},
    {"row8_wide", 8, 0.0, 0.5, 2},
    {"row3_across_zero", 3, -1.5, 1.5, 0},
    {"row8_across_zero", 8, -1.2, 0.9, 0},
    {"row1_narrow", 1, 0.41, 0.4103, 0},
    {"row2_narrow", 2, 0.3, 0.3002, 0},
    {"row3_narrow", 3, -2.2, -2.1997, 0},
    {"row4_narrow", 4, -0.73, -0.7297, 0},
    {"row5_narrow", 5, 0.55, 0.5503, 3},
    {"row6_narrow", 6, 0.2, 0.2003, 0},
    {"row8_narrow", 8, 1.7, 1.7003, 0},
    {"row7_narrow_fractional_n", 7, 0.61, 0.6103, 2.5},
    {"row1_beside_one", 1, 0.9, 0.99999, 0},
    {"row6_beside_one", 6, 0.95, 0.99999, 0},
    {"row2_beside_minus_one", 2, -0.99999, -0.9, 0},
    {"row4_beside_minus_one", 4, -0.99999, -0.95, 0},
    {"row7_from_zero_n0", 7, -0.0001, 0.1, 0},
    {"row5_from_zero_fractional_n", 5, -0.0001, 0.2, 0.5},
    {"row5_negative_whole_n_negative_z", 5, -0.5, -0.1, -1},
    {"row7_negative_whole_n", 7, 0.2, 0.4, -3},
    {"row5_fractional_n", 5, 0.1, 0.3, 2.5},
    {"row1_fault_first_step", 1, 0.9999, 2.0, 0},
    {"row6_fault_first_step_below_minus_one", 6, -1.5, 0.0, 0},
    {"row7_fault_first_step_power", 7, -0.5, 0.5, 2.5},
    {"row5_fault_first_step_zero_negative_n", 5, -0.0001, 0.5, -1},
    {"row4_fault_midway", 4, 0.5, 1.5, 0},
    {"row5_fault_midway_power_overflow", 5, -0.5, 0.5, -400},
    {"row2_fault_midway_narrow", 2, 0.9999 - 0.0003, 1.2, 0},
    {"row6_fault_last_step", 6, 0.8, firstZAtOrAbove(0.8, 1.0), 0},
    {"row1_zero_steps_reversed", 1, 5.0, 3.0, 0},
    {"row5_zero_steps_equal", 5, 0.5, 0.5, -1},
    {"row3_stuck_midway", 3, 0x1p34 - 0.3, 0x1p35, 0},
    {"row8_stuck_first_step", 8, 0x1p34, 0x1p35, 0},
    {"row3_stopped", 3, 0.0, 0.5, 0, 2},
    {"row7_stopped", 7, -0.9, 0.9, 3, 5},
    {"no_row_nine", 9, 0.0, 0.5, 0},
};

const Config configs[] = {
    {"portable_threads", Kernel::Portable, ~0u},
    {"portable_two_cores", Kernel::Portable, 1},
    {"portable_one_thread", Kernel::Portable, 0},
    {"avx2_threads", Kernel::Avx2, ~0u},
    {"avx512_threads", Kernel::Avx512, ~0u},
    {"avx512_one_thread", Kernel::Avx512, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, FastWalk,
                         testing::Combine(testing::ValuesIn(cases), testing::ValuesIn(configs)),
                         [](const auto& param) {
                             return std::string(std::get<0>(param.param).name) + "_"
                                 + std::get<1>(param.param).name;
                         });

// The helper threads serve one walk at a time; a walk that finds them busy still gets its own
// right result.
TEST(FastWalkThreads, WalksAtTheSameTimeEachMatchTheReference)
{
    Registers expected;
    calc::reference::sommatoria(expected, 4, 0.0, 0.3, 0.0);
    const calc::fast::Options options{Kernel::Portable, calc::fast::fastestOptions().helpers};
    std::vector<Registers> results(3);
    {
        std::vector<std::jthread> walkers;
        for (Registers& r : results)
            walkers.emplace_back([&r, &options] {
                calc::fast::sommatoria(r, 4, 0.0, 0.3, 0.0, {}, options);
            });
    }
    for (const Registers& r : results)
        EXPECT_EQ(r.somma, expected.somma);
}

} // namespace
