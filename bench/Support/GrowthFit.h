#pragma once

#include <benchmark/benchmark.h>

namespace TessikBench {

// Sizes from 256 to 16,384, doubling, with Google Benchmark's fit of the growth over them (the
// benchmark sets its complexity N).
inline void OverSizesForGrowthFit(benchmark::internal::Benchmark* benchmark) {
    benchmark->RangeMultiplier(2)
        ->Range(1 << 8, 1 << 14)
        ->Unit(benchmark::kMillisecond)
        ->Complexity();
}

}  // namespace TessikBench
