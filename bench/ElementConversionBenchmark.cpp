// Strict conversion of a run against a plain cast loop of the same pair, timed in the same run.
// The "ratio" counter is strict time over plain time; the strict checks should keep it at or
// below 2.5.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "Qel/CastHelper.h"
#include "Support/BaselineComparison.h"

namespace {

constexpr std::size_t kRun = 4096;
constexpr int kRepeats = 32;  // runs per clock reading, so that reading the clock costs little

template <typename From, typename To>
__attribute__((noinline)) void PlainCast(const From* src, To* dst, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        dst[i] = static_cast<To>(src[i]);
    }
}

// Values that every tested pair carries over, so that the strict path runs all of its passes.
template <typename From>
std::vector<From> Values(double lowest, double highest) {
    std::mt19937_64 random(42);
    std::uniform_int_distribution<std::int64_t> pick(static_cast<std::int64_t>(lowest),
                                                     static_cast<std::int64_t>(highest));
    std::vector<From> values(kRun);
    for (From& value : values) {
        value = static_cast<From>(pick(random));
    }
    return values;
}

// The work `kRepeats` times over, as one timed unit.
template <typename Function>
auto Repeated(Function&& function) {
    return [&function] {
        for (int i = 0; i < kRepeats; ++i) {
            function();
        }
    };
}

template <typename From, typename To>
void StrictAgainstPlain(benchmark::State& state, double lowest, double highest) {
    const std::vector<From> source = Values<From>(lowest, highest);
    std::vector<To> destination(kRun);
    const Qel::TypeInfo kDestination = Qel::TypeInfo::Make<To>(1, 1);
    const auto strict = [&] {
        auto result = Qel::CastCopyTemplate(source.data(), kDestination, destination.data(), kRun);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    };
    const auto plain = [&] {
        PlainCast(source.data(), destination.data(), kRun);
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    };
    const TessikBench::BaselineTotals totals = TessikBench::CompareWithBaseline(
        state, kRepeats * kRun, "ratio", Repeated(strict), Repeated(plain));
    state.counters["strict_ns_per_run"] =
        TessikBench::NanosecondsPer(state, totals.librarySeconds, kRepeats);
    state.counters["plain_ns_per_run"] =
        TessikBench::NanosecondsPer(state, totals.baselineSeconds, kRepeats);
}

void Int32ToInt16(benchmark::State& state) {
    StrictAgainstPlain<std::int32_t, std::int16_t>(state, -32768, 32767);
}
void Float64ToFloat32(benchmark::State& state) {
    StrictAgainstPlain<double, float>(state, -1e6, 1e6);
}
void UInt64ToFloat64(benchmark::State& state) {
    StrictAgainstPlain<std::uint64_t, double>(state, 0, 9007199254740992.0);
}
void Float64ToUInt8(benchmark::State& state) {
    StrictAgainstPlain<double, std::uint8_t>(state, 0, 255);
}

BENCHMARK(Int32ToInt16);
BENCHMARK(Float64ToFloat32);
BENCHMARK(UInt64ToFloat64);
BENCHMARK(Float64ToUInt8);

}  // namespace
