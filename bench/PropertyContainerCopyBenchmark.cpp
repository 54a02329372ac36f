// Hosts copy entries between containers one at a time: N single copies should cost what they
// copy, N log N in all with the ordered maps, and never a walk over a whole tree per copy. The
// complexity fit over N shows the growth; each entry is a nested container, so that the checks
// against copying a container into itself run on every copy.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Qel/PropertyContainer.h"
#include "Support/GrowthFit.h"

namespace {

const Qel::TypeInfo kI32 = Qel::TypeInfo::Make<std::int32_t>(1, 1);

std::vector<std::string> EntryNames(std::int64_t count) {
    std::vector<std::string> names;
    for (std::int64_t i = 0; i < count; ++i) {
        names.push_back("entry" + std::to_string(i));
    }
    return names;
}

// A nested container under the name, holding one value.
void AddNestedEntry(Qel::PropertyContainer& container, const std::string& name,
                    std::int32_t value) {
    container.Set((name + "/value").c_str(), kI32, &value);
}

void CopyFromEachEntryOfAWideSource(benchmark::State& state) {
    const std::vector<std::string> names = EntryNames(state.range(0));
    Qel::PropertyContainer source;
    for (std::size_t i = 0; i < names.size(); ++i) {
        AddNestedEntry(source, names[i], static_cast<std::int32_t>(i));
    }
    for (auto _ : state) {
        Qel::PropertyContainer target;
        for (const std::string& name : names) {
            benchmark::DoNotOptimize(target.CopyFrom(name.c_str(), source));
        }
    }
    state.SetComplexityN(state.range(0));
}

void CopyAllFromManyOneEntryContainers(benchmark::State& state) {
    const std::vector<std::string> names = EntryNames(state.range(0));
    std::vector<Qel::PropertyContainer> sources(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        AddNestedEntry(sources[i], names[i], static_cast<std::int32_t>(i));
    }
    for (auto _ : state) {
        Qel::PropertyContainer target;
        for (const Qel::PropertyContainer& source : sources) {
            benchmark::DoNotOptimize(target.CopyAllFrom(source));
        }
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(CopyFromEachEntryOfAWideSource)->Apply(TessikBench::OverSizesForGrowthFit);
BENCHMARK(CopyAllFromManyOneEntryContainers)->Apply(TessikBench::OverSizesForGrowthFit);
