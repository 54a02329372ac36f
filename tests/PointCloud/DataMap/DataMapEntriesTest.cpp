/*
 * Exercises the entries of a DataMap: how they are specified, which buffer they hold and how the
 * sizes of the map bind them. An entry is first added with a client type, a storage type and an
 * optional codec. GetDataPtr then makes an own buffer, or SetDataPtr attaches one of the caller's,
 * and either call settles the held type. SetDataSize follows, since an entry without a buffer
 * holds no data. The later tests take the same calls through growth, refusal, copying and removal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "DataMapTypes.h"
#include "Qel/Tessik/DataMap.h"
#include "Qel/Tessik/ObjectFactory.h"
#include "StatusAssertions.h"

namespace Qel::Tessik {
namespace {

using namespace Qel::Testing;

// The function named in a refused status tells the stage that refused: AddDataEntry for a bad name
// or client type, Set for a codec that could not be found.
constexpr const char* kAddFunction = "Qel::Tessik::DataMapData::AddDataEntry";
constexpr const char* kSetFunction = "Qel::Tessik::DataEntry::Set";

// Entries are compared with this codec by pointer, so the tests rely on the factory giving one
// instance for the same name and types.
IfcCodec* BuiltInNormalCodec() {
    return ObjectFactory::GetCodec(kNormalCodec, kF32x3, kU16);
}

// The own text buffer of entry "T" of `map`, made for `maxDataSize` texts.
String* TextBuffer(DataMap& map, std::uint64_t maxDataSize) {
    // The maximum has to be set before GetDataPtr: the call below asks for 0 elements, so the room
    // comes from the maximum alone.
    map.SetMaxDataSize(maxDataSize);
    EXPECT_TRUE(map.AddDataEntry("T", kText, kText, nullptr).IsOk());
    return static_cast<String*>(map.GetDataPtr("T", kText, 0));
}

// The own buffer of entry `name`, made for exactly `values` and filled with them; null when
// refused.
template <typename T>
T* FillOwnBuffer(DataMap& map, const char* name, const TypeInfo& held,
                 const std::vector<T>& values) {
    // This changes the maximum of the whole map, not just of this entry. With 0 elements asked for
    // below, a new buffer gets room for exactly values.size() elements, so the copy fits.
    map.SetMaxDataSize(values.size());
    auto* buffer = static_cast<T*>(map.GetDataPtr(name, held, 0));
    if (buffer != nullptr) {
        std::copy(values.begin(), values.end(), buffer);
    }
    return buffer;
}

TEST(DataMapEntriesTest, EntryWithoutCodecStoresItsClientType) {
    DataMap map;
    // Without a codec the storage type passed here, kF64x3, is ignored: the entry stores kU16, its
    // client type.
    ASSERT_TRUE(StatusIs(map.AddDataEntry("N", kU16, kF64x3, nullptr), 0, nullptr, kAddFunction));
    const DataMapIterator entry = map.find("N");
    ASSERT_NE(entry, map.end());
    EXPECT_EQ(entry.GetStorageTypeInfo(), kU16);
    EXPECT_EQ(entry.GetCodec(), nullptr);
    EXPECT_FALSE(entry.RequiresCodec());
    EXPECT_STREQ(entry.GetCodecName(), "");
    // No type is held until a buffer is made or attached.
    EXPECT_FALSE(entry.GetActualTypeInfo().IsValid());
}

TEST(DataMapEntriesTest, EntryWithNormalCodecHoldsTheBuiltInCodec) {
    DataMap map;
    ASSERT_TRUE(map.AddDataEntry("N", kF32x3, kU16, kNormalCodec).IsOk());
    const DataMapIterator entry = map.find("N");
    EXPECT_EQ(entry.GetCodec(), BuiltInNormalCodec());
    EXPECT_TRUE(entry.RequiresCodec());
    EXPECT_STREQ(entry.GetCodecName(), kNormalCodec);
    EXPECT_EQ(entry.GetStorageTypeInfo(), kU16);
}

TEST(DataMapEntriesTest, RefusedSpecsAddNothing) {
    struct Case {
        const char* label;
        const char* name;
        TypeInfo clientType;
        TypeInfo storageType;
        const char* codecName;
        const char* message;
        const char* function;
    };
    const Case cases[] = {
        {"null name", nullptr, kU16, kU16, nullptr, nullptr, kAddFunction},
        {"empty name", "", kU16, kU16, nullptr, nullptr, kAddFunction},
        {"invalid client type", "N", TypeInfo(), kU16, nullptr, nullptr, kAddFunction},
        {"codec with other storage type", "N", kF32x3, kU32, kNormalCodec,
         "Could not get codec named CodecNormal16Tessik with data type f32:3 and storage type "
         "u32",
         kSetFunction},
        {"codec of nobody", "N", kF32x3, kU16, "NoSuchCodecAnywhere",
         "Could not get codec named NoSuchCodecAnywhere with data type f32:3 and storage type u16",
         kSetFunction},
    };
    // Each case gets a fresh map, so an entry left behind by a refused spec would show in empty().
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        DataMap map;
        EXPECT_TRUE(StatusIs(map.AddDataEntry(c.name, c.clientType, c.storageType, c.codecName), -1,
                             c.message, c.function));
        EXPECT_TRUE(map.empty());
    }
}

TEST(DataMapEntriesTest, FailedRespecKeepsTheEntryAsItWas) {
    DataMap map;
    map.SetMaxDataSize(4);
    ASSERT_TRUE(map.AddDataEntry("N", kF32x3, kU16, kNormalCodec).IsOk());
    void* buffer = map.GetDataPtr("N", kF32x3, 0);
    ASSERT_NE(buffer, nullptr);
    ASSERT_TRUE(map.SetDataSize(4));

    // The spec differs only in its codec name. The codec must be found before anything of the old
    // entry is given up, or the held buffer, its 4 elements and the working codec would be lost
    // with the failure.
    EXPECT_FALSE(map.AddDataEntry("N", kF32x3, kU16, "NoSuchCodecAnywhere").IsOk());
    const DataMapIterator entry = map.find("N");
    EXPECT_STREQ(entry.GetCodecName(), kNormalCodec);
    EXPECT_EQ(entry.GetCodec(), BuiltInNormalCodec());
    EXPECT_EQ(entry.GetDataSize(), 4U);
    EXPECT_EQ(map.GetDataPtr("N", kF32x3, 0), buffer);
}

TEST(DataMapEntriesTest, RespecifyingDropsTheBuffer) {
    DataMap map;
    map.SetMaxDataSize(8);
    ASSERT_TRUE(map.AddDataEntry("N", kU16, kU16, nullptr).IsOk());
    ASSERT_NE(map.GetDataPtr("N", kU16, 0), nullptr);
    ASSERT_TRUE(map.SetDataSize(8));

    // Even an identical spec starts the entry afresh, so a pointer taken from GetDataPtr before
    // this call must not be used after it.
    ASSERT_TRUE(map.AddDataEntry("N", kU16, kU16, nullptr).IsOk());
    const DataMapIterator entry = map.find("N");
    EXPECT_EQ(entry.GetDataSize(), 0U);
    EXPECT_EQ(entry.GetMaxDataSize(), 0U);
    EXPECT_FALSE(entry.GetActualTypeInfo().IsValid());
}

TEST(DataMapEntriesTest, HasDataEntryMatchesEitherType) {
    DataMap map;
    ASSERT_TRUE(map.AddDataEntry("N", kF32x3, kU16, kNormalCodec).IsOk());
    EXPECT_TRUE(map.HasDataEntry("N"));
    EXPECT_TRUE(map.HasDataEntry("N", kF32x3));
    EXPECT_TRUE(map.HasDataEntry("N", kU16));
    EXPECT_FALSE(map.HasDataEntry("N", kU32));
    EXPECT_FALSE(map.HasDataEntry(nullptr));
    EXPECT_FALSE(map.HasDataEntry("M"));
}

TEST(DataMapEntriesTest, OwnBufferFollowsTheMaximumDataSizeAndTheHeldType) {
    DataMap map;
    ASSERT_TRUE(map.AddDataEntry("N", kF32x3, kU16, kNormalCodec).IsOk());
    // Asking for 10 elements does not stand in for the missing maximum: the first buffer is
    // refused while the maximum is 0.
    EXPECT_EQ(map.GetDataPtr("N", kF32x3, 10), nullptr) << "no maximum data size yet";

    map.SetMaxDataSize(100);
    // A refused type must not become the held type, or the request for kF32x3 that follows would
    // fail.
    EXPECT_EQ(map.GetDataPtr("N", kU32, 0), nullptr) << "neither client nor storage type";
    // Room for 100 elements of three floats each makes the 300 floats compared below.
    auto* normals = static_cast<float*>(map.GetDataPtr("N", kF32x3, 0));
    ASSERT_NE(normals, nullptr);
    EXPECT_EQ(map.find("N").GetMaxDataSize(), 100U);
    EXPECT_EQ(map.find("N").GetActualTypeInfo(), kF32x3);
    // Every element of an own buffer is initialised.
    EXPECT_EQ(std::vector<float>(normals, normals + 300), std::vector<float>(300, 0.0f));

    // kU16 is the storage type of the entry and would have been accepted for a first buffer, but
    // kF32x3 is held by now.
    EXPECT_EQ(map.GetDataPtr("N", kU16, 0), nullptr) << "the held type is fixed";
    EXPECT_EQ(map.GetDataPtr("N", kF32x3, 50), normals) << "room already there";
    EXPECT_EQ(map.GetDataPtr("M", kF32x3, 0), nullptr);
}

TEST(DataMapEntriesTest, GrowingKeepsTheHeldElements) {
    DataMap map;
    ASSERT_TRUE(map.AddDataEntry("V", kU32, kU32, nullptr).IsOk());
    ASSERT_NE(FillOwnBuffer<std::uint32_t>(map, "V", kU32, {7, 9}), nullptr);
    // The room grows from 2 to 1000 elements, past the map's maximum of 2. The two held values are
    // carried over and the new elements are zero. Only the returned pointer is used from here on,
    // as growing may move the buffer.
    const auto* grown = static_cast<const std::uint32_t*>(map.GetDataPtr("V", kU32, 1000));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown[0], 7U);
    EXPECT_EQ(grown[1], 9U);
    EXPECT_EQ(grown[999], 0U);
    EXPECT_EQ(map.find("V").GetMaxDataSize(), 1000U);
}

TEST(DataMapEntriesTest, GrowingTextsKeepsThemAndAddsEmptyOnes) {
    DataMap map;
    String* texts = TextBuffer(map, 2);
    ASSERT_NE(texts, nullptr);
    EXPECT_TRUE(texts[0].IsEmpty());
    texts[0] = "first";
    texts[1] = "second";
    // Growing from 2 to 5 has to carry over String objects, not just bytes, and construct the
    // three new ones at indices 2 to 4.
    auto* grown = static_cast<String*>(map.GetDataPtr("T", kText, 5));
    ASSERT_NE(grown, nullptr);
    EXPECT_STREQ(grown[0].GetCStr(), "first");
    EXPECT_STREQ(grown[1].GetCStr(), "second");
    for (int i = 2; i < 5; ++i) {
        EXPECT_TRUE(grown[i].IsEmpty());
    }
}

TEST(DataMapEntriesTest, BufferTooLargeToAddressIsRefused) {
    DataMap map;
    // UINT64_MAX / 4 is 2^62 - 1. At 12 bytes for each element of three floats the buffer would
    // need 3 * 2^64 - 12 bytes, more than 64 bits can count, so a product that wrapped round must
    // not pass for a valid size.
    map.SetMaxDataSize(UINT64_MAX / 4);
    ASSERT_TRUE(map.AddDataEntry("N", kF32x3, kF32x3, nullptr).IsOk());
    EXPECT_EQ(map.GetDataPtr("N", kF32x3, 0), nullptr);
    EXPECT_EQ(map.find("N").GetMaxDataSize(), 0U);
    // The type asked for is held even though no room could be made for it.
    EXPECT_EQ(map.find("N").GetActualTypeInfo(), kF32x3);
}

TEST(DataMapEntriesTest, CallerBufferWithinTheMapsLimits) {
    // 64 floats are 256 bytes, enough for the widest accepted case: 8 elements at a stride of 16
    // take 128.
    std::array<float, 64> buffer{};
    struct Case {
        const char* label;
        std::uint64_t maxDataSize;
        std::uint64_t dataSize;
        std::uint64_t capacity;
        std::uint64_t stride;
        bool accepted;
        std::uint64_t expectedMax;
        std::uint64_t expectedSize;
    };
    // A buffer is accepted when its capacity is not 0 and not above a maximum already set, and its
    // stride is 0, meaning packed, or at least the 4 bytes of a float. Sizes still unset then take
    // the capacity: with a maximum of 10 and a capacity of 8, the maximum stays 10 and the data
    // size becomes 8.
    const Case cases[] = {
        {"sizes unset take the capacity", 0, 0, 8, 0, true, 8, 8},
        {"a set data size stays", 0, 3, 8, 0, true, 8, 3},
        {"capacity within the maximum", 10, 0, 8, 16, true, 10, 8},
        {"capacity above the maximum", 4, 0, 8, 0, false, 4, 0},
        {"stride below the element size", 0, 0, 8, 2, false, 0, 0},
        {"no capacity", 0, 0, 0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        DataMap map;
        ASSERT_TRUE(map.AddDataEntry("V", kF32, kF32, nullptr).IsOk());
        map.SetMaxDataSize(c.maxDataSize);
        // Neither V nor W has a buffer yet, so a data size of 3 is accepted even with no maximum
        // set.
        if (c.dataSize != 0) {
            ASSERT_TRUE(map.AddDataEntry("W", kF32, kF32, nullptr).IsOk());
            ASSERT_TRUE(map.SetDataSize(c.dataSize));
        }
        // A refusal must leave no trace: the map keeps the sizes it had, and the entry still has
        // no room and no stride.
        EXPECT_EQ(map.SetDataPtr("V", kF32, buffer.data(), c.capacity, c.stride), c.accepted);
        EXPECT_EQ(map.GetMaxDataSize(), c.expectedMax);
        EXPECT_EQ(map.GetDataSize(), c.expectedSize);
        const DataMapIterator entry = map.find("V");
        EXPECT_EQ(entry.GetMaxDataSize(), c.accepted ? c.capacity : 0U);
        EXPECT_EQ(entry.GetStrideInBytes(), c.accepted ? c.stride : 0U);
    }
    DataMap map;
    ASSERT_TRUE(map.AddDataEntry("V", kF32, kF32, nullptr).IsOk());
    // A null buffer, a type that is neither client nor storage type, and an unknown name are each
    // refused.
    EXPECT_FALSE(map.SetDataPtr("V", kF32, nullptr, 8, 0));
    EXPECT_FALSE(map.SetDataPtr("V", kU16, buffer.data(), 8, 0));
    EXPECT_FALSE(map.SetDataPtr("absent", kF32, buffer.data(), 8, 0));
}

TEST(DataMapEntriesTest, CallerBufferMayReplaceTheHeldType) {
    std::array<std::uint16_t, 4> codes{};
    DataMap map;
    map.SetMaxDataSize(4);
    ASSERT_TRUE(map.AddDataEntry("N", kF32x3, kU16, kNormalCodec).IsOk());
    ASSERT_NE(map.GetDataPtr("N", kF32x3, 0), nullptr);
    // GetDataPtr would refuse kU16 while kF32x3 is held; SetDataPtr replaces the own buffer and
    // the held type together.
    ASSERT_TRUE(map.SetDataPtr("N", kU16, codes.data(), codes.size(), 0));
    EXPECT_EQ(map.find("N").GetActualTypeInfo(), kU16);
    EXPECT_EQ(map.GetDataPtr("N", kU16, 0), codes.data());
    EXPECT_EQ(map.GetDataPtr("N", kU16, 5), nullptr) << "a caller's buffer never grows";
}

TEST(DataMapEntriesTest, SetDataSizeNeedsRoomInEveryBuffer) {
    DataMap empty;
    empty.SetMaxDataSize(5);
    // 3 is below the maximum of 5, yet a map without entries accepts no data size.
    EXPECT_FALSE(empty.SetDataSize(3));
    EXPECT_EQ(empty.GetDataSize(), 0U);

    DataMap map;
    map.SetMaxDataSize(5);
    ASSERT_TRUE(map.AddDataEntry("A", kU16, kU16, nullptr).IsOk());
    ASSERT_TRUE(map.AddDataEntry("B", kU16, kU16, nullptr).IsOk());
    ASSERT_TRUE(map.AddDataEntry("C", kU16, kU16, nullptr).IsOk());
    ASSERT_NE(map.GetDataPtr("A", kU16, 5), nullptr);
    // A request may exceed the map's maximum: B gets room for 8, so at a size of 6 only A stands
    // in the way.
    ASSERT_NE(map.GetDataPtr("B", kU16, 8), nullptr);
    ASSERT_TRUE(map.SetDataSize(4));

    EXPECT_FALSE(map.SetDataSize(6)) << "A has room for 5 only";
    EXPECT_EQ(map.GetDataSize(), 4U);
    // The refused size must not reach B either, although B had room for it; both stay at 4.
    EXPECT_EQ(map.find("A").GetDataSize(), 4U);
    EXPECT_EQ(map.find("B").GetDataSize(), 4U);
    EXPECT_EQ(map.find("C").GetDataSize(), 0U) << "no buffer, no data";
}

TEST(DataMapEntriesTest, CopyHoldsTheElementsInAnOwnPackedBuffer) {
    // Four floats, each in a 16-byte slot of the caller's buffer.
    std::array<float, 16> strided{};
    // The values 1.5, 3, 4.5 and 6 land at indices 0, 4, 8 and 12, the starts of the slots.
    for (int i = 0; i < 4; ++i) {
        strided[i * 4] = 1.5f * static_cast<float>(i + 1);
    }
    DataMap source;
    ASSERT_TRUE(source.AddDataEntry("F", kF32, kF32, nullptr).IsOk());
    ASSERT_TRUE(source.AddDataEntry("N", kF32x3, kU16, kNormalCodec).IsOk());
    // No sizes were set before, so the capacity of 4 also becomes the map's maximum, which the
    // copy takes over.
    ASSERT_TRUE(source.SetDataPtr("F", kF32, strided.data(), 4, 16));
    ASSERT_TRUE(source.SetDataSize(4));

    const DataMap copy(source);
    EXPECT_EQ(copy.GetMaxDataSize(), 4U);
    EXPECT_EQ(copy.GetDataSize(), 4U);
    const DataMapIterator entry = copy.find("F");
    // The copy is packed whatever the stride of its source, so its four values can be read one
    // after another.
    EXPECT_EQ(entry.GetStrideInBytes(), 0U);
    EXPECT_EQ(entry.GetMaxDataSize(), 4U);
    EXPECT_EQ(entry.GetDataSize(), 4U);
    const auto* values = static_cast<const float*>(copy.GetDataPtr("F", kF32, 0));
    ASSERT_NE(values, nullptr);
    EXPECT_NE(values, strided.data());
    EXPECT_EQ(std::vector<float>(values, values + 4), (std::vector<float>{1.5f, 3.0f, 4.5f, 6.0f}));
    EXPECT_EQ(copy.find("N").GetCodec(), BuiltInNormalCodec());
    // N never had a buffer in the source: its spec and codec are copied, but there is no data to
    // go with them.
    EXPECT_EQ(copy.find("N").GetDataSize(), 0U);
}

TEST(DataMapEntriesTest, CopiedTextsAreIndependent) {
    DataMap source;
    String* texts = TextBuffer(source, 2);
    ASSERT_NE(texts, nullptr);
    texts[0] = "alpha";
    texts[1] = "beta";
    ASSERT_TRUE(source.SetDataSize(2));

    DataMap copy;
    // The copy already exists, so this goes through assignment, not the copy constructor.
    copy = source;
    // Changing the source after the copy would show in the copy if the two shared their texts.
    texts[0] = "changed";
    const auto* copied = static_cast<const String*>(copy.GetDataPtr("T", kText, 0));
    ASSERT_NE(copied, nullptr);
    EXPECT_STREQ(copied[0].GetCStr(), "alpha");
    EXPECT_STREQ(copied[1].GetCStr(), "beta");

    const DataMap& self = copy;
    // Assignment drops the entries of the target, which here are also the source, so the texts
    // must survive being assigned to themselves.
    copy = self;
    EXPECT_STREQ(static_cast<const String*>(copy.GetDataPtr("T", kText, 0))[1].GetCStr(), "beta");
}

// Assignment drops every entry of the target, and a copied entry keeps the held type of its
// source, here the storage type of a codec entry.
TEST(DataMapEntriesTest, AssignmentReplacesTheTargetAndKeepsHeldTypes) {
    DataMap source;
    ASSERT_TRUE(source.AddDataEntry("N", kF32x3, kU16, kNormalCodec).IsOk());
    // Three codes are written, but the data size below is 2, so 300 lies in the room beyond the
    // data and is not copied.
    const std::uint16_t* codes = FillOwnBuffer<std::uint16_t>(source, "N", kU16, {7, 0xFFFF, 300});
    ASSERT_NE(codes, nullptr);
    ASSERT_TRUE(source.SetDataSize(2));

    DataMap target;
    ASSERT_TRUE(target.AddDataEntry("Old", kU32, kU32, nullptr).IsOk());
    // The target's sizes of 10 are larger than those of the source, so any left over would show
    // after the assignment.
    target.SetMaxDataSize(10);
    ASSERT_NE(target.GetDataPtr("Old", kU32, 0), nullptr);
    ASSERT_TRUE(target.SetDataSize(10));

    target = source;
    EXPECT_FALSE(target.HasDataEntry("Old"));
    EXPECT_EQ(target.size(), 1U);
    // The map's maximum is copied as it was, 3, while the buffer of the copied entry has room only
    // for the 2 elements held.
    EXPECT_EQ(target.GetMaxDataSize(), 3U);
    EXPECT_EQ(target.GetDataSize(), 2U);
    const DataMapIterator entry = target.find("N");
    EXPECT_EQ(entry.GetActualTypeInfo(), kU16);
    EXPECT_EQ(entry.GetCodec(), BuiltInNormalCodec());
    EXPECT_EQ(entry.GetDataSize(), 2U);
    EXPECT_EQ(entry.GetMaxDataSize(), 2U) << "only the held elements are copied";
    // The client type is refused because the copy holds kU16, as its source did.
    EXPECT_EQ(target.GetDataPtr("N", kF32x3, 0), nullptr);
    const auto* copied = static_cast<const std::uint16_t*>(target.GetDataPtr("N", kU16, 0));
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, codes);
    EXPECT_EQ(std::vector<std::uint16_t>(copied, copied + 2),
              (std::vector<std::uint16_t>{7, 0xFFFF}));
}

TEST(DataMapEntriesTest, ClearAndRemove) {
    DataMap map;
    ASSERT_TRUE(map.AddDataEntry("A", kU16, kU16, nullptr).IsOk());
    ASSERT_TRUE(map.AddDataEntry("B", kU16, kU16, nullptr).IsOk());
    std::array<std::uint16_t, 3> buffer{};
    // The buffer belongs to this test and lives on the stack, so removing A must let go of it
    // without freeing it. Its capacity of 3 also sets the sizes of the map.
    ASSERT_TRUE(map.SetDataPtr("A", kU16, buffer.data(), buffer.size(), 0));
    EXPECT_EQ(map.size(), 2U);

    // An unknown or null name removes nothing and is reported as false.
    EXPECT_FALSE(map.RemoveDataEntry("absent"));
    EXPECT_FALSE(map.RemoveDataEntry(nullptr));
    EXPECT_TRUE(map.RemoveDataEntry("A"));
    EXPECT_FALSE(map.HasDataEntry("A"));
    EXPECT_EQ(map.size(), 1U);

    map.clear();
    EXPECT_TRUE(map.empty());
    // Clearing resets the sizes of the map as well as its entries, so the next buffer needs a
    // maximum or a capacity again.
    EXPECT_EQ(map.GetDataSize(), 0U);
    EXPECT_EQ(map.GetMaxDataSize(), 0U);
}

}  // namespace
}  // namespace Qel::Tessik
