#include "CodecNormal16.h"

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "NormalRings.h"

namespace Qel::Tessik {
namespace {

using Normal = std::array<float, 3>;
// One entry for every 16-bit value: those past the valid codes stay (0, 0, 0), which is what an
// invalid code decodes to, so decoding needs no range test.
using DecodingTable = std::array<Normal, std::numeric_limits<std::uint16_t>::max() + 1>;

constexpr double kPi = 3.14159265358979323846;
constexpr double kRingSpacing = 0.01390085244951236;  // pi / 226
constexpr float kSinglePi = static_cast<float>(kPi);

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

// Squared lengths from 0.8 to 1.2 pass; the vector is not normalised. An infinite or NaN length
// fails the comparison too, so it needs no test of its own.
bool IsCloseToUnitLength(float x, float y, float z) {
    const float lengthSquared = (x * x + y * y) + z * z;
    return std::fabs(1.0f - lengthSquared) <= 0.2f;
}

std::uint16_t EncodeUnitNormal(float x, float y, float z) {
    if (std::fabs(z) > 1.0f) {
        z = std::copysign(1.0f, z);
    }
    // Both angles come from the single-precision functions; the rest runs in double. The ring is
    // worked out before the azimuth is asked for, so that the two overlap.
    const double theta = std::acos(z);
    const double t = theta / kPi;
    const auto ring = static_cast<int>(t * (NormalRings::kNumRings - 1) + 0.5);
    const float singlePhi = std::atan2(y, x);
    // The turn starts at -pi, so azimuth +pi belongs to the first sector of its ring. Rounded to
    // single precision, pi lies just beyond the turn on both sides: -pi must start the ring too,
    // or it falls into the previous ring, and at the pole onto the invalid code.
    const double phi = std::fabs(singlePhi) == kSinglePi ? -kPi : double{singlePhi};
    // With phi in [-pi, pi), u lies in [0, 1): truncation is the floor.
    const double u = phi * 0.5 / kPi + 0.5;
    const auto sector = static_cast<int>(u * NormalRings::kCount[ring]);
    return static_cast<std::uint16_t>(NormalRings::kOffset[ring] + sector);
}

}  // namespace

CodecNormal16& CodecNormal16::GetInstance() {
    static CodecNormal16 instance;
    return instance;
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
    Normal normal;
    std::memcpy(normal.data(), clientElement, sizeof normal);
    const auto [x, y, z] = normal;
    const std::uint16_t code =
        IsCloseToUnitLength(x, y, z) ? EncodeUnitNormal(x, y, z) : NormalRings::kNotAUnitVectorCode;
    std::memcpy(storageElement, &code, sizeof code);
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

bool CodecNormal16::IsInvalid(const void* storageElement) {
    // Nothing to read holds no valid value either.
    return storageElement == nullptr || ReadCode(storageElement) >= NormalRings::kNumCodes;
}

}  // namespace Qel::Tessik
