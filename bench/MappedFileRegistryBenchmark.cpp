// Every release of a file-mapped array asks the registry whether another region still maps its
// file. Releasing N live mappings one by one should cost N log N in all, never a look through
// every live mapping per release. The complexity fit over N shows the growth.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Array/MappedFileRegistry.h"
#include "Support/GrowthFit.h"

namespace {

void ReleaseEachOfManyMappings(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    // Stand-ins for the regions: only their addresses are registered.
    const std::vector<char> regions(count);
    // A file per region, as when each tile of a data set is mapped from its own file.
    std::vector<std::string> fileKeys;
    for (std::size_t i = 0; i < count; ++i) {
        fileKeys.push_back("/data/survey/tiles/tile-" + std::to_string(i) + ".bin");
    }
    for (auto _ : state) {
        state.PauseTiming();
        {
            const Qel::MappedFileRegistry::Lock held;
            for (std::size_t i = 0; i < count; ++i) {
                Qel::MappedFileRegistry::Add(held, &regions[i], fileKeys[i]);
            }
        }
        state.ResumeTiming();
        for (std::size_t i = 0; i < count; ++i) {
            const Qel::MappedFileRegistry::Lock held;
            benchmark::DoNotOptimize(
                Qel::MappedFileRegistry::RemoveAndCheckOthers(held, &regions[i]));
        }
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(ReleaseEachOfManyMappings)->Apply(TessikBench::OverSizesForGrowthFit);
