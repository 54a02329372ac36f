#pragma once

#include <cmath>
#include <cstdint>

#include "Codecs/NormalRings.h"

// How the normal codec turns one direction into its code. Inline, so that the codec's Encode and
// its runs of elements share one definition and a run pays no call per element.
namespace Qel::Tessik::NormalEncoding {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr float kSinglePi = static_cast<float>(kPi);

// Squared lengths from 0.8 to 1.2 pass; the vector is not normalised. An infinite or NaN length
// fails the comparison too, so it needs no test of its own.
inline bool IsCloseToUnitLength(float x, float y, float z) {
    const float lengthSquared = (x * x + y * y) + z * z;
    return std::fabs(1.0f - lengthSquared) <= 0.2f;
}

inline std::uint16_t EncodeUnitNormal(float x, float y, float z) {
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

inline std::uint16_t EncodeNormal(float x, float y, float z) {
    return IsCloseToUnitLength(x, y, z) ? EncodeUnitNormal(x, y, z)
                                        : NormalRings::kNotAUnitVectorCode;
}

}  // namespace Qel::Tessik::NormalEncoding
