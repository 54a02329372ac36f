#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "Codecs/NormalRings.h"
#include "Qel/Tessik/ObjectFactory.h"

namespace Qel::Tessik {
namespace {

using Normal = std::array<float, 3>;

constexpr double kPi = 3.14159265358979323846;

// The built-in codec as every caller reaches it: through the exported factory function.
IfcCodec& NormalCodec() {
    IfcCodec* codec =
        ObjectFactory::GetCodec("CodecNormal16Tessik", TypeInfo(TypeIdEnum::Float32, 3, 1),
                                TypeInfo(TypeIdEnum::UInt16, 1, 1));
    EXPECT_NE(codec, nullptr);
    return *codec;
}

std::uint16_t Encode(const Normal& normal) {
    std::uint16_t code = 0;
    NormalCodec().Encode(normal.data(), &code);
    return code;
}

Normal Decode(std::uint16_t code) {
    Normal normal{7.0f, 7.0f, 7.0f};
    NormalCodec().Decode(&code, normal.data());
    return normal;
}

TEST(CodecNormal16Test, EncodesTheAxesToTheirCodes) {
    struct Case {
        Normal normal;
        std::uint16_t code;
    };
    const Case cases[] = {
        {{0, 0, 1}, 0},
        {{0, 0, -1}, 65143},
        {{1, 0, 0}, 32572},   // ring 113, middle of its 452 sectors
        {{-1, 0, 0}, 32346},  // azimuth +pi starts the ring
        {{0, 1, 0}, 32685},
        {{0, -1, 0}, 32458},  // -pi/2 rounds away from zero in single precision
        {{2, 0, 0}, 65535},
        {{0.5f, 0, 0}, 65535},
        {{1.09f, 0, 0}, 32572},  // squared length about 1.19 is still accepted
        {{0, 0, 1.05f}, 0},      // z above 1 is clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.normal[0] << ", " << c.normal[1] << ", " << c.normal[2]);
        EXPECT_EQ(Encode(c.normal), c.code);
    }
}

// Single precision rounds an azimuth just short of -pi (y = -0, or y negative and tiny against
// x < 0) to -pi itself, one step below the turn. It belongs to the first sector of its ring like
// +pi; below the turn it would fall into the previous ring, or, at the pole, onto the invalid
// code 65535, losing the normal.
TEST(CodecNormal16Test, AzimuthMinusPiStartsItsRing) {
    struct Case {
        Normal normal;
        std::uint16_t code;
    };
    const Case cases[] = {
        {{-1, -0.0f, 0}, 32346},
        {{-1, -1e-9f, 0}, 32346},
        {{-0.005f, -0.0f, 0.9999875f}, 0},       // ring 0, the pole
        {{-0.01f, -0.0f, 0.99995f}, 1},          // ring 1: the first of its 7 sectors
        {{-0.01f, -0.0f, -0.99995f}, 65136},     // ring 225
        {{-0.005f, -0.0f, -0.9999875f}, 65143},  // ring 226, the other pole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.normal[0] << ", " << c.normal[1] << ", " << c.normal[2]);
        EXPECT_EQ(Encode(c.normal), c.code);
    }
}

TEST(CodecNormal16Test, DecodesThePolesAndInvalidCodes) {
    struct Case {
        std::uint16_t code;
        Normal normal;
    };
    const Case cases[] = {
        {0, {0, 0, 1}},
        {65144, {0, 0, 0}},
        {65535, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Decode(c.code), c.normal);
    }
    // The last ring sits at pi, whose sine in double precision is not quite 0.
    const Normal southPole = Decode(65143);
    EXPECT_EQ(southPole[2], -1.0f);
    EXPECT_NEAR(southPole[0], 0.0f, 1e-15f);
    EXPECT_EQ(southPole[1], 0.0f);
}

TEST(CodecNormal16Test, TellsInvalidCodesApart) {
    const std::pair<std::uint16_t, bool> cases[] = {
        {0, false}, {32572, false}, {65143, false}, {65144, true}, {65535, true}};
    for (const auto& [code, invalid] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(NormalCodec().IsInvalid(&code), invalid);
    }
}

TEST(CodecNormal16Test, RingTableFollowsItsFormula) {
    unsigned total = 0;
    for (int ring = 0; ring < NormalRings::kNumRings; ++ring) {
        SCOPED_TRACE(ring);
        const double expected = std::ceil(452 * std::sin(ring * kPi / 226));
        EXPECT_EQ(NormalRings::kCount[ring], std::max(1.0, expected));
        EXPECT_EQ(NormalRings::kOffset[ring], total);
        total += NormalRings::kCount[ring];
    }
    EXPECT_EQ(total, 65144u);
    EXPECT_EQ(NormalRings::kOffset[113], 32346);
    EXPECT_EQ(NormalRings::kOffset[226], 65143);
}

// The middle of every sector lies inside that sector, so each direction the codec can give back
// encodes to its own code again.
TEST(CodecNormal16Test, EveryDecodedDirectionEncodesToItsOwnCode) {
    for (unsigned code = 0; code < NormalRings::kNumCodes; ++code) {
        const auto expected = static_cast<std::uint16_t>(code);
        const Normal normal = Decode(expected);
        ASSERT_EQ(Encode(normal), expected) << normal[0] << ", " << normal[1] << ", " << normal[2];
    }
}

double AngleBetween(const Normal& a, const Normal& b) {
    const double dot = double{a[0]} * b[0] + double{a[1]} * b[1] + double{a[2]} * b[2];
    const double lengths = std::hypot(a[0], a[1], a[2]) * std::hypot(b[0], b[1], b[2]);
    return std::acos(std::min(1.0, dot / lengths));
}

constexpr double kRingSpacing = kPi / 226;

void ExpectDecodedWithinOneRingSpacing(const Normal& normal) {
    const std::uint16_t code = Encode(normal);
    ASSERT_LT(code, NormalRings::kNumCodes);
    ASSERT_LE(AngleBetween(normal, Decode(code)), kRingSpacing)
        << normal[0] << ", " << normal[1] << ", " << normal[2] << " -> " << code;
}

// Rings are pi/226 apart and no sector is wider than that along its ring, so a decoded direction
// is never further than one ring spacing from what was encoded.
TEST(CodecNormal16Test, DecodedDirectionStaysWithinOneRingSpacing) {
    std::mt19937 generator(20240201);
    std::normal_distribution<float> component;
    for (int sample = 0; sample < 200000; ++sample) {
        const Normal direction{component(generator), component(generator), component(generator)};
        const float length = std::hypot(direction[0], direction[1], direction[2]);
        ExpectDecodedWithinOneRingSpacing(
            {direction[0] / length, direction[1] / length, direction[2] / length});
    }
}

// Where the turn closes (x < 0, y = +-0) at the polar angle of every ring and between rings.
TEST(CodecNormal16Test, DirectionsOnTheSeamStayWithinOneRingSpacing) {
    for (int step = 0; step <= 3 * 226; ++step) {
        const double theta = step * kRingSpacing / 3;
        const auto x = static_cast<float>(-std::sin(theta));
        const auto z = static_cast<float>(std::cos(theta));
        for (const float y : {0.0f, -0.0f}) {
            SCOPED_TRACE(::testing::Message() << "theta " << theta << ", y " << y);
            ExpectDecodedWithinOneRingSpacing({x, y, z});
        }
    }
}

// The code written out plainly, step by step, without the shortcuts the codec takes for speed.
std::uint16_t ReferenceCode(const Normal& normal) {
    const auto [x, y, z] = normal;
    const float lengthSquared = (x * x + y * y) + z * z;
    if (!std::isfinite(lengthSquared) || std::fabs(1.0f - lengthSquared) > 0.2f) {
        return 65535;
    }
    const float clampedZ = std::clamp(z, -1.0f, 1.0f);
    const double theta = acosf(clampedZ);
    double phi = atan2f(y, x);
    if (std::fabs(phi) == static_cast<float>(kPi)) {
        phi = -kPi;
    }
    const double t = theta / kPi;
    const double u = phi * 0.5 / kPi + 0.5;
    const auto ring = static_cast<int>(t * 226 + 0.5);
    const auto sector = static_cast<int>(std::floor(u * NormalRings::kCount[ring]));
    return static_cast<std::uint16_t>(NormalRings::kOffset[ring] + sector);
}

// Vectors of any length that the codec accepts, and some it rejects.
TEST(CodecNormal16Test, EncodeAgreesWithThePlainComputation) {
    std::mt19937 generator(977);
    std::normal_distribution<float> component;
    std::uniform_real_distribution<float> scale(0.85f, 1.12f);
    for (int sample = 0; sample < 200000; ++sample) {
        const Normal direction{component(generator), component(generator), component(generator)};
        const float factor =
            scale(generator) / std::hypot(direction[0], direction[1], direction[2]);
        const Normal normal{direction[0] * factor, direction[1] * factor, direction[2] * factor};
        ASSERT_EQ(Encode(normal), ReferenceCode(normal))
            << normal[0] << ", " << normal[1] << ", " << normal[2];
    }
}

TEST(CodecNormal16Test, RejectsVectorsFarFromUnitLength) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const Normal cases[] = {
        {0, 0, 0}, {0.89f, 0, 0}, {1.1f, 0, 0}, {nan, 0, 0}, {0, infinity, 0}, {0, 0, -infinity},
    };
    for (const Normal& normal : cases) {
        SCOPED_TRACE(::testing::Message() << normal[0] << ", " << normal[1] << ", " << normal[2]);
        EXPECT_EQ(Encode(normal), 65535);
    }
}

// The decoding table is built by whichever Decode comes first; threads that arrive together
// must all see it whole.
TEST(CodecNormal16Test, FirstDecodesOnSeveralThreadsAgree) {
    constexpr int kThreads = 8;
    IfcCodec& codec = NormalCodec();  // the registry itself is for one thread at a time
    std::vector<std::vector<Normal>> decoded(kThreads, std::vector<Normal>(NormalRings::kNumCodes));
    std::atomic<int> waiting{kThreads};
    std::vector<std::thread> threads;
    for (int index = 0; index < kThreads; ++index) {
        threads.emplace_back([&, index] {
            --waiting;
            while (waiting.load() > 0) {
            }
            for (unsigned code = 0; code < NormalRings::kNumCodes; ++code) {
                const auto storage = static_cast<std::uint16_t>(code);
                codec.Decode(&storage, decoded[index][code].data());
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(decoded[0][0], (Normal{0, 0, 1}));
    for (int index = 1; index < kThreads; ++index) {
        EXPECT_EQ(decoded[index], decoded[0]) << "thread " << index;
    }
}

TEST(CodecNormal16Test, NullElementsAreLeftAlone) {
    const Normal normal{0, 0, 1};
    std::uint16_t code = 1234;
    NormalCodec().Encode(nullptr, &code);
    NormalCodec().Encode(normal.data(), nullptr);
    EXPECT_EQ(code, 1234);
    Normal decoded{7, 7, 7};
    NormalCodec().Decode(nullptr, decoded.data());
    NormalCodec().Decode(&code, nullptr);
    EXPECT_EQ(decoded, (Normal{7, 7, 7}));
}

}  // namespace
}  // namespace Qel::Tessik
