// Data map transfers against the copy they cannot avoid: a block memcpy for packed elements, a
// loop with the element size fixed at compile time for strided ones, and for an entry with a
// codec the codec's own calls, a table read per code and the codec's inline encoding. Each reports
// "library/baseline", the ratio of the two times.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Codecs/NormalEncoding.h"
#include "Qel/Tessik/DataMap.h"
#include "Support/BaselineComparison.h"

namespace {

using Qel::TypeIdEnum;
using Qel::TypeInfo;
using Qel::Tessik::DataMap;
using Qel::Tessik::DataMapIterator;
using TessikBench::CompareWithBaseline;
using Normal = std::array<float, 3>;

const TypeInfo kU32(TypeIdEnum::UInt32, 1, 1);
const TypeInfo kU16(TypeIdEnum::UInt16, 1, 1);
const TypeInfo kF32x3(TypeIdEnum::Float32, 3, 1);
constexpr const char* kRatio = "library/baseline";
constexpr std::uint64_t kStride = 32;
constexpr std::uint64_t kStridedCount = 1 << 16;
constexpr std::uint64_t kCodecCount = 1 << 16;
constexpr std::uint16_t kNumNormalCodes = 65144;

// A map whose entry "V" holds its client type in an own buffer of `count` elements.
DataMap MapWithBuffer(const TypeInfo& clientType, const TypeInfo& storageType,
                      const char* codecName, std::uint64_t count) {
    DataMap map;
    map.SetMaxDataSize(count);
    map.AddDataEntry("V", clientType, storageType, codecName);
    map.GetDataPtr("V", clientType, 0);
    return map;
}

std::vector<unsigned char> FilledBytes(std::uint64_t count) {
    std::vector<unsigned char> bytes(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<unsigned char>(i * 13);
    }
    return bytes;
}

// Packed u32 elements written into or read out of an entry, against one memcpy of as many bytes.
void PackedAgainstMemcpy(benchmark::State& state, bool readOut) {
    const auto bytes = static_cast<std::uint64_t>(state.range(0));
    const std::uint64_t count = bytes / sizeof(std::uint32_t);
    DataMap map = MapWithBuffer(kU32, kU32, nullptr, count);
    DataMapIterator entry = map.find("V");
    const std::vector<unsigned char> source = FilledBytes(bytes);
    entry.WriteData(kU32, source.data(), count, 0, 0);
    std::vector<unsigned char> read(bytes);
    std::vector<unsigned char> target(bytes);
    CompareWithBaseline(
        state, static_cast<std::int64_t>(bytes), kRatio,
        [&] {
            benchmark::DoNotOptimize(readOut ? entry.ReadData(kU32, read.data(), count, 0)
                                             : entry.WriteData(kU32, source.data(), count, 0, 0));
        },
        [&] {
            std::memcpy(target.data(), source.data(), bytes);
            benchmark::DoNotOptimize(target.data());
        });
}
BENCHMARK_CAPTURE(PackedAgainstMemcpy, Write, false)->Arg(1 << 20)->Arg(64 << 20)->UseManualTime();
BENCHMARK_CAPTURE(PackedAgainstMemcpy, Read, true)->Arg(1 << 20)->Arg(64 << 20)->UseManualTime();

// Twelve-byte elements, one per 32-byte slot of the caller's buffer, into a packed entry.
void BM_StridedWriteAgainstFixedSizeLoop(benchmark::State& state) {
    DataMap map = MapWithBuffer(kF32x3, kF32x3, nullptr, kStridedCount);
    DataMapIterator entry = map.find("V");
    const std::vector<unsigned char> slots = FilledBytes(kStridedCount * kStride);
    std::vector<unsigned char> target(kStridedCount * 12);
    CompareWithBaseline(
        state, kStridedCount, kRatio,
        [&] {
            benchmark::DoNotOptimize(
                entry.WriteData(kF32x3, slots.data(), kStridedCount, kStride, 0));
        },
        [&] {
            for (std::uint64_t i = 0; i < kStridedCount; ++i) {
                std::memcpy(target.data() + i * 12, slots.data() + i * kStride, 12);
            }
            benchmark::DoNotOptimize(target.data());
        });
}
BENCHMARK(BM_StridedWriteAgainstFixedSizeLoop)->UseManualTime();

// A packed entry read out into 32-byte slots.
void BM_StridedReadAgainstFixedSizeLoop(benchmark::State& state) {
    DataMap map = MapWithBuffer(kF32x3, kF32x3, nullptr, kStridedCount);
    DataMapIterator entry = map.find("V");
    const std::vector<unsigned char> packed = FilledBytes(kStridedCount * 12);
    entry.WriteData(kF32x3, packed.data(), kStridedCount, 0, 0);
    std::vector<unsigned char> slots(kStridedCount * kStride);
    std::vector<unsigned char> target(kStridedCount * kStride);
    CompareWithBaseline(
        state, kStridedCount, kRatio,
        [&] {
            benchmark::DoNotOptimize(entry.ReadData(kF32x3, slots.data(), kStridedCount, kStride));
        },
        [&] {
            for (std::uint64_t i = 0; i < kStridedCount; ++i) {
                std::memcpy(target.data() + i * kStride, packed.data() + i * 12, 12);
            }
            benchmark::DoNotOptimize(target.data());
        });
}
BENCHMARK(BM_StridedReadAgainstFixedSizeLoop)->UseManualTime();

std::vector<std::uint16_t> SpreadCodes() {
    std::vector<std::uint16_t> codes(kCodecCount);
    for (std::uint64_t i = 0; i < kCodecCount; ++i) {
        codes[i] = static_cast<std::uint16_t>((i * 40503) % kNumNormalCodes);
    }
    return codes;
}

// An entry of normals stored as codes, written once from SpreadCodes() so that the codec's
// decoding table is built before any timing.
struct CodedNormals {
    CodedNormals() { entry.WriteData(kU16, codes.data(), kCodecCount, 0, 0); }

    DataMap map = MapWithBuffer(kF32x3, kU16, "CodecNormal16Tessik", kCodecCount);
    DataMapIterator entry = map.find("V");
    Qel::Tessik::IfcCodec& codec = *entry.GetCodec();
    const std::vector<std::uint16_t> codes = SpreadCodes();
};

// Reports, besides the ratio, the library's extra time per element over the baseline.
template <typename Library, typename CodecCalls>
void CompareWithCodecCalls(benchmark::State& state, Library&& library, CodecCalls&& codecCalls) {
    const auto totals = CompareWithBaseline(state, kCodecCount, kRatio, library, codecCalls);
    state.counters["overhead ns/element"] = TessikBench::NanosecondsPer(
        state, totals.librarySeconds - totals.baselineSeconds, kCodecCount);
}

// Codes in, decoded into the entry's normals, against the codec's Decode called in a loop.
void BM_CodecWriteAgainstDecodeLoop(benchmark::State& state) {
    CodedNormals coded;
    std::vector<Normal> normals(kCodecCount);
    CompareWithCodecCalls(
        state,
        [&] {
            benchmark::DoNotOptimize(
                coded.entry.WriteData(kU16, coded.codes.data(), kCodecCount, 0, 0));
        },
        [&] {
            for (std::uint64_t i = 0; i < kCodecCount; ++i) {
                coded.codec.Decode(&coded.codes[i], normals[i].data());
            }
            benchmark::DoNotOptimize(normals.data());
        });
}
BENCHMARK(BM_CodecWriteAgainstDecodeLoop)->UseManualTime();

// The entry's normals read out as codes, against `encodeOne` (codec, normal, code) applied to
// each of them in a loop.
template <typename EncodeOne>
void CodesReadAgainst(benchmark::State& state, EncodeOne&& encodeOne) {
    CodedNormals coded;
    const void* held = nullptr;
    coded.entry.GetDataPtr(kF32x3, held, 0);
    const auto* normals = static_cast<const Normal*>(held);
    std::vector<std::uint16_t> read(kCodecCount);
    std::vector<std::uint16_t> target(kCodecCount);
    CompareWithCodecCalls(
        state,
        [&] { benchmark::DoNotOptimize(coded.entry.ReadData(kU16, read.data(), kCodecCount, 0)); },
        [&] {
            for (std::uint64_t i = 0; i < kCodecCount; ++i) {
                encodeOne(coded.codec, normals[i], target[i]);
            }
            benchmark::DoNotOptimize(target.data());
        });
}

// Against the codec's Encode called in a loop.
void BM_CodecReadAgainstEncodeLoop(benchmark::State& state) {
    CodesReadAgainst(state, [](Qel::Tessik::IfcCodec& codec, const Normal& normal,
                               std::uint16_t& code) { codec.Encode(normal.data(), &code); });
}
BENCHMARK(BM_CodecReadAgainstEncodeLoop)->UseManualTime();

// Codes in (packed, or one per `state.range(0)`-byte slot), decoded into the entry's normals,
// against a plain loop that reads a table of normals for each code: the built-in codec's runs
// cost no call per element.
void BM_NormalCodesWriteAgainstTableRead(benchmark::State& state) {
    const auto codeStride = static_cast<std::uint64_t>(state.range(0));
    const std::uint64_t codeStep = codeStride != 0 ? codeStride : sizeof(std::uint16_t);
    CodedNormals coded;
    std::vector<unsigned char> slots(kCodecCount * codeStep);
    for (std::uint64_t i = 0; i < kCodecCount; ++i) {
        std::memcpy(slots.data() + i * codeStep, &coded.codes[i], sizeof(std::uint16_t));
    }
    std::vector<Normal> table(kNumNormalCodes);
    for (std::uint16_t code = 0; code < kNumNormalCodes; ++code) {
        coded.codec.Decode(&code, table[code].data());
    }
    std::vector<Normal> normals(kCodecCount);
    CompareWithBaseline(
        state, kCodecCount, kRatio,
        [&] {
            benchmark::DoNotOptimize(
                coded.entry.WriteData(kU16, slots.data(), kCodecCount, codeStride, 0));
        },
        [&] {
            for (std::uint64_t i = 0; i < kCodecCount; ++i) {
                std::uint16_t code = 0;
                std::memcpy(&code, slots.data() + i * codeStep, sizeof code);
                normals[i] = table[code];
            }
            benchmark::DoNotOptimize(normals.data());
        });
}
BENCHMARK(BM_NormalCodesWriteAgainstTableRead)->Arg(0)->Arg(kStride)->UseManualTime();

// Against a loop of the codec's own inline encoding: the built-in codec's runs cost no call per
// element.
void BM_NormalsReadAgainstInlineEncode(benchmark::State& state) {
    CodesReadAgainst(state, [](Qel::Tessik::IfcCodec&, const Normal& normal, std::uint16_t& code) {
        code = Qel::Tessik::NormalEncoding::EncodeNormal(normal[0], normal[1], normal[2]);
    });
}
BENCHMARK(BM_NormalsReadAgainstInlineEncode)->UseManualTime();

}  // namespace
