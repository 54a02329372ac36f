// The normal codec against the work it cannot avoid. The machine is noisy, so every benchmark
// times the codec and its baseline in alternating batches of the same run and reports the ratio
// ("codec/baseline"); only the ratio is meant to be compared between runs.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "EmptyCodec.h"
#include "Qel/Tessik/ObjectFactory.h"
#include "Support/BaselineComparison.h"

namespace {

using Normal = std::array<float, 3>;
using TessikBench::CompareWithBaseline;

constexpr std::size_t kBatch = 4096;
// As many random codes as the decoding table has entries, so that the reads spread over all of
// it rather than over a hot few kilobytes.
constexpr std::size_t kDecodeBatch = 65536;
constexpr std::uint16_t kNumCodes = 65144;
constexpr const char* kRatio = "codec/baseline";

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

// Baseline: one acosf and one atan2f per normal, on the same inputs.
void BM_EncodeAgainstAcosAtan2(benchmark::State& state) {
    const std::vector<Normal> normals = RandomUnitNormals();
    Qel::Tessik::IfcCodec& codec = NormalCodec();
    CompareWithBaseline(
        state, static_cast<std::int64_t>(normals.size()), kRatio,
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
        state, static_cast<std::int64_t>(codes.size()), kRatio,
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
