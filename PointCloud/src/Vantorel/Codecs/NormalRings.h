#pragma once

#include <array>
#include <cstdint>

// The fixed set of directions of the 16-bit normal codes: 227 rings of constant polar angle,
// ring i at i * pi / 226, each split into count[i] = max(1, ceil(452 * sin(i * pi / 226)))
// sectors of equal azimuth. Codes number the sectors ring by ring, so a ring's first code is the
// sum of the counts before it. Stored codes depend on these values: never change them.
namespace Qel::Tessik::NormalRings {

inline constexpr int kNumRings = 227;
inline constexpr std::uint16_t kNumCodes = 65144;
// Written for an input that is not close to a unit vector.
inline constexpr std::uint16_t kNotAUnitVectorCode = 65535;

inline constexpr std::array<std::uint16_t, kNumRings> kCount = {
    1,   7,   13,  19,  26,  32,  38,  44,  51,  57,  63,  69,  76,  82,  88,  94,  100, 106, 112,
    118, 125, 131, 137, 143, 149, 154, 160, 166, 172, 178, 184, 189, 195, 201, 206, 212, 217, 223,
    228, 234, 239, 244, 250, 255, 260, 265, 270, 275, 280, 285, 290, 295, 300, 304, 309, 313, 318,
    322, 327, 331, 335, 339, 344, 348, 352, 356, 359, 363, 367, 371, 374, 378, 381, 384, 388, 391,
    394, 397, 400, 403, 406, 409, 411, 414, 416, 419, 421, 423, 425, 428, 430, 432, 433, 435, 437,
    438, 440, 441, 443, 444, 445, 446, 447, 448, 449, 450, 450, 451, 451, 452, 452, 452, 452, 452,
    452, 452, 452, 452, 451, 451, 450, 450, 449, 448, 447, 446, 445, 444, 443, 441, 440, 438, 437,
    435, 433, 432, 430, 428, 425, 423, 421, 419, 416, 414, 411, 409, 406, 403, 400, 397, 394, 391,
    388, 384, 381, 378, 374, 371, 367, 363, 359, 356, 352, 348, 344, 339, 335, 331, 327, 322, 318,
    313, 309, 304, 300, 295, 290, 285, 280, 275, 270, 265, 260, 255, 250, 244, 239, 234, 228, 223,
    217, 212, 206, 201, 195, 189, 184, 178, 172, 166, 160, 154, 149, 143, 137, 131, 125, 118, 112,
    106, 100, 94,  88,  82,  76,  69,  63,  57,  51,  44,  38,  32,  26,  19,  13,  7,   1,
};

constexpr std::array<std::uint16_t, kNumRings> FirstCodesOfRings() {
    std::array<std::uint16_t, kNumRings> offsets{};
    for (int ring = 1; ring < kNumRings; ++ring) {
        offsets[ring] = static_cast<std::uint16_t>(offsets[ring - 1] + kCount[ring - 1]);
    }
    return offsets;
}

inline constexpr std::array<std::uint16_t, kNumRings> kOffset = FirstCodesOfRings();

static_assert(kOffset[kNumRings - 1] + kCount[kNumRings - 1] == kNumCodes,
              "the rings must number every code once");

}  // namespace Qel::Tessik::NormalRings
