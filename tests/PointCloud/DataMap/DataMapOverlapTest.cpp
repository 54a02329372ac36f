#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "DataMapTypes.h"
#include "Qel/Tessik/DataMap.h"

// Transfers whose caller buffer lies in the entry's own buffer: a caller may hand back a pointer
// it got from GetDataPtr, shifted.
namespace Qel::Tessik {
namespace {

using namespace Qel::Testing;
using Bytes = std::vector<unsigned char>;

constexpr std::uint64_t kElements = 32;
constexpr std::size_t kElementSize = sizeof(std::uint32_t);

// Entry "V" of u32 with an own buffer of kElements, filled with bytes that all differ.
struct OwnBuffer {
    OwnBuffer() {
        map.SetMaxDataSize(kElements);
        EXPECT_TRUE(map.AddDataEntry("V", kU32, kU32, nullptr).IsOk());
        bytes = static_cast<unsigned char*>(map.GetDataPtr("V", kU32, 0));
        for (std::size_t i = 0; i < kElements * kElementSize; ++i) {
            bytes[i] = static_cast<unsigned char>(i + 1);
        }
    }

    Bytes Held() const { return Bytes(bytes, bytes + kElements * kElementSize); }

    DataMap map;
    unsigned char* bytes = nullptr;
};

// What copying `count` elements within `bytes` leaves: a packed run moves as one block, as if
// through a buffer of its own; a strided one element by element in ascending order.
Bytes AfterCopy(Bytes bytes, std::size_t from, std::size_t fromStep, std::size_t to,
                std::size_t toStep, std::size_t count, bool packed) {
    // A packed run is copied like a single element of all its bytes.
    const std::size_t pieces = packed ? 1 : count;
    const std::size_t size = packed ? count * kElementSize : kElementSize;
    for (std::size_t i = 0; i < pieces; ++i) {
        const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(from + i * fromStep);
        const Bytes element(first, first + static_cast<std::ptrdiff_t>(size));
        std::copy(element.begin(), element.end(),
                  bytes.begin() + static_cast<std::ptrdiff_t>(to + i * toStep));
    }
    return bytes;
}

std::size_t StepOf(std::uint64_t stride) {
    return stride != 0 ? stride : kElementSize;
}

TEST(DataMapOverlapTest, WriteFromTheEntrysOwnBuffer) {
    struct Case {
        const char* label;
        std::size_t sourceByte;
        std::uint64_t sourceStride;
        std::uint64_t offset;
        std::uint64_t count;
    };
    const Case cases[] = {
        {"source one element ahead", 4, 0, 0, 16},
        {"source one element behind", 0, 0, 1, 16},
        {"source two bytes ahead", 2, 0, 0, 16},
        {"source two bytes behind", 2, 0, 1, 16},
        {"source twelve elements behind", 0, 0, 12, 20},
        {"in place", 0, 0, 0, kElements},
        {"strided, each element over its destination", 2, 8, 0, 14},
        {"strided with the element size, one element behind", 0, 4, 1, 16},
        {"strided, three bytes behind", 1, 9, 1, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        OwnBuffer entry;
        const Bytes expected =
            AfterCopy(entry.Held(), c.sourceByte, StepOf(c.sourceStride), c.offset * kElementSize,
                      kElementSize, c.count, c.sourceStride == 0);
        EXPECT_EQ(entry.map.find("V").WriteData(kU32, entry.bytes + c.sourceByte, c.count,
                                                c.sourceStride, c.offset),
                  c.count);
        EXPECT_EQ(entry.Held(), expected);
    }
}

TEST(DataMapOverlapTest, ReadIntoTheEntrysOwnBuffer) {
    struct Case {
        const char* label;
        std::size_t destinationByte;
        std::uint64_t destinationStride;
    };
    const Case cases[] = {
        {"destination one element ahead", 4, 0},  {"destination two bytes ahead", 2, 0},
        {"destination 15 elements ahead", 60, 0}, {"in place", 0, 0},
        {"strided, one byte ahead", 1, 8},        {"strided with the element size", 4, 4},
    };
    constexpr std::uint64_t kHeld = 16;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        OwnBuffer entry;
        ASSERT_TRUE(entry.map.SetDataSize(kHeld));
        const Bytes expected =
            AfterCopy(entry.Held(), 0, kElementSize, c.destinationByte, StepOf(c.destinationStride),
                      kHeld, c.destinationStride == 0);
        EXPECT_EQ(entry.map.find("V").ReadData(kU32, entry.bytes + c.destinationByte, kHeld,
                                               c.destinationStride),
                  kHeld);
        EXPECT_EQ(entry.Held(), expected);
    }
}

// Making room for the map's maximum data size moves the own buffer; a source in it must be read
// where its elements went, not where they were.
TEST(DataMapOverlapTest, WriteFromAnOwnBufferThatGrows) {
    DataMap map;
    map.SetMaxDataSize(4);
    ASSERT_TRUE(map.AddDataEntry("V", kU32, kU32, nullptr).IsOk());
    ASSERT_TRUE(map.AddDataEntry("T", kText, kText, nullptr).IsOk());
    auto* numbers = static_cast<std::uint32_t*>(map.GetDataPtr("V", kU32, 0));
    auto* texts = static_cast<String*>(map.GetDataPtr("T", kText, 0));
    for (std::uint32_t i = 0; i < 4; ++i) {
        numbers[i] = i + 1;
        texts[i] = std::to_string(i + 1);
    }
    map.SetMaxDataSize(8);

    DataMapIterator numberEntry = map.find("V");
    ASSERT_EQ(numberEntry.WriteData(kU32, numbers, 4, 0, 4), 4U);
    std::array<std::uint32_t, 8> readNumbers{};
    ASSERT_EQ(numberEntry.ReadData(kU32, readNumbers.data(), 8, 0), 8U);
    EXPECT_EQ(readNumbers, (std::array<std::uint32_t, 8>{1, 2, 3, 4, 1, 2, 3, 4}));

    DataMapIterator textEntry = map.find("T");
    ASSERT_EQ(textEntry.WriteData(kText, texts + 1, 2, 0, 4), 2U);
    std::array<String, 6> readTexts;
    ASSERT_EQ(textEntry.ReadData(kText, readTexts.data(), 6, 0), 6U);
    EXPECT_STREQ(readTexts[3].GetCStr(), "4");
    EXPECT_STREQ(readTexts[4].GetCStr(), "2");
    EXPECT_STREQ(readTexts[5].GetCStr(), "3");
}

// The entry would free its own buffer and then keep it as the caller's.
TEST(DataMapOverlapTest, RefusesToBindItsOwnBufferAsACallers) {
    OwnBuffer entry;
    ASSERT_TRUE(entry.map.SetDataSize(4));
    const Bytes before = entry.Held();
    for (const std::size_t shift : {std::size_t{0}, std::size_t{4}, std::size_t{127}}) {
        SCOPED_TRACE(shift);
        EXPECT_FALSE(entry.map.SetDataPtr("V", kU32, entry.bytes + shift, 4, 0));
        EXPECT_FALSE(entry.map.find("V").SetDataPtr(kU32, entry.bytes + shift, 4, 0));
    }
    DataMapIterator it = entry.map.find("V");
    const void* held = nullptr;
    ASSERT_TRUE(it.GetDataPtr(kU32, held, 0));
    EXPECT_EQ(held, entry.bytes);
    EXPECT_EQ(it.GetDataSize(), 4U);
    EXPECT_EQ(entry.Held(), before);
}

// The assignment drops the target's entries, whose buffers the source's entry reads from.
TEST(DataMapOverlapTest, AssigningAMapThatBorrowsTheTargetsOwnBuffer) {
    OwnBuffer entry;
    const Bytes before = entry.Held();
    DataMap borrower;
    ASSERT_TRUE(borrower.AddDataEntry("W", kU32, kU32, nullptr).IsOk());
    ASSERT_TRUE(borrower.SetDataPtr("W", kU32, entry.bytes, kElements, 0));
    ASSERT_TRUE(borrower.SetDataSize(kElements));

    entry.map = borrower;
    EXPECT_FALSE(entry.map.HasDataEntry("V"));
    const auto* copied = static_cast<const unsigned char*>(entry.map.GetDataPtr("W", kU32, 0));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(Bytes(copied, copied + kElements * kElementSize), before);
}

// A packed run of texts moves like bytes; a strided one element by element, each element whole,
// as its source element was when its turn came, whichever way it overlaps its destination.
TEST(DataMapOverlapTest, TextsMoveWithinTheirOwnBuffer) {
    constexpr std::size_t kTexts = 8;
    struct Case {
        const char* label;
        const TypeInfo& type;
        std::size_t sourceText;
        std::uint64_t sourceStride;
        std::uint64_t offset;
        std::uint64_t count;
        std::array<const char*, kTexts> after;
    };
    constexpr std::uint64_t kPairStride = 2 * sizeof(String);
    const Case cases[] = {
        {"destination one text ahead", kText, 0, 0, 1, 7, {"0", "0", "1", "2", "3", "4", "5", "6"}},
        {"destination one text behind",
         kText,
         1,
         0,
         0,
         7,
         {"1", "2", "3", "4", "5", "6", "7", "7"}},
        {"in place", kText, 0, 0, 0, 8, {"0", "1", "2", "3", "4", "5", "6", "7"}},
        {"pairs, destination one text ahead",
         kText2,
         1,
         kPairStride,
         1,
         3,
         {"0", "1", "1", "2", "2", "4", "4", "6"}},
        {"pairs, destination one text behind",
         kText2,
         3,
         kPairStride,
         1,
         2,
         {"0", "1", "3", "4", "5", "6", "6", "7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        DataMap map;
        map.SetMaxDataSize(kTexts / c.type.GetNumComponents());
        ASSERT_TRUE(map.AddDataEntry("T", c.type, c.type, nullptr).IsOk());
        auto* texts = static_cast<String*>(map.GetDataPtr("T", c.type, 0));
        for (std::size_t i = 0; i < kTexts; ++i) {
            texts[i] = std::to_string(i);
        }
        EXPECT_EQ(map.find("T").WriteData(c.type, texts + c.sourceText, c.count, c.sourceStride,
                                          c.offset),
                  c.count);
        for (std::size_t i = 0; i < kTexts; ++i) {
            EXPECT_STREQ(texts[i].GetCStr(), c.after[i]) << i;
        }
    }
}

// Bytes that start inside a text are no text: assigning to them would free whatever they hold.
TEST(DataMapOverlapTest, RefusesTextsHalfOverTheirOwn) {
    DataMap map;
    map.SetMaxDataSize(4);
    ASSERT_TRUE(map.AddDataEntry("T", kText, kText, nullptr).IsOk());
    auto* texts = static_cast<String*>(map.GetDataPtr("T", kText, 0));
    texts[0] = "first";
    texts[1] = "second";
    ASSERT_LT(alignof(String), sizeof(String));
    auto* halfway = reinterpret_cast<unsigned char*>(texts) + alignof(String);
    EXPECT_EQ(map.find("T").WriteData(kText, halfway, 2, 0, 0), 0U);
    ASSERT_TRUE(map.SetDataSize(2));
    EXPECT_EQ(map.find("T").ReadData(kText, halfway, 2, 0), 0U);
    EXPECT_STREQ(texts[0].GetCStr(), "first");
    EXPECT_STREQ(texts[1].GetCStr(), "second");
}

// A caller's records with a text column bound to the entry, at a stride that is no multiple of
// a text: writing the column into itself, shifted by whole records, or from the records' other
// text column overlaps the entry's buffer without any text lying half over another.
struct Record {
    String text;
    std::uint64_t tag = 0;
    String other;
};

TEST(DataMapOverlapTest, TextColumnsOfACallersRecords) {
    ASSERT_NE(sizeof(Record) % sizeof(String), 0U);
    struct Case {
        const char* label;
        std::size_t sourceRecord;
        bool otherColumn;
        std::size_t byteShift;
        std::uint64_t count;
        std::uint64_t copied;
        std::array<const char*, 4> after;
    };
    const Case cases[] = {
        {"in place", 0, false, 0, 4, 4, {"t0", "t1", "t2", "t3"}},
        {"one record on", 1, false, 0, 3, 3, {"t1", "t2", "t3", "t3"}},
        {"from the other column", 0, true, 0, 4, 4, {"o0", "o1", "o2", "o3"}},
        {"halfway into a text", 0, false, alignof(String), 2, 0, {"t0", "t1", "t2", "t3"}},
        {"halfway into the other column", 0, true, alignof(String), 2, 0, {"t0", "t1", "t2", "t3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::array<Record, 4> records;
        for (std::size_t i = 0; i < records.size(); ++i) {
            records[i].text = "t" + std::to_string(i);
            records[i].other = "o" + std::to_string(i);
        }
        DataMap map;
        ASSERT_TRUE(map.AddDataEntry("T", kText, kText, nullptr).IsOk());
        ASSERT_TRUE(map.SetDataPtr("T", kText, &records[0].text, 4, sizeof(Record)));
        Record& source = records[c.sourceRecord];
        const auto* from =
            reinterpret_cast<const unsigned char*>(c.otherColumn ? &source.other : &source.text);
        EXPECT_EQ(map.find("T").WriteData(kText, from + c.byteShift, c.count, sizeof(Record), 0),
                  c.copied);
        for (std::size_t i = 0; i < records.size(); ++i) {
            EXPECT_STREQ(records[i].text.GetCStr(), c.after[i]) << i;
            EXPECT_STREQ(records[i].other.GetCStr(), ("o" + std::to_string(i)).c_str()) << i;
        }
    }
}

}  // namespace
}  // namespace Qel::Tessik
