// DrawTicket followed by SortTicket, side by side with a plain peer on the same generator:
// std::sample of 1..maximum followed by std::sort. Both reseed from the clock first, as a
// press of CHOOSE does, so the figures compare the draw and the ordering alone. Prints the
// figures of Google Benchmark and then the ratio of each pair. The machine's load moves the
// figures; --benchmark_repetitions=N makes the ratios medians.

#include "core/RandomSource.h"
#include "core/Ticket.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace {

void drawAndSort(benchmark::State& state, int maximum, int count)
{
    for (auto _ : state) {
        std::string ticket = SortTicket(DrawTicket(maximum, count), count);
        benchmark::DoNotOptimize(ticket);
    }
}

void samplePeer(benchmark::State& state, int maximum, int count)
{
    std::vector<int> population(maximum);
    std::iota(population.begin(), population.end(), 1);
    RandomSource& random = processRandomSource();
    for (auto _ : state) {
        random.reseed(readSeedClock());
        std::vector<int> picked(count);
        std::sample(population.begin(), population.end(), picked.begin(), count, random);
        std::sort(picked.begin(), picked.end());
        benchmark::DoNotOptimize(picked.data());
        benchmark::ClobberMemory();
    }
}

// Keeps the console output and notes the time per iteration of every benchmark: of its one
// run, or with --benchmark_repetitions the median of its runs.
class RatioReporter : public benchmark::ConsoleReporter {
    // Google Benchmark 1.8 tells a run that failed or was skipped by its `skipped`, older
    // releases by `error_occurred`.
    static bool failed(const auto& run)
    {
        if constexpr (requires { run.skipped; })
            return bool(run.skipped);
        else
            return run.error_occurred;
    }

public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (failed(run))
                continue;
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Iteration && !medianSeen.contains(name))
                nanoseconds[name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                nanoseconds[name] = run.GetAdjustedRealTime();
                medianSeen[name] = true;
            }
        }
    }
    std::map<std::string, bool> medianSeen;
    std::map<std::string, double> nanoseconds;
};

struct Size {
    int maximum;
    int count;
    std::string label() const { return std::to_string(maximum) + "/" + std::to_string(count); }
};

constexpr Size sizes[] = {{49, 6}, {99, 99}};

}  // namespace

int main(int argc, char** argv)
{
    for (const Size& size : sizes) {
        benchmark::RegisterBenchmark(("DrawTicket+SortTicket/" + size.label()).c_str(), drawAndSort,
                                     size.maximum, size.count);
        benchmark::RegisterBenchmark(("sample+sort/" + size.label()).c_str(), samplePeer, size.maximum,
                                     size.count);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n%-8s %14s %14s %8s\n", "size", "ticket ns", "peer ns", "ratio");
    for (const Size& size : sizes) {
        const auto ours = reporter.nanoseconds.find("DrawTicket+SortTicket/" + size.label());
        const auto peer = reporter.nanoseconds.find("sample+sort/" + size.label());
        if (ours == reporter.nanoseconds.end() || peer == reporter.nanoseconds.end())
            continue;  // filtered out on the command line
        std::printf("%-8s %14.1f %14.1f %7.2fx\n", size.label().c_str(), ours->second, peer->second,
                    ours->second / peer->second);
    }
    return 0;
}
