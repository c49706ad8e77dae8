// A system that runs out of threads while the walk's helper threads start: the walk goes on with
// those it got. Its own binary, since its pthread_create stands in front of everyone's.
#include "calc/fast/fastwalk.h"
#include "calc/fast/workerpool.h"
#include "calc/reference.h"
#include "named.h"
#include "threadrefusal.h"

#include <atomic>
#include <bit>
#include <cstdint>

namespace {

struct ShortageCase {
    const char* name;
    unsigned asked;
    int allowed;
};

class ThreadShortage : public testing::TestWithParam<ShortageCase> {};

TEST_P(ThreadShortage, PoolKeepsTheThreadsItGot)
{
    const ShortageCase& c = GetParam();
    std::atomic<unsigned> ran{0};
    {
        const ThreadRefusal refusal(c.allowed);
        calc::fast::WorkerPool pool(c.asked);
        ASSERT_EQ(pool.size(), static_cast<unsigned>(c.allowed));
        pool.start(pool.size(), [&ran](unsigned) { ran.fetch_add(1); });
        pool.finish();
    }
    EXPECT_EQ(ran.load(), static_cast<unsigned>(c.allowed));
}

INSTANTIATE_TEST_SUITE_P(Cases, ThreadShortage, testing::Values(
    ShortageCase{"none_started", 4, 0},
    ShortageCase{"some_started", 4, 2},
    ShortageCase{"one_started", 3, 1}),
    rowName<ShortageCase>);

// Whenever the walk's threads are first made in this process, the sum is the reference's.
TEST(ThreadShortage, WalkWithTheThreadsItGotMatchesTheReference)
{
    const ThreadRefusal refusal(1);
    calc::Registers fast;
    calc::Registers reference;
    const calc::WalkResult walked = calc::fast::sommatoria(
        fast, 3, 0.0, 0.5, 0.0, {}, {calc::fast::Kernel::Portable, 3});
    calc::reference::sommatoria(reference, 3, 0.0, 0.5, 0.0);
    EXPECT_EQ(walked.outcome, calc::Outcome::Done);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(fast.somma), std::bit_cast<std::uint64_t>(reference.somma));
}

} // namespace
