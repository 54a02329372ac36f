/*
 * Pins down how an Array obtains, shares, borrows, grows and gives up its element storage, and
 * what state a refused request leaves behind. The usual path is to get storage from SetCapacity or
 * SetCapacityExternal, put elements in use with SetSize, then compare pointer, size, capacity and
 * stride. Addresses are the main evidence: an unchanged one means the block was kept or is shared,
 * a changed one means the handle moved to another block. Copied handles see the same elements
 * until one of them grows or detaches. The checks on freed memory rely on a sanitizer build to
 * make a mistake visible.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <boost/filesystem.hpp>
#include <cstdint>
#include <limits>
#include <thread>
#include <vector>

#include "ArrayTestSupport.h"
#include "Qel/Array.h"
#include "StatusAssertions.h"

namespace Qel {
namespace {

using Testing::MakeArray;
using Testing::StatusIs;
using Testing::Str;
using Testing::U16;
using Testing::U32;
using Testing::U8;
using Testing::ValuesOf;

constexpr const char* kSetSize = "Qel::Array::SetSize";
constexpr const char* kSetCapacityExternal = "Qel::Array::Impl::SetCapacityExternal";
// Equals 2^63 - 1. As a count it fits in 64 bits, but times an element size or stride of 3 bytes
// or more it passes 2^64.
constexpr std::uint64_t kHuge = std::numeric_limits<std::uint64_t>::max() / 2;

TypeInfo F32() {
    return TypeInfo::Make<float>(1, 1);
}

// Looks at raw bytes, not element values, so the gaps between strided elements are covered too. A
// length of 0 gives true without reading through the pointer.
bool AllZero(const void* data, std::uint64_t bytes) {
    const auto* byte = static_cast<const std::uint8_t*>(data);
    for (std::uint64_t i = 0; i < bytes; ++i) {
        if (byte[i] != 0) {
            return false;
        }
    }
    return true;
}

TEST(ArrayStorageTest, FreshArrayHasNoStorage) {
    Array array;
    EXPECT_EQ(array.GetDataPtr(), nullptr);
    EXPECT_EQ(array.GetSize(), 0U);
    EXPECT_EQ(array.GetCapacity(), 0U);
    EXPECT_EQ(array.GetStride(), 0U);
    EXPECT_TRUE(array.IsEmpty());
    EXPECT_FALSE(array.OwnsData());
    EXPECT_STREQ(array.GetFileName(), "");
    // An array without storage has no element type, and a default TypeInfo must not count as a
    // match for that.
    EXPECT_FALSE(array.HoldsType(TypeInfo()));
    // 77 is a marker: a failed typed request returns null and leaves the caller's stride as it
    // was.
    std::uint64_t stride = 77;
    EXPECT_EQ(array.GetDataPtr(U8(), stride), nullptr);
    EXPECT_EQ(stride, 77U);
    EXPECT_TRUE(EmptyArray.IsEmpty());
    EXPECT_EQ(EmptyArray.GetDataPtr(), nullptr);
}

// Only a request of at least 4 and a multiple of 4 gives an aligned, zero-filled block.
TEST(ArrayStorageTest, AlignmentRule) {
    struct Case {
        std::uint64_t requested;
        std::uint64_t kept;
    };
    // 16, 4 and 64 are kept as requested. 6 is above the minimum but no multiple of 4, and 2 is
    // below the minimum, so both end up as 0, the same as asking for no alignment.
    for (const Case& row :
         {Case{16, 16}, Case{4, 4}, Case{64, 64}, Case{6, 0}, Case{2, 0}, Case{0, 0}}) {
        SCOPED_TRACE(row.requested);
        Array array;
        void* data = array.SetCapacity(F32(), 10, row.requested);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(array.GetAlignment(), row.kept);
        EXPECT_TRUE(array.HasAlignment(row.kept));
        EXPECT_EQ(array.GetStride(), 4U);
        EXPECT_EQ(array.GetCapacity(), 10U);
        // Reserving puts no element in use; the size stays 0 until SetSize is called.
        EXPECT_EQ(array.GetSize(), 0U);
        EXPECT_TRUE(array.OwnsData());
        EXPECT_TRUE(array.HoldsType(F32()));
        // The guard also keeps the modulo from dividing by zero. The 40 bytes are 10 floats of 4
        // bytes each.
        if (row.kept != 0) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(data) % row.kept, 0U);
            EXPECT_TRUE(AllZero(data, 40));
        }
    }
}

TEST(ArrayStorageTest, FittingBlockIsReusedAndLargerOneReplaced) {
    Array array;
    auto* first = static_cast<float*>(array.SetCapacity(F32(), 10, 16));
    first[7] = 2.5F;
    // 8 elements fit in the 10 already reserved, so the same block comes back with its contents,
    // and the capacity stays 10 instead of shrinking to 8.
    EXPECT_EQ(array.SetCapacity(F32(), 8, 0), first);
    EXPECT_EQ(first[7], 2.5F);
    EXPECT_EQ(array.GetCapacity(), 10U);
    // 20 elements do not fit, so a new block is made. Its alignment follows this request, 0, and
    // is not inherited from the 16 of the old block. From here on first may dangle, so nothing is
    // read through it.
    void* larger = array.SetCapacity(F32(), 20, 0);
    ASSERT_NE(larger, nullptr);
    EXPECT_EQ(array.GetCapacity(), 20U);
    EXPECT_EQ(array.GetAlignment(), 0U);
}

TEST(ArrayStorageTest, SetCapacityRefusals) {
    Array array;
    void* data = array.SetCapacity(F32(), 10, 0);
    ASSERT_TRUE(array.SetSize(3).IsOk());
    struct Case {
        const char* what;
        TypeInfo type;
        std::uint64_t count;
    };
    // The count of 4 is within the capacity of 10 and the count of 40 is beyond it, so neither
    // reusing the block nor growing it may change the element type. Each refusal must leave
    // pointer, size and type as they were.
    const Case rows[] = {
        {"another element type", U8(), 4},
        {"another element type, more elements", U8(), 40},
        {"invalid type", TypeInfo(), 4},
    };
    for (const Case& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(array.SetCapacity(row.type, row.count, 0), nullptr);
        EXPECT_EQ(array.GetDataPtr(), data);
        EXPECT_EQ(array.GetSize(), 3U);
        EXPECT_TRUE(array.HoldsType(F32()));
    }
    // The same invalid type on an array without storage, where no earlier element type could be
    // the cause of the refusal.
    Array fresh;
    EXPECT_EQ(fresh.SetCapacity(TypeInfo(), 4, 0), nullptr);
}

// count x element size must not wrap into a small block that later writes overrun.
TEST(ArrayStorageTest, SizeOverflowIsRefused) {
    struct Case {
        TypeInfo type;
        std::uint64_t count;
        std::uint64_t alignment;
    };
    // In the first row 8 bytes times 2^62 - 1 is 2^65 - 8, past the 64-bit range. The third row's
    // product still fits, at 2^64 - 9 bytes, but 9 or more extra bytes for alignment would wrap
    // it, so the sum has to be checked as well as the product.
    const Case rows[] = {
        {TypeInfo::Make<double>(1, 1), std::numeric_limits<std::uint64_t>::max() / 4, 0},
        {TypeInfo::Make<double>(3, 3), kHuge, 16},
        {U8(), std::numeric_limits<std::uint64_t>::max() - 8, 16},
        {Str(), kHuge, 0},
    };
    for (const Case& row : rows) {
        SCOPED_TRACE(row.type.ToString());
        Array array;
        EXPECT_EQ(array.SetCapacity(row.type, row.count, row.alignment), nullptr);
        EXPECT_EQ(array.GetCapacity(), 0U);
    }
    std::uint8_t buffer[8] = {};
    Array borrowed;
    // Borrowing allocates nothing, yet the extent of count times stride must still fit: 4 times
    // 2^63 - 1 does not. The refused array stays without storage.
    EXPECT_FALSE(borrowed.SetCapacityExternal(U8(), kHuge, buffer, 4).IsOk());
    EXPECT_EQ(borrowed.GetDataPtr(), nullptr);
}

TEST(ArrayStorageTest, SetSizeUpToCapacity) {
    Array array;
    array.SetCapacity(U32(), 4, 0);
    // A size equal to the capacity is the last one accepted. 5 is refused and leaves the size at
    // 4, not cut down or reset.
    EXPECT_TRUE(StatusIs(array.SetSize(4), 0, nullptr, kSetSize));
    EXPECT_TRUE(
        StatusIs(array.SetSize(5), -1, "Requested size larger than maximum size.", kSetSize));
    EXPECT_EQ(array.GetSize(), 4U);
    // Clear takes the elements out of use but keeps the block, so the array can be refilled
    // without reserving again.
    array.Clear();
    EXPECT_TRUE(array.IsEmpty());
    EXPECT_EQ(array.GetCapacity(), 4U);
    EXPECT_NE(array.GetDataPtr(), nullptr);
}

TEST(ArrayStorageTest, CopiesShareStorageUntilOneTakesOther) {
    // The counters cover the whole process, so the test compares differences and does not depend
    // on arrays that exist elsewhere.
    const std::uint64_t implsBefore = Array::GetNumImplInstances();
    const std::uint64_t handlesBefore = Array::GetNumInstances();
    Array original = MakeArray<std::uint32_t>({1, 2, 3});
    {
        Array copy(original);
        Array assigned;
        assigned = copy;
        // Three handles are alive: original, copy and assigned. Each has an Impl of its own, which
        // is why that count rises by 3 as well although all of them point at one block.
        EXPECT_EQ(Array::GetNumInstances(), handlesBefore + 3);
        EXPECT_EQ(Array::GetNumImplInstances(), implsBefore + 3);
        EXPECT_EQ(copy.GetDataPtr(), original.GetDataPtr());
        // There is no copy on write: a store through one handle shows up in the others.
        static_cast<std::uint32_t*>(copy.GetDataPtr())[1] = 20;
        EXPECT_EQ(ValuesOf<std::uint32_t>(assigned), (std::vector<std::uint32_t>{1, 20, 3}));
        EXPECT_TRUE(copy.OwnsData());

        // Growing moves just this handle to a new block. The other two still hold the old one, so
        // it must survive with its values.
        void* grown = copy.SetCapacity(U32(), 10, 0);
        EXPECT_NE(grown, original.GetDataPtr());
        EXPECT_EQ(ValuesOf<std::uint32_t>(original), (std::vector<std::uint32_t>{1, 20, 3}));
        const Array& same = assigned;
        assigned = same;  // self-assignment keeps the hold
        EXPECT_EQ(assigned.GetDataPtr(), original.GetDataPtr());
    }
    // The old block is still alive: the sanitizer build would flag a read of freed memory.
    EXPECT_EQ(ValuesOf<std::uint32_t>(original), (std::vector<std::uint32_t>{1, 20, 3}));
    // Leaving the scope destroyed copy and assigned, so both counters must fall back to original
    // alone.
    EXPECT_EQ(Array::GetNumInstances(), handlesBefore + 1);
    EXPECT_EQ(Array::GetNumImplInstances(), implsBefore + 1);
}

TEST(ArrayStorageTest, SharedStorageIsFreedOnceAcrossThreads) {
    Array original = MakeArray<std::uint8_t>({1, 2, 3, 4});
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // Each thread owns its handle, captured before the thread starts, so the threads have
        // nothing in common but the storage and its hold count. Every pass takes a hold through
        // another and drops one when copy is assigned; a lost update would free the block too
        // early.
        threads.emplace_back([copy = original]() mutable {
            for (int i = 0; i < 1000; ++i) {
                Array another(copy);
                copy = another;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(ValuesOf<std::uint8_t>(original), (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

// The original lets go while the threads still share its texts, so whichever thread detaches
// last frees them; every detach before that copies texts that another thread may free next.
TEST(ArrayStorageTest, ThreadsDetachingSharedTextsLeaveTheLastOneToFreeThem) {
    const std::vector<std::string> texts{"alpha", "beta", "gamma"};
    Array original = MakeArray<String>({"alpha", "beta", "gamma"});
    std::atomic<bool> go{false};
    // Sized before the threads start, so the references they capture stay valid. Each thread
    // writes its own slot, which needs no lock.
    std::vector<std::vector<std::string>> detached(8);
    std::vector<std::thread> threads;
    for (std::vector<std::string>& result : detached) {
        threads.emplace_back([copy = original, &go, &result]() mutable {
            // Holds the threads back until original has let go, so their detaches overlap as much
            // as possible.
            while (!go.load()) {
            }
            for (int i = 0; i < 200; ++i) {
                // copy keeps its hold during the loop, so another is sharing at each Detach and
                // has to get its own texts. Writing to element 0 would spoil the final comparison
                // if the two still shared it.
                Array another(copy);
                another.Detach();
                static_cast<String*>(another.GetDataPtr())[0] = "private";
            }
            copy.Detach();
            result = Testing::TextsOf(copy);
        });
    }
    // Must come before go is set. If original kept its hold while the threads ran, none of them
    // could be the last owner and the freeing path would not be reached.
    original = Array();
    go.store(true);
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const std::vector<std::string>& result : detached) {
        EXPECT_EQ(result, texts);
    }
}

TEST(ArrayStorageTest, BorrowedBufferIsDescribedAndNeverFreed) {
    std::uint16_t buffer[6] = {1, 2, 3, 4, 5, 6};
    {
        Array array;
        EXPECT_TRUE(StatusIs(array.SetCapacityExternal(U16(), 6, buffer, 0), 0, nullptr,
                             kSetCapacityExternal));
        // A stride of 0 stands for tightly packed elements, here 2 bytes. All 6 elements count as
        // in use at once, unlike after SetCapacity.
        EXPECT_EQ(array.GetStride(), 2U);
        EXPECT_EQ(array.GetSize(), 6U);
        EXPECT_EQ(array.GetCapacity(), 6U);
        EXPECT_FALSE(array.OwnsData());
        // Attaching the same buffer again is accepted when the description agrees: 2 is the stride
        // already in effect. A different count or stride for that buffer is refused by the next
        // two checks.
        EXPECT_TRUE(array.SetCapacityExternal(U16(), 6, buffer, 2).IsOk());
        EXPECT_TRUE(StatusIs(array.SetCapacityExternal(U16(), 5, buffer, 0), -1, nullptr,
                             kSetCapacityExternal));
        EXPECT_FALSE(array.SetCapacityExternal(U16(), 3, buffer, 4).IsOk());
        // Borrowed storage is never replaced by owned storage.
        EXPECT_EQ(array.SetCapacity(U16(), 7, 0), nullptr);
        // 4 elements fit in the borrowed 6, so the request is met with the caller's buffer itself.
        EXPECT_EQ(array.SetCapacity(U16(), 4, 0), buffer);
        Array copy(array);
        EXPECT_EQ(copy.GetDataPtr(), buffer);
    }
    EXPECT_EQ(buffer[5], 6);  // the sanitizer build would flag a free of a stack buffer
}

TEST(ArrayStorageTest, SetCapacityExternalRefusals) {
    std::uint16_t buffer[4] = {};
    struct Case {
        const char* what;
        TypeInfo type;
        std::uint64_t count;
        void* data;
        std::uint64_t stride;
    };
    const Case rows[] = {
        {"invalid type", TypeInfo(), 4, buffer, 0},
        {"no elements", U16(), 0, buffer, 0},
        {"no buffer", U16(), 4, nullptr, 0},
        {"stride below the element size", U16(), 4, buffer, 1},
        {"another element type", U8(), 4, buffer, 0},
    };
    for (const Case& row : rows) {
        SCOPED_TRACE(row.what);
        // The array starts with a block of its own, so a refusal that had already let go of the
        // storage would show as a changed pointer.
        Array array;
        array.SetCapacity(U16(), 2, 0);
        void* before = array.GetDataPtr();
        EXPECT_TRUE(StatusIs(array.SetCapacityExternal(row.type, row.count, row.data, row.stride),
                             -1, nullptr, kSetCapacityExternal));
        EXPECT_EQ(array.GetDataPtr(), before);
    }
}

// Borrowing part of the storage that the same call would free leaves the array pointing into
// freed memory, so it is refused; while a copy still holds the storage it stays valid.
TEST(ArrayStorageTest, SetCapacityExternalRefusesStorageItWouldFree) {
    struct Case {
        const char* what;
        std::uint64_t firstElement;
        std::uint64_t count;
        bool keepCopy;
        bool accepted;
    };
    // The block has 4 elements. Row one borrows elements 1 to 3; row two begins at element 3 and
    // would end at 7, so a start inside the block is enough for refusal. In row three the copy's
    // hold keeps the memory alive.
    const Case rows[] = {
        {"its own elements from the second on", 1, 3, false, false},
        {"a run that begins inside and ends past its storage", 3, 4, false, false},
        {"its own elements while a copy holds them", 1, 3, true, true},
    };
    for (const Case& row : rows) {
        SCOPED_TRACE(row.what);
        Array array;
        auto* own = static_cast<std::uint16_t*>(array.SetCapacity(U16(), 4, 0));
        ASSERT_NE(own, nullptr);
        own[row.firstElement] = 7;
        // Lives until the end of the loop body, so in the accepted case the block still exists
        // when the marker is read.
        const Array copy = row.keepCopy ? array : Array();
        const Status borrowed =
            array.SetCapacityExternal(U16(), row.count, own + row.firstElement, 0);
        EXPECT_EQ(borrowed.IsOk(), row.accepted);
        const std::uint16_t* now = static_cast<std::uint16_t*>(array.GetDataPtr());
        EXPECT_EQ(now, row.accepted ? own + row.firstElement : own);
        // After an accepted borrow the array begins at the marked element, so the 7 is at index 0;
        // after a refusal it is still at firstElement.
        EXPECT_EQ(now[row.accepted ? 0 : row.firstElement], 7);
    }
}

TEST(ArrayStorageTest, SetCapacityExternalRefusesItsOwnFileMapping) {
    // The random name keeps test runs at the same time from using one file.
    const boost::filesystem::path file =
        boost::filesystem::temp_directory_path() /
        boost::filesystem::unique_path("tessik-borrow-%%%%-%%%%.bin");
    {
        Array array;
        auto* mapped = static_cast<std::uint8_t*>(
            array.SetCapacityFileMapped(file.string(), false, U8(), 0, 8, 0, true));
        ASSERT_NE(mapped, nullptr);
        // Elements 2 to 5 lie inside the 8 mapped bytes, and the mapping would be released by the
        // very call that borrows from it.
        EXPECT_FALSE(array.SetCapacityExternal(U8(), 4, mapped + 2, 0).IsOk());
        EXPECT_EQ(array.GetDataPtr(), mapped);
        mapped[7] = 1;  // still mapped
    }
    // The array went out of scope above, and its file is expected to be gone with it.
    EXPECT_FALSE(boost::filesystem::exists(file));
}

TEST(ArrayStorageTest, ClearValuesResetsContents) {
    Array texts;
    auto* strings = static_cast<String*>(texts.SetCapacity(Str(), 3, 0));
    strings[0] = "a";
    strings[1] = "b";
    strings[2] = "c";
    // The size is still 0 here, and in that state all 3 reserved elements are reset.
    texts.ClearValues();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(strings[i].IsEmpty());
    }
    strings[0] = "a";
    strings[2] = "c";
    ASSERT_TRUE(texts.SetSize(1).IsOk());
    // With a size of 1 just element 0 is reset; element 2 lies past the elements in use and keeps
    // its text.
    texts.ClearValues();
    EXPECT_TRUE(strings[0].IsEmpty());
    EXPECT_EQ(strings[2], "c");

    std::uint32_t buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), 0xFFFFFFFFU);
    Array strided;
    // 4 elements at a stride of 8 bytes span all 32 bytes of the buffer. The 4 bytes after each
    // value are zeroed too.
    ASSERT_TRUE(strided.SetCapacityExternal(U32(), 4, buffer, 8).IsOk());
    strided.ClearValues();
    EXPECT_TRUE(AllZero(buffer, sizeof buffer));
    EXPECT_EQ(strided.GetSize(), 4U);
}

TEST(ArrayStorageTest, DetachOfSoleOwnerChangesNothing) {
    Array array = MakeArray<std::uint8_t>({1, 2});
    void* before = array.GetDataPtr();
    // With no other holder there is nothing to separate from, so the block is kept and pointers
    // into it stay valid. An array without storage passes through Detach unchanged as well.
    array.Detach();
    EXPECT_EQ(array.GetDataPtr(), before);
    Array none;
    none.Detach();
    EXPECT_EQ(none.GetDataPtr(), nullptr);
}

TEST(ArrayStorageTest, DetachGivesSharedHandlePrivateCopy) {
    Array original;
    auto* data = static_cast<std::uint32_t*>(original.SetCapacity(U32(), 8, 32));
    data[0] = 7;
    data[1] = 8;
    ASSERT_TRUE(original.SetSize(2).IsOk());
    Array copy(original);
    copy.Detach();
    EXPECT_NE(copy.GetDataPtr(), original.GetDataPtr());
    // The private copy is sized for the 2 elements in use, not the 8 reserved, while the alignment
    // of 32 carries over.
    EXPECT_EQ(copy.GetCapacity(), 2U);
    EXPECT_EQ(copy.GetAlignment(), 32U);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(copy.GetDataPtr()) % 32, 0U);
    static_cast<std::uint32_t*>(copy.GetDataPtr())[0] = 70;
    EXPECT_EQ(data[0], 7U);
    EXPECT_EQ(ValuesOf<std::uint32_t>(copy), (std::vector<std::uint32_t>{70, 8}));
    // The copy has given up its hold, so this Detach finds a sole owner and keeps the block.
    original.Detach();  // now alone again
    EXPECT_EQ(original.GetDataPtr(), data);
}

TEST(ArrayStorageTest, DetachCopiesBorrowedElementsInUse) {
    std::uint32_t buffer[6] = {1, 0, 2, 0, 3, 0};
    Array array;
    ASSERT_TRUE(array.SetCapacityExternal(U32(), 3, buffer, 8).IsOk());
    ASSERT_TRUE(array.SetSize(2).IsOk());
    // A borrowed buffer is copied even though no other handle shares it, because the memory
    // belongs to the caller. Elements 0 and 1 sit at buffer[0] and buffer[2]; the copy keeps the
    // stride of 8.
    array.Detach();
    EXPECT_TRUE(array.OwnsData());
    EXPECT_EQ(array.GetCapacity(), 2U);
    EXPECT_EQ(array.GetStride(), 8U);
    buffer[0] = 100;
    EXPECT_EQ(ValuesOf<std::uint32_t>(array), (std::vector<std::uint32_t>{1, 2}));
}

TEST(ArrayStorageTest, DetachCopiesStrings) {
    Array original = MakeArray<String>({"x", "y"});
    Array copy(original);
    copy.Detach();
    // Each String has to be copied as an object, so that changing a text on one side leaves the
    // other side's text alone.
    static_cast<String*>(copy.GetDataPtr())[0] = "changed";
    EXPECT_EQ(Testing::TextsOf(original), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(Testing::TextsOf(copy), (std::vector<std::string>{"changed", "y"}));
}

// A one-component request reaches the components of wider elements; a wider one needs the
// exact type.
TEST(ArrayStorageTest, TypedAccess) {
    const TypeInfo rgb = TypeInfo::Make<std::uint8_t>(3, 1);
    Array colours;
    colours.SetCapacity(rgb, 4, 0);
    Array bytes;
    bytes.SetCapacity(U8(), 4, 0);
    struct Case {
        const char* what;
        const Array* array;
        TypeInfo requested;
        bool reached;
        std::uint64_t stride;
    };
    const Case rows[] = {
        {"u8 of u8 3x1", &colours, U8(), true, 3},
        {"u8 3x1 of u8 3x1", &colours, rgb, true, 3},
        {"u8 3x1 of u8", &bytes, rgb, false, 0},
        {"i8 of u8", &bytes, TypeInfo::Make<std::int8_t>(1, 1), false, 0},
        {"u8 of u8", &bytes, U8(), true, 1},
    };
    for (const Case& row : rows) {
        SCOPED_TRACE(row.what);
        // A refused request leaves this 0 in place, which the rows with reached set to false
        // expect. The stride given for single components of the 3x1 type is 3, the distance
        // between whole elements.
        std::uint64_t stride = 0;
        void* data = row.array->GetDataPtr(row.requested, stride);
        EXPECT_EQ(data != nullptr, row.reached);
        EXPECT_EQ(stride, row.stride);
    }
    // The pointers start out non-null so that the null checked below must come from the refused
    // call.
    std::uint8_t* typed = reinterpret_cast<std::uint8_t*>(1);
    std::uint64_t stride = 0;
    EXPECT_TRUE(colours.GetDataPtr(typed, stride));
    std::uint32_t* wrong = reinterpret_cast<std::uint32_t*>(1);
    EXPECT_FALSE(colours.GetDataPtr(wrong, stride));
    EXPECT_EQ(wrong, nullptr);
}

}  // namespace
}  // namespace Qel
