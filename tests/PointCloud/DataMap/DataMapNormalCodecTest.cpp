#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "DataMapTypes.h"
#include "Qel/Tessik/DataMap.h"

// Transfers through the built-in normal codec convert whole runs at once; every element must
// come out bit for bit as the codec's own Encode and Decode, called one by one, give it.
namespace Qel::Tessik {
namespace {

using namespace Qel::Testing;
using Normal = std::array<float, 3>;

constexpr std::size_t kNormalSize = sizeof(Normal);
constexpr std::size_t kCodeSize = sizeof(std::uint16_t);
constexpr std::uint64_t kEveryCode = std::numeric_limits<std::uint16_t>::max() + 1;
constexpr std::uint64_t kNumNormalCodes = 65144;

struct Layout {
    const char* label;
    std::uint64_t codeStride;    // the caller's codes; 0: packed
    std::uint64_t normalStride;  // 0: the entry's own packed buffer; else a caller's buffer
};

const Layout kLayouts[] = {
    {"packed", 0, 0},
    {"strided codes", 6, 0},
    {"normals in a caller's strided buffer", 0, 16},
    {"both strided", 4, 20},
};

std::size_t StepOf(std::uint64_t stride, std::size_t elementSize) {
    return stride != 0 ? stride : elementSize;
}

// Entry "N" of normals stored as u16 codes, with room for `count` normals.
class NormalEntry {
public:
    NormalEntry(std::uint64_t count, std::uint64_t normalStride)
        : step(StepOf(normalStride, kNormalSize)) {
        EXPECT_TRUE(map.AddDataEntry("N", kF32x3, kU16, kNormalCodec).IsOk());
        if (normalStride == 0) {
            map.SetMaxDataSize(count);
            normals = static_cast<unsigned char*>(map.GetDataPtr("N", kF32x3, 0));
        } else {
            callers.assign(count * step, 0xA5);
            normals = callers.data();
            EXPECT_TRUE(map.SetDataPtr("N", kF32x3, normals, count, normalStride));
        }
        EXPECT_NE(normals, nullptr);
    }

    DataMapIterator Find() { return map.find("N"); }
    IfcCodec& Codec() { return *map.find("N").GetCodec(); }
    unsigned char* NormalAt(std::size_t index) { return normals + index * step; }
    bool Hold(std::uint64_t count) { return map.SetDataSize(count); }

private:
    DataMap map;
    std::vector<unsigned char> callers;
    unsigned char* normals = nullptr;
    std::size_t step;
};

std::uint16_t CodeIn(const unsigned char* bytes) {
    std::uint16_t code = 0;
    std::memcpy(&code, bytes, kCodeSize);
    return code;
}

TEST(DataMapNormalCodecTest, EveryCodeDecodesAsDecodeDoes) {
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.label);
        const std::size_t codeStep = StepOf(layout.codeStride, kCodeSize);
        std::vector<unsigned char> codes(kEveryCode * codeStep, 0x5A);
        for (std::uint64_t code = 0; code < kEveryCode; ++code) {
            const auto value = static_cast<std::uint16_t>(code);
            std::memcpy(codes.data() + code * codeStep, &value, kCodeSize);
        }
        NormalEntry entry(kEveryCode, layout.normalStride);
        ASSERT_EQ(entry.Find().WriteData(kU16, codes.data(), kEveryCode, layout.codeStride, 0),
                  kEveryCode);
        for (std::uint64_t code = 0; code < kEveryCode; ++code) {
            unsigned char one[kNormalSize];
            entry.Codec().Decode(codes.data() + code * codeStep, one);
            ASSERT_EQ(std::memcmp(entry.NormalAt(code), one, kNormalSize), 0) << "code " << code;
        }
    }
}

// The edge cases of the codec's own tests, every direction it decodes to, and random vectors
// around unit length, some of which it rejects.
std::vector<Normal> NormalsToEncode(IfcCodec& codec) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    std::vector<Normal> normals = {
        {0, 0, 1},
        {0, 0, -1},
        {1, 0, 0},
        {-1, 0, 0},
        {0, 1, 0},
        {0, -1, 0},
        {-1, -0.0f, 0},  // azimuth -pi
        {-1, -1e-9f, 0},
        {-0.005f, -0.0f, 0.9999875f},  // azimuth -pi at the poles
        {-0.005f, -0.0f, -0.9999875f},
        {1.09f, 0, 0},  // still accepted
        {0, 0, 1.05f},  // clamped
        {2, 0, 0},      // the rest are rejected
        {0.5f, 0, 0},
        {0, 0, 0},
        {nan, 0, 0},
        {0, infinity, 0},
        {0, 0, -infinity},
    };
    for (std::uint64_t code = 0; code < kNumNormalCodes; ++code) {
        const auto value = static_cast<std::uint16_t>(code);
        Normal decoded;
        codec.Decode(&value, decoded.data());
        normals.push_back(decoded);
    }
    std::mt19937 generator(4099);
    std::normal_distribution<float> component;
    std::uniform_real_distribution<float> scale(0.85f, 1.12f);
    for (int sample = 0; sample < 20000; ++sample) {
        const Normal direction{component(generator), component(generator), component(generator)};
        const float factor =
            scale(generator) / std::hypot(direction[0], direction[1], direction[2]);
        normals.push_back({direction[0] * factor, direction[1] * factor, direction[2] * factor});
    }
    return normals;
}

TEST(DataMapNormalCodecTest, NormalsEncodeAsEncodeDoes) {
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.label);
        NormalEntry probe(1, 0);
        const std::vector<Normal> normals = NormalsToEncode(probe.Codec());
        NormalEntry entry(normals.size(), layout.normalStride);
        for (std::size_t i = 0; i < normals.size(); ++i) {
            std::memcpy(entry.NormalAt(i), normals[i].data(), kNormalSize);
        }
        ASSERT_TRUE(entry.Hold(normals.size()));
        const std::size_t codeStep = StepOf(layout.codeStride, kCodeSize);
        std::vector<unsigned char> codes(normals.size() * codeStep, 0x5A);
        ASSERT_EQ(entry.Find().ReadData(kU16, codes.data(), normals.size(), layout.codeStride),
                  normals.size());
        for (std::size_t i = 0; i < normals.size(); ++i) {
            std::uint16_t one = 0;
            entry.Codec().Encode(normals[i].data(), &one);
            ASSERT_EQ(CodeIn(codes.data() + i * codeStep), one)
                << normals[i][0] << ", " << normals[i][1] << ", " << normals[i][2];
        }
    }
}

// Codes laid into the entry's own normals: a run must read and write its elements in the order
// element-by-element calls do, each read whole before its result is written.
TEST(DataMapNormalCodecTest, RunsOverTheirOwnBufferGoElementByElement) {
    constexpr std::uint64_t kCount = 8;
    constexpr std::size_t kBytes = kCount * kNormalSize;
    for (const std::size_t shift :
         {std::size_t{0}, std::size_t{2}, std::size_t{12}, std::size_t{80}}) {
        SCOPED_TRACE(shift);
        NormalEntry entry(kCount, 0);
        unsigned char* held = entry.NormalAt(0);
        const std::array<std::uint16_t, kCount> codes{0, 32572, 65143, 40000, 1, 65535, 32346, 7};
        std::memcpy(held + shift, codes.data(), sizeof codes);
        std::vector<unsigned char> expected(held, held + kBytes);
        for (std::size_t i = 0; i < kCount; ++i) {
            entry.Codec().Decode(&expected[shift + i * kCodeSize], &expected[i * kNormalSize]);
        }
        ASSERT_EQ(entry.Find().WriteData(kU16, held + shift, kCount, 0, 0), kCount);
        EXPECT_EQ(std::vector<unsigned char>(held, held + kBytes), expected);

        // And back: codes written over the normals still to be read.
        for (std::size_t i = 0; i < kCount; ++i) {
            entry.Codec().Encode(&expected[i * kNormalSize], &expected[shift + i * kCodeSize]);
        }
        ASSERT_EQ(entry.Find().ReadData(kU16, held + shift, kCount, 0), kCount);
        EXPECT_EQ(std::vector<unsigned char>(held, held + kBytes), expected);
    }
}

}  // namespace
}  // namespace Qel::Tessik
