// Nanoseconds per step of the walk, each row over [0, 0.5], beside the bare chain of dependent
// additions that every walk ends in. The ratios at the end are what to compare across machines.
#include "calc/walk.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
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
        std::printf("\n%-16s %10s %14s\n", "walk", "ns/step", "x bare chain");
        for (const auto& [name, ns] : nsPerStep_)
            std::printf("%-16s %10.2f %14.2f\n", name.c_str(), ns, ns / floor->second);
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
