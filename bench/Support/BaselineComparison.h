#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace TessikBench {

template <typename Work>
double SecondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Seconds spent in the library and in its baseline over a whole benchmark run.
struct BaselineTotals {
    double librarySeconds = 0;
    double baselineSeconds = 0;

    double Ratio() const { return librarySeconds / baselineSeconds; }
};

// `seconds` spread over every iteration of the run and `countPerIteration` units of each, in
// nanoseconds per unit.
inline double NanosecondsPer(const benchmark::State& state, double seconds,
                             double countPerIteration) {
    return seconds * 1e9 / (static_cast<double>(state.iterations()) * countPerIteration);
}

// Times `library` and `baseline` once per iteration, in alternating order so that neither
// always runs on the warmer cache, and sets the library's time as the iteration's manual time
// (which counts only for benchmarks registered with UseManualTime).
template <typename Library, typename Baseline>
BaselineTotals TimeAgainstBaseline(benchmark::State& state, Library&& library,
                                   Baseline&& baseline) {
    BaselineTotals totals;
    bool libraryFirst = true;
    for (auto _ : state) {
        double seconds = 0;
        if (libraryFirst) {
            seconds = SecondsOf(library);
            totals.baselineSeconds += SecondsOf(baseline);
        } else {
            totals.baselineSeconds += SecondsOf(baseline);
            seconds = SecondsOf(library);
        }
        libraryFirst = !libraryFirst;
        totals.librarySeconds += seconds;
        state.SetIterationTime(seconds);
    }
    return totals;
}

// As TimeAgainstBaseline, and reports the items processed and the ratio of the two totals as
// the counter `ratioName`. On a noisy machine only the ratio is meant to be compared between
// runs.
template <typename Library, typename Baseline>
BaselineTotals CompareWithBaseline(benchmark::State& state, std::int64_t itemsPerIteration,
                                   const std::string& ratioName, Library&& library,
                                   Baseline&& baseline) {
    const BaselineTotals totals = TimeAgainstBaseline(state, library, baseline);
    state.SetItemsProcessed(state.iterations() * itemsPerIteration);
    state.counters[ratioName] = totals.Ratio();
    return totals;
}

}  // namespace TessikBench
