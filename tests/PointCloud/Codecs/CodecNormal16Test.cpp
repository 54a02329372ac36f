#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>

#include "NormalRings.h"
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

}  // namespace
}  // namespace Qel::Tessik
