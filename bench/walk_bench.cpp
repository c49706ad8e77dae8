// Nanoseconds per step of the walk, each row over [0, 0.5], beside the bare chain of dependent
// additions that every walk ends in: the reference walk, the walk callers get, and that walk with
// scalar libm only. The ratios at the end are what to compare across machines.
#include "calc/fast/fastwalk.h"
#include "calc/reference.h"
#include "calc/walk.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr double z1 = 0.0;
constexpr double z2 = 0.5;
constexpr double n = 2.0;
constexpr std::int64_t stepsPerWalk = 499901;

void bareChain(benchmark::State& state)
{
    volatile double source = 1.2345e-7;
    for (auto _ : state) {
        const double termine = source;
        double somma = 0.0;
        for (std::int64_t i = 0; i < stepsPerWalk; ++i)
            somma = termine + somma;
        benchmark::DoNotOptimize(somma);
    }
    state.SetItemsProcessed(state.iterations() * stepsPerWalk);
}
BENCHMARK(bareChain)->Name("floor/bare_chain")->Unit(benchmark::kMillisecond);

template <auto Walk>
void walk(benchmark::State& state)
{
    const int row = static_cast<int>(state.range(0));
    calc::Registers r;
    std::uint64_t steps = 0;
    for (auto _ : state) {
        steps = Walk(r, row, z1, z2, n, {}).steps;
        benchmark::DoNotOptimize(r.somma);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(steps));
}
BENCHMARK(walk<calc::reference::sommatoria>)->Name("reference")->DenseRange(1, 8)->Unit(benchmark::kMillisecond);
BENCHMARK(walk<calc::sommatoria>)->Name("walk")->DenseRange(1, 8)->Unit(benchmark::kMillisecond);

// The same walk where the processor has no vector instructions to offer: scalar libm terms.
calc::WalkResult portableWalk(calc::Registers& r, int row, double a, double b, double e,
                              const calc::WalkControl& control)
{
    calc::fast::Options options = calc::fast::fastestOptions();
    options.kernel = calc::fast::Kernel::Portable;
    return calc::fast::sommatoria(r, row, a, b, e, control, options);
}
BENCHMARK(walk<portableWalk>)->Name("portable")->DenseRange(1, 8)->Unit(benchmark::kMillisecond);

// Keeps the console output and remembers each run's time per step for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                nsPerStep_[run.benchmark_name()] = run.GetAdjustedRealTime() * 1e6 / double(stepsPerWalk);
    }

    void printRatios() const
    {
        const auto floor = nsPerStep_.find("floor/bare_chain");
        if (floor == nsPerStep_.end())
            return;
        std::printf("\n%-16s %10s %14s %16s\n", "walk", "ns/step", "x bare chain",
                    "reference / this");
        for (const auto& [name, ns] : nsPerStep_) {
            std::printf("%-16s %10.2f %14.2f", name.c_str(), ns, ns / floor->second);
            // The same row of the reference walk, for "walk/3" and "portable/3" alike.
            const std::size_t slash = name.find('/');
            const auto reference = slash == std::string::npos
                ? nsPerStep_.end()
                : nsPerStep_.find("reference" + name.substr(slash));
            if (reference != nsPerStep_.end() && name.compare(0, slash, "reference") != 0)
                std::printf(" %16.1f", reference->second / ns);
            std::printf("\n");
        }
        std::printf("cores: %u\n", std::thread::hardware_concurrency());
    }

private:
    std::map<std::string, double> nsPerStep_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
