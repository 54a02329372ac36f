// The normal codec against the work it cannot avoid. The machine is noisy, so every benchmark
// times the codec and its baseline in alternating batches of the same run and reports the ratio
// ("codec/baseline"); only the ratio is meant to be compared between runs.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "EmptyCodec.h"
#include "Qel/Tessik/ObjectFactory.h"

namespace {

using Normal = std::array<float, 3>;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kBatch = 4096;
// As many random codes as the decoding table has entries, so that the reads spread over all of
// it rather than over a hot few kilobytes.
constexpr std::size_t kDecodeBatch = 65536;
constexpr std::uint16_t kNumCodes = 65144;

Qel::Tessik::IfcCodec& NormalCodec() {
    static Qel::Tessik::IfcCodec* codec = Qel::Tessik::ObjectFactory::GetCodec(
        "CodecNormal16Tessik", Qel::TypeInfo(Qel::TypeIdEnum::Float32, 3, 1),
        Qel::TypeInfo(Qel::TypeIdEnum::UInt16, 1, 1));
    return *codec;
}

std::vector<Normal> RandomUnitNormals() {
    std::mt19937 generator(7);
    std::normal_distribution<float> component;
    std::vector<Normal> normals(kBatch);
    for (Normal& normal : normals) {
        const Normal direction{component(generator), component(generator), component(generator)};
        const float length = std::hypot(direction[0], direction[1], direction[2]);
        normal = {direction[0] / length, direction[1] / length, direction[2] / length};
    }
    return normals;
}

std::vector<std::uint16_t> RandomCodes() {
    std::mt19937 generator(11);
    std::uniform_int_distribution<int> code(0, kNumCodes - 1);
    std::vector<std::uint16_t> codes(kDecodeBatch);
    for (std::uint16_t& c : codes) {
        c = static_cast<std::uint16_t>(code(generator));
    }
    return codes;
}

template <typename Work>
double SecondsOf(Work&& work) {
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs both batches once per iteration, in alternating order so that neither always runs on a
// warmer cache; the manual time is the codec's.
template <typename Codec, typename Baseline>
void CompareWithBaseline(benchmark::State& state, std::size_t batch, Codec&& codec,
                         Baseline&& baseline) {
    double codecSeconds = 0;
    double baselineSeconds = 0;
    bool codecFirst = true;
    for (auto _ : state) {
        double seconds = 0;
        if (codecFirst) {
            seconds = SecondsOf(codec);
            baselineSeconds += SecondsOf(baseline);
        } else {
            baselineSeconds += SecondsOf(baseline);
            seconds = SecondsOf(codec);
        }
        codecFirst = !codecFirst;
        codecSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * batch));
    state.counters["codec/baseline"] = codecSeconds / baselineSeconds;
}

// Baseline: one acosf and one atan2f per normal, on the same inputs.
void BM_EncodeAgainstAcosAtan2(benchmark::State& state) {
    const std::vector<Normal> normals = RandomUnitNormals();
    Qel::Tessik::IfcCodec& codec = NormalCodec();
    CompareWithBaseline(
        state, normals.size(),
        [&] {
            for (const Normal& normal : normals) {
                std::uint16_t code = 0;
                codec.Encode(normal.data(), &code);
                benchmark::DoNotOptimize(code);
            }
        },
        [&] {
            for (const Normal& normal : normals) {
                float angles = std::acos(normal[2]) + std::atan2(normal[1], normal[0]);
                benchmark::DoNotOptimize(angles);
            }
        });
}
BENCHMARK(BM_EncodeAgainstAcosAtan2)->UseManualTime();

// Baseline: a random read of a table with one float3 per code.
void DecodeAgainstTableRead(benchmark::State& state, Qel::Tessik::IfcCodec& codec) {
    const std::vector<std::uint16_t> codes = RandomCodes();
    const std::vector<Normal> table(kNumCodes, Normal{0.0f, 0.6f, 0.8f});
    Normal warmUp{};
    codec.Decode(codes.data(), warmUp.data());  // builds the decoding table outside the timing
    CompareWithBaseline(
        state, codes.size(),
        [&] {
            for (const std::uint16_t& code : codes) {
                Normal normal;
                codec.Decode(&code, normal.data());
                benchmark::DoNotOptimize(normal);
            }
        },
        [&] {
            for (const std::uint16_t code : codes) {
                Normal normal = table[code];
                benchmark::DoNotOptimize(normal);
            }
        });
}

void BM_DecodeAgainstTableRead(benchmark::State& state) {
    DecodeAgainstTableRead(state, NormalCodec());
}
BENCHMARK(BM_DecodeAgainstTableRead)->UseManualTime();

// The same comparison for a Decode that does nothing: how much of the ratio above is the
// virtual call alone.
void BM_EmptyDecodeAgainstTableRead(benchmark::State& state) {
    DecodeAgainstTableRead(state, CodecBenchmarks::GetEmptyCodec());
}
BENCHMARK(BM_EmptyDecodeAgainstTableRead)->UseManualTime();

}  // namespace
