// Strict conversion of a run against a plain cast loop of the same pair, timed in the same run.
// The "ratio" counter is strict time over plain time; the strict checks should keep it at or
// below 2.5.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "Qel/CastHelper.h"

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

template <typename Function>
double Seconds(Function&& function) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRepeats; ++i) {
        function();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <typename From, typename To>
void StrictAgainstPlain(benchmark::State& state, double lowest, double highest) {
    const std::vector<From> source = Values<From>(lowest, highest);
    std::vector<To> destination(kRun);
    const Qel::TypeInfo kDestination = Qel::TypeInfo::Make<To>(1, 1);
    double strict = 0;
    double plain = 0;
    for (auto _ : state) {
        strict += Seconds([&] {
            auto result =
                Qel::CastCopyTemplate(source.data(), kDestination, destination.data(), kRun);
            benchmark::DoNotOptimize(result);
            benchmark::DoNotOptimize(destination.data());
            benchmark::ClobberMemory();
        });
        plain += Seconds([&] {
            PlainCast(source.data(), destination.data(), kRun);
            benchmark::DoNotOptimize(destination.data());
            benchmark::ClobberMemory();
        });
    }
    state.counters["strict_ns_per_run"] = 1e9 * strict / (kRepeats * state.iterations());
    state.counters["plain_ns_per_run"] = 1e9 * plain / (kRepeats * state.iterations());
    state.counters["ratio"] = strict / plain;
    state.SetItemsProcessed(state.iterations() * kRepeats * kRun);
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
