#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace TessikBench {

// Seconds spent in the library and in its baseline over a whole benchmark run.
struct BaselineTotals {
    double librarySeconds = 0;
    double baselineSeconds = 0;
};

// Times `library` and `baseline` once per iteration, in alternating order so that neither
// always runs on the warmer cache, and reports the library's time as the manual time and the
// ratio of the two totals as the counter `ratioName`. On a noisy machine only the ratio is
// meant to be compared between runs.
template <typename Library, typename Baseline>
BaselineTotals CompareWithBaseline(benchmark::State& state, std::int64_t itemsPerIteration,
                                   const std::string& ratioName, Library&& library,
                                   Baseline&& baseline) {
    using Clock = std::chrono::steady_clock;
    const auto secondsOf = [](auto& work) {
        const Clock::time_point start = Clock::now();
        work();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    BaselineTotals totals;
    bool libraryFirst = true;
    for (auto _ : state) {
        double seconds = 0;
        if (libraryFirst) {
            seconds = secondsOf(library);
            totals.baselineSeconds += secondsOf(baseline);
        } else {
            totals.baselineSeconds += secondsOf(baseline);
            seconds = secondsOf(library);
        }
        libraryFirst = !libraryFirst;
        totals.librarySeconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.SetItemsProcessed(state.iterations() * itemsPerIteration);
    state.counters[ratioName] = totals.librarySeconds / totals.baselineSeconds;
    return totals;
}

}  // namespace TessikBench
