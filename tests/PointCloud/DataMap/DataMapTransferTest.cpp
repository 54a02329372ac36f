/*
 * Checks how data map entries are found and how elements move between callers' arrays and entry
 * buffers through DataMapIterator. A typical test builds a map with one entry, finds the entry by
 * name, writes into it and compares the returned counts, the entry's size and the elements read
 * back. WriteData needs a buffer first, which GetDataPtr creates and SetDataPtr supplies. Entries
 * without a codec copy elements of the held type; the normal codec turns u16 codes outside into
 * f32:3 normals in the buffer and back. A refused transfer returns 0.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "DataMapTypes.h"
#include "Qel/Tessik/DataMap.h"

namespace Qel::Tessik {
namespace {

using namespace Qel::Testing;

// Codes run from 0 to 65143. The 0xFFFF that the round-trip test puts into its result array
// beforehand lies outside that range, so a code that was not written back would show.
constexpr std::uint16_t kNumNormalCodes = 65144;

// A map with one entry "V" of `type` (no codec) and an own buffer for `maxDataSize` elements.
DataMap MapWithOwnBuffer(const TypeInfo& type, std::uint64_t maxDataSize) {
    DataMap map;
    // The maximum has to be set first, because GetDataPtr with a count of 0 sizes the buffer by
    // it. That call also makes `type` the held type, without which WriteData returns 0.
    map.SetMaxDataSize(maxDataSize);
    EXPECT_TRUE(map.AddDataEntry("V", type, type, nullptr).IsOk());
    EXPECT_NE(map.GetDataPtr("V", type, 0), nullptr);
    return map;
}

// A map with one entry "N" through the normal codec whose buffer holds normals (f32:3).
DataMap MapWithNormals(std::uint64_t maxDataSize) {
    DataMap map;
    map.SetMaxDataSize(maxDataSize);
    EXPECT_TRUE(map.AddDataEntry("N", kF32x3, kU16, kNormalCodec).IsOk());
    EXPECT_NE(map.GetDataPtr("N", kF32x3, 0), nullptr);
    return map;
}

// Bytes 1, 2, 3, ... so that every element and every gap between elements differs.
std::vector<unsigned char> CountingBytes(std::size_t count) {
    std::vector<unsigned char> bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Steps of 7 modulo 256 give 1, 8, 15 and so on. As 7 is odd, a value comes back only
        // after 256 bytes, so a copy from a wrong place nearby is noticed.
        bytes[i] = static_cast<unsigned char>(i * 7 + 1);
    }
    return bytes;
}

TEST(DataMapIteratorTest, WalksTheEntriesInByteWiseNameOrder) {
    DataMap empty;
    EXPECT_EQ(empty.begin(), empty.end());

    DataMap map;
    // The names go in as b, C, a, B. Byte order puts capitals first (B is 66, C 67, a 97, b 98),
    // whatever the order of insertion.
    ASSERT_TRUE(map.SetDataEntrySpecsFromString("b:u8;C:u8;a:u8;B:u8;").IsOk());
    std::vector<std::string> names;
    DataMapIterator it = map.begin();
    for (; it != map.end(); ++it) {
        names.emplace_back(it.GetName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"B", "C", "a", "b"}));
    EXPECT_EQ(it, map.end());

    const DataMapIterator constant = map.begin();
    ++constant;
    EXPECT_STREQ(constant.GetName(), "C");
    DataMapIterator assigned;
    assigned = constant;
    EXPECT_EQ(assigned, constant);
    EXPECT_STREQ(DataMapIterator(assigned).GetName(), "C");
}

TEST(DataMapIteratorTest, FindByNameAndType) {
    DataMap map;
    ASSERT_TRUE(map.SetDataEntrySpecsFromString("N:f32:3,u16,CodecNormal16Tessik;P:f64:3;").IsOk());
    EXPECT_EQ(map.find("absent"), map.end());
    EXPECT_EQ(map.find(nullptr), map.end());
    EXPECT_STREQ(map.find("P").GetName(), "P");
    EXPECT_STREQ(map.find("P", kF64x3).GetName(), "P");
    EXPECT_EQ(map.find("P", kF32x3), map.end());
    // An entry with a codec has two types, and find asks for both.
    EXPECT_EQ(map.find("N", kF32x3), map.end());
    EXPECT_EQ(map.find("N", kU16), map.end());
    EXPECT_TRUE(map.HasDataEntry("N", kF32x3));
    EXPECT_NE(DataMapIterator(), map.end()) << "a default iterator stands nowhere";
}

TEST(DataMapIteratorTest, WriteDataWithinTheLimits) {
    std::array<std::uint16_t, 16> values{};
    // One write per row into a fresh u16 entry. A row lists the offset before the stride, while
    // WriteData takes the stride before the offset.
    struct Case {
        const char* label;
        std::uint64_t maxDataSize;
        std::uint64_t count;
        std::uint64_t offset;
        std::uint64_t sourceStride;
        std::uint64_t written;
    };
    // At offset 3, 5 elements would end at 8 and exceed the capacity of 7, while 4 end exactly at
    // 7. With offset UINT64_MAX and count 2, a plain sum would wrap to 1 and seem to fit. Stride
    // UINT64_MAX / 2 is 2^63 - 1: two steps plus the last 2-byte element come to 2^64, which wraps
    // to 0.
    const Case cases[] = {
        {"all", 5, 5, 0, 0, 5},
        {"more than the maximum data size", 5, 10, 0, 0, 0},
        {"past the capacity", 7, 5, 3, 0, 0},
        {"up to the capacity", 7, 4, 3, 0, 4},
        {"offset that wraps around", 7, 2, UINT64_MAX, 0, 0},
        {"no elements", 5, 0, 0, 0, 0},
        {"stride below the element size", 5, 5, 0, 1, 0},
        {"stride whose span cannot be addressed", 5, 3, 0, UINT64_MAX / 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        DataMap map = MapWithOwnBuffer(kU16, c.maxDataSize);
        DataMapIterator entry = map.find("V");
        EXPECT_EQ(entry.WriteData(kU16, values.data(), c.count, c.sourceStride, c.offset),
                  c.written);
        EXPECT_EQ(entry.GetDataSize(), c.written == 0 ? 0 : c.offset + c.count);
    }
    DataMap map = MapWithOwnBuffer(kU16, 5);
    EXPECT_EQ(map.find("V").WriteData(kU16, nullptr, 5, 0, 0), 0U);
    EXPECT_EQ(map.find("V").WriteData(kU32, values.data(), 5, 0, 0), 0U) << "not the held type";
}

// AddDataEntry alone gives the entry no held type; SetDataPtr sets it together with the caller's
// buffer. Such a buffer is measured against the map's maximum and not against the write: 2
// elements would fit into the 4 of `small`, but the maximum is 8, so nothing is copied.
TEST(DataMapIteratorTest, WriteDataNeedsAHeldTypeAndRoomForTheMaximum) {
    std::array<std::uint16_t, 8> values{1, 2, 3, 4, 5, 6, 7, 8};
    DataMap map;
    map.SetMaxDataSize(8);
    ASSERT_TRUE(map.AddDataEntry("V", kU16, kU16, nullptr).IsOk());
    EXPECT_EQ(map.find("V").WriteData(kU16, values.data(), 2, 0, 0), 0U) << "no held type yet";

    std::array<std::uint16_t, 4> small{};
    ASSERT_TRUE(map.find("V").SetDataPtr(kU16, small.data(), small.size(), 0));
    EXPECT_EQ(map.find("V").WriteData(kU16, values.data(), 2, 0, 0), 0U)
        << "a caller's buffer below the maximum data size";
    EXPECT_EQ(small, (std::array<std::uint16_t, 4>{}));

    std::array<std::uint16_t, 8> large{};
    ASSERT_TRUE(map.find("V").SetDataPtr(kU16, large.data(), large.size(), 0));
    EXPECT_EQ(map.find("V").WriteData(kU16, values.data(), 8, 0, 0), 8U);
    EXPECT_EQ(large, values);
}

TEST(DataMapIteratorTest, WriteDataGrowsAnOwnBufferToTheMaximum) {
    const std::array<std::uint32_t, 3> values{10, 20, 30};
    // The own buffer starts with room for 2. Raising the map's maximum afterwards lets a write of
    // 3 succeed, and the buffer grows to the full 6, not just to the 3 needed.
    DataMap map = MapWithOwnBuffer(kU32, 2);
    map.SetMaxDataSize(6);
    DataMapIterator entry = map.find("V");
    EXPECT_EQ(entry.WriteData(kU32, values.data(), 3, 0, 0), 3U);
    EXPECT_EQ(entry.GetMaxDataSize(), 6U);
}

TEST(DataMapIteratorTest, SizeAfterWritesAtAnOffset) {
    const std::array<std::uint32_t, 3> values{10, 20, 30};
    DataMap map = MapWithOwnBuffer(kU32, 8);
    DataMapIterator entry = map.find("V");

    // The entry holds everything up to the end of the last write; the elements in front of it
    // that were never written read as zero.
    ASSERT_EQ(entry.WriteData(kU32, values.data(), 2, 0, 3), 2U);
    EXPECT_EQ(entry.GetDataSize(), 5U);
    std::array<std::uint32_t, 8> read{};
    read.fill(99);
    ASSERT_EQ(entry.ReadData(kU32, read.data(), read.size(), 0), 5U);
    EXPECT_EQ(read, (std::array<std::uint32_t, 8>{0, 0, 0, 10, 20, 99, 99, 99}));

    // Filling piece by piece.
    ASSERT_EQ(entry.WriteData(kU32, values.data(), 3, 0, 0), 3U);
    // The size went down from 5 to 3: it follows the end of the latest write and is no high-water
    // mark. Pieces have to be written in ascending order for the size to end up as the total.
    EXPECT_EQ(entry.GetDataSize(), 3U);
    ASSERT_EQ(entry.WriteData(kU32, values.data(), 3, 0, 3), 3U);
    EXPECT_EQ(entry.GetDataSize(), 6U);

    // A copy that fails changes no size.
    EXPECT_EQ(entry.WriteData(kU16, values.data(), 2, 0, 0), 0U);
    EXPECT_EQ(entry.GetDataSize(), 6U);
}

// The count given to ReadData is the room in the destination. Room for 3 with 4 elements held
// copies nothing, and room for 100 still copies only 4, so that call stays within `read`.
TEST(DataMapIteratorTest, ReadDataCopiesAllHeldElementsOrNothing) {
    const std::array<std::uint16_t, 4> values{1, 2, 3, 4};
    DataMap map = MapWithOwnBuffer(kU16, 4);
    DataMapIterator entry = map.find("V");
    std::array<std::uint16_t, 4> read{};
    EXPECT_EQ(entry.ReadData(kU16, read.data(), read.size(), 0), 0U) << "nothing held";

    ASSERT_EQ(entry.WriteData(kU16, values.data(), 4, 0, 0), 4U);
    read.fill(9);
    EXPECT_EQ(entry.ReadData(kU16, read.data(), 3, 0), 0U);
    EXPECT_EQ(read, (std::array<std::uint16_t, 4>{9, 9, 9, 9}));
    EXPECT_EQ(entry.ReadData(kU32, read.data(), 4, 0), 0U) << "not the held type";
    EXPECT_EQ(entry.ReadData(kU16, nullptr, 4, 0), 0U);
    EXPECT_EQ(entry.ReadData(kU16, read.data(), 4, UINT64_MAX / 2), 0U);
    EXPECT_EQ(entry.ReadData(kU16, read.data(), 100, 0), 4U);
    EXPECT_EQ(read, values);
}

TEST(DataMapIteratorTest, StridedTransfersOfEveryElementSize) {
    // Sizes with a fixed-size copy (1, 2, 12, 24, 128) and some without (5, 14, 40).
    const TypeInfo types[] = {
        TypeInfo(TypeIdEnum::UInt8, 1, 1),
        kU16,
        kF32x3,
        kF64x3,
        TypeInfo(TypeIdEnum::Float64, 4, 4),
        TypeInfo(TypeIdEnum::Int8, 5, 1),
        TypeInfo(TypeIdEnum::Int16, 7, 1),
        TypeInfo(TypeIdEnum::Float64, 5, 1),
    };
    constexpr std::uint64_t kCount = 9;
    for (const TypeInfo& type : types) {
        SCOPED_TRACE(type.ToString());
        const std::uint64_t size = type.GetByteSize();
        // The gap behind each element: none, 3 bytes, or a whole further element. With 3 bytes,
        // u16 elements start at offsets 0, 5, 10 and so on, so the copy cannot count on aligned
        // elements.
        for (const std::uint64_t extra : {std::uint64_t{0}, std::uint64_t{3}, size}) {
            SCOPED_TRACE(extra);
            // A stride of 0 means tightly packed. The case without a gap passes 0, while `step`
            // keeps the real distance for the byte checks below.
            const std::uint64_t stride = extra == 0 ? 0 : size + extra;
            const std::uint64_t step = size + extra;
            const std::vector<unsigned char> source = CountingBytes(kCount * step);
            DataMap map = MapWithOwnBuffer(type, kCount);
            DataMapIterator entry = map.find("V");
            ASSERT_EQ(entry.WriteData(type, source.data(), kCount, stride, 0), kCount);

            std::vector<unsigned char> read(kCount * step, 0);
            ASSERT_EQ(entry.ReadData(type, read.data(), kCount, stride), kCount);
            for (std::uint64_t i = 0; i < kCount * step; ++i) {
                const bool inElement = i % step < size;
                ASSERT_EQ(read[i], inElement ? source[i] : 0) << "byte " << i;
            }
        }
    }
}

TEST(DataMapIteratorTest, SourceStrideTakesTheFirstBytesOfEachSlot) {
    // Three slots of six u16 values, 12 bytes each. The 0xFFFF right behind each value would turn
    // up in the result if the stride were ignored.
    std::array<std::uint16_t, 6 * 3> slots{};
    for (std::size_t i = 0; i < 3; ++i) {
        slots[i * 6] = static_cast<std::uint16_t>(100 + i);
        slots[i * 6 + 1] = 0xFFFF;
    }
    DataMap map = MapWithOwnBuffer(kU16, 3);
    DataMapIterator entry = map.find("V");
    ASSERT_EQ(entry.WriteData(kU16, slots.data(), 3, 12, 0), 3U);
    std::array<std::uint16_t, 3> read{};
    ASSERT_EQ(entry.ReadData(kU16, read.data(), 3, 0), 3U);
    EXPECT_EQ(read, (std::array<std::uint16_t, 3>{100, 101, 102}));
}

TEST(DataMapIteratorTest, WritesIntoACallersStridedBuffer) {
    std::array<float, 4 * 4> buffer{};
    const std::array<float, 4> values{1, 2, 3, 4};
    DataMap map;
    ASSERT_TRUE(map.AddDataEntry("F", kF32, kF32, nullptr).IsOk());
    // Four elements with a stride of 16 bytes use one float in every four. Elements 2 and 3 sit at
    // buffer[8] and buffer[12], and the other 14 floats must stay 0.
    ASSERT_TRUE(map.SetDataPtr("F", kF32, buffer.data(), 4, 16));
    DataMapIterator entry = map.find("F");
    ASSERT_EQ(entry.WriteData(kF32, values.data(), 2, 0, 2), 2U);
    EXPECT_EQ(buffer[8], 1.0f);
    EXPECT_EQ(buffer[12], 2.0f);
    EXPECT_EQ(std::count(buffer.begin(), buffer.end(), 0.0f), 14);
}

TEST(DataMapIteratorTest, UnitNormalsRoundTripThroughTheNormalCodec) {
    DataMap map = MapWithNormals(kNumNormalCodes);
    DataMapIterator entry = map.find("N");
    // The address is taken before the write. The test relies on the codec decoding into this same
    // buffer, which already has room for all codes, and examines the normals through it
    // afterwards.
    const void* held = nullptr;
    ASSERT_TRUE(entry.GetDataPtr(kF32x3, held, 0));

    std::vector<std::uint16_t> codes(kNumNormalCodes);
    for (std::uint16_t code = 0; code < kNumNormalCodes; ++code) {
        codes[code] = code;
    }
    ASSERT_EQ(entry.WriteData(kU16, codes.data(), codes.size(), 0, 0), codes.size());
    EXPECT_EQ(entry.GetDataSize(), codes.size());
    // Decoded into unit normals of the client type.
    const auto* normals = static_cast<const float*>(held);
    for (std::size_t i = 0; i < codes.size(); i += 997) {
        const float* n = normals + 3 * i;
        EXPECT_NEAR(std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]), 1.0f, 1e-5f) << i;
    }
    EXPECT_EQ(normals[2], 1.0f) << "code 0 is the north pole";

    std::vector<std::uint16_t> read(codes.size(), 0xFFFF);
    ASSERT_EQ(entry.ReadData(kU16, read.data(), read.size(), 0), codes.size());
    EXPECT_EQ(read, codes);
}

TEST(DataMapIteratorTest, CodecEntryTransfersOnlyStorageElementsAgainstClientElements) {
    const std::array<float, 3> up{0, 0, 1};
    const std::array<std::uint16_t, 2> codes{0, 32572};
    DataMap map = MapWithNormals(2);
    DataMapIterator entry = map.find("N");
    // f32:3 is what the buffer holds, yet the write is refused: with a codec, the caller's side
    // must be of the storage type, u16.
    EXPECT_EQ(entry.WriteData(kF32x3, up.data(), 1, 0, 0), 0U) << "client type in";

    ASSERT_EQ(entry.WriteData(kU16, codes.data(), 2, 0, 0), 2U);
    std::array<float, 6> normals{};
    EXPECT_EQ(entry.ReadData(kF32x3, normals.data(), 2, 0), 0U) << "client type out";

    // A buffer holding the storage type cannot go through the codec.
    std::array<std::uint16_t, 2> stored{};
    ASSERT_TRUE(entry.SetDataPtr(kU16, stored.data(), stored.size(), 0));
    EXPECT_EQ(entry.WriteData(kU16, codes.data(), 2, 0, 0), 0U);
}

TEST(DataMapIteratorTest, NormalsWithStridesOnBothSides) {
    // Codes in 4-byte slots in, codes in 6-byte slots out.
    const std::array<std::uint16_t, 6> slotsIn{0, 0xAAAA, 32572, 0xAAAA, 65143, 0xAAAA};
    DataMap map = MapWithNormals(3);
    DataMapIterator entry = map.find("N");
    ASSERT_EQ(entry.WriteData(kU16, slotsIn.data(), 3, 4, 0), 3U);
    // Three u16 values per slot: the codes land at indices 0, 3 and 6, the places between keep
    // their zeros, and the 0xAAAA fillers of the input appear nowhere.
    std::array<std::uint16_t, 9> slotsOut{};
    ASSERT_EQ(entry.ReadData(kU16, slotsOut.data(), 3, 6), 3U);
    EXPECT_EQ(slotsOut, (std::array<std::uint16_t, 9>{0, 0, 0, 32572, 0, 0, 65143, 0, 0}));
}

TEST(DataMapIteratorTest, TextElementsAreDeepCopies) {
    // One kText2 element is two strings, so a count of 2 moves all four. Changing the source after
    // the write, or the result after the read, must leave the held strings alone.
    std::array<String, 4> source{"a0", "a1", "b0", "b1"};
    DataMap map = MapWithOwnBuffer(kText2, 2);
    DataMapIterator entry = map.find("V");
    ASSERT_EQ(entry.WriteData(kText2, source.data(), 2, 0, 0), 2U);
    source[0] = "changed";

    std::array<String, 4> read;
    ASSERT_EQ(entry.ReadData(kText2, read.data(), 2, 0), 2U);
    EXPECT_STREQ(read[0].GetCStr(), "a0");
    EXPECT_STREQ(read[3].GetCStr(), "b1");
    read[1] = "also changed";
    ASSERT_EQ(entry.ReadData(kText2, source.data(), 2, 0), 2U);
    EXPECT_STREQ(source[1].GetCStr(), "a1");
}

TEST(DataMapIteratorTest, StridedTextsAndMisalignedTexts) {
    // Each text element sits in a slot of three texts.
    std::array<String, 6> slots{"x", "pad", "pad", "y", "pad", "pad"};
    DataMap map = MapWithOwnBuffer(kText, 2);
    DataMapIterator entry = map.find("V");
    ASSERT_EQ(entry.WriteData(kText, slots.data(), 2, 3 * sizeof(String), 0), 2U);
    std::array<String, 2> read;
    ASSERT_EQ(entry.ReadData(kText, read.data(), 2, 0), 2U);
    EXPECT_STREQ(read[0].GetCStr(), "x");
    EXPECT_STREQ(read[1].GetCStr(), "y");
    // A stride that puts a text across its alignment would be no text at all.
    EXPECT_EQ(entry.WriteData(kText, slots.data(), 2, sizeof(String) + 1, 0), 0U);
}

TEST(DataMapIteratorTest, IteratorLimitsDifferFromTheMaps) {
    std::array<std::uint32_t, 16> buffer{};
    DataMap map;
    map.SetMaxDataSize(4);
    ASSERT_TRUE(map.AddDataEntry("V", kU32, kU32, nullptr).IsOk());
    ASSERT_TRUE(map.AddDataEntry("W", kU32, kU32, nullptr).IsOk());
    // The iterator reports the capacity of the entry's own buffer, here 16, while the map keeps
    // its maximum of 4.
    DataMapIterator entry = map.find("V");
    ASSERT_TRUE(entry.SetDataPtr(kU32, buffer.data(), buffer.size(), 0));
    EXPECT_EQ(entry.GetMaxDataSize(), 16U);
    EXPECT_EQ(map.GetMaxDataSize(), 4U);
    EXPECT_EQ(map.GetDataSize(), 0U);

    const void* data = nullptr;
    const DataMapIterator other = map.find("W");
    EXPECT_TRUE(other.GetDataPtr(kU32, data, 0)) << "count 0 takes the map's maximum";
    EXPECT_EQ(other.GetMaxDataSize(), 4U);
    map.SetMaxDataSize(0);
    // Starts as non-null so that the reset to null is visible. With a maximum of 0, a count of 0
    // asks for no elements at all, and the call fails although V was given a buffer of 16.
    void* none = &buffer;
    EXPECT_FALSE(map.find("V").GetDataPtr(kU32, none, 0));
    EXPECT_EQ(none, nullptr);
}

}  // namespace
}  // namespace Qel::Tessik
