#include "Codecs/CodecNormal16.h"

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "Codecs/NormalEncoding.h"
#include "Codecs/NormalRings.h"

namespace Qel::Tessik {
namespace {

using Normal = std::array<float, 3>;
// One entry for every 16-bit value: those past the valid codes stay (0, 0, 0), which is what an
// invalid code decodes to, so decoding needs no range test.
using DecodingTable = std::array<Normal, std::numeric_limits<std::uint16_t>::max() + 1>;

using NormalEncoding::kPi;
constexpr double kRingSpacing = 0.01390085244951236;  // pi / 226

// Each code stands for the middle of its azimuth sector; the sectors of a ring split the turn
// from -pi into equal parts.
void FillDecodingTable(DecodingTable& table) {
    std::size_t code = 0;
    for (int ring = 0; ring < NormalRings::kNumRings; ++ring) {
        const int sectors = NormalRings::kCount[ring];
        const double theta = ring * kRingSpacing;
        const double sinTheta = std::sin(theta);
        const float cosTheta = static_cast<float>(std::cos(theta));
        for (int sector = 0; sector < sectors; ++sector) {
            const double phi = ((2 * sector + 1) * (1.0 / sectors) - 1) * kPi;
            table[code++] = {static_cast<float>(std::cos(phi) * sinTheta),
                             static_cast<float>(std::sin(phi) * sinTheta), cosTheta};
        }
    }
}

std::uint16_t ReadCode(const void* storageElement) {
    std::uint16_t code = 0;
    std::memcpy(&code, storageElement, sizeof code);
    return code;
}

// Built on first use, so that loading the library costs nothing (the entries start as zeros),
// and published through an atomic pointer, so that afterwards every Decode is one load, one
// test and a table read.
DecodingTable decodingTableEntries;
std::atomic<const Normal*> decodingTable{nullptr};

const Normal* BuildDecodingTable() {
    // Fills exactly once, even when the first Decodes of several threads meet here.
    static const Normal* const built = [] {
        FillDecodingTable(decodingTableEntries);
        return decodingTableEntries.data();
    }();
    decodingTable.store(built, std::memory_order_release);
    return built;
}

void DecodeWith(const Normal* table, const void* storageElement, void* clientElement) {
    const std::uint16_t code = ReadCode(storageElement);
    std::memcpy(clientElement, table[code].data(), sizeof(Normal));
}

// Kept apart from Decode so that its common path saves no registers for the build.
[[gnu::cold, gnu::noinline]] void BuildTableAndDecode(const void* storageElement,
                                                      void* clientElement) {
    DecodeWith(BuildDecodingTable(), storageElement, clientElement);
}

// Straight from the element: a copy of the whole normal to the stack would be read back at
// once, adding a store-to-load stall to every element of a run.
float ComponentOf(const void* clientElement, std::size_t index) {
    float component = 0;
    std::memcpy(&component,
                static_cast<const unsigned char*>(clientElement) + index * sizeof component,
                sizeof component);
    return component;
}

// The whole element is read before the code is written, so that a code may overwrite its own
// normal. Inlined into runs too, which would otherwise pay a call per element.
[[gnu::always_inline]] inline void EncodeWith(const void* clientElement, void* storageElement) {
    const std::uint16_t code =
        NormalEncoding::EncodeNormal(ComponentOf(clientElement, 0), ComponentOf(clientElement, 1),
                                     ComponentOf(clientElement, 2));
    std::memcpy(storageElement, &code, sizeof code);
}

}  // namespace

CodecNormal16& CodecNormal16::GetInstance() {
    static CodecNormal16 instance;
    return instance;
}

CodecNormal16* CodecNormal16::AsBuiltIn(IfcCodec* codec) {
    CodecNormal16& builtIn = GetInstance();
    return codec == &builtIn ? &builtIn : nullptr;
}

TypeInfo CodecNormal16::GetClientTypeInfo() {
    return TypeInfo(TypeIdEnum::Float32, 3, 1);
}

TypeInfo CodecNormal16::GetStorageTypeInfo() {
    return TypeInfo(TypeIdEnum::UInt16, 1, 1);
}

void CodecNormal16::Encode(const void* clientElement, void* storageElement) {
    if (clientElement == nullptr || storageElement == nullptr) {
        return;
    }
    EncodeWith(clientElement, storageElement);
}

void CodecNormal16::Decode(const void* storageElement, void* clientElement) {
    if (storageElement == nullptr || clientElement == nullptr) {
        return;
    }
    const Normal* table = decodingTable.load(std::memory_order_acquire);
    if (table == nullptr) {
        BuildTableAndDecode(storageElement, clientElement);
        return;
    }
    DecodeWith(table, storageElement, clientElement);
}

void CodecNormal16::EncodeRun(std::uint64_t count, const unsigned char* normals,
                              std::uint64_t normalStride, unsigned char* codes,
                              std::uint64_t codeStride) {
    for (std::uint64_t i = 0; i < count; ++i) {
        EncodeWith(normals + i * normalStride, codes + i * codeStride);
    }
}

void CodecNormal16::DecodeRun(std::uint64_t count, const unsigned char* codes,
                              std::uint64_t codeStride, unsigned char* normals,
                              std::uint64_t normalStride) {
    const Normal* table = decodingTable.load(std::memory_order_acquire);
    if (table == nullptr) {
        table = BuildDecodingTable();
    }
    for (std::uint64_t i = 0; i < count; ++i) {
        DecodeWith(table, codes + i * codeStride, normals + i * normalStride);
    }
}

bool CodecNormal16::IsInvalid(const void* storageElement) {
    // Nothing to read holds no valid value either.
    return storageElement == nullptr || ReadCode(storageElement) >= NormalRings::kNumCodes;
}

}  // namespace Qel::Tessik
