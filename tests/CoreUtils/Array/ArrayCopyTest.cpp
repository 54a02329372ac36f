/*
 * Checks how Array copies its elements, whole, through a mask or index list, or into a raw buffer,
 * and how its typed iterators walk them. Sources are built with MakeArray or borrow a local buffer
 * through SetCapacityExternal, which lets a test choose strides and overlaps byte by byte.
 * StatusIs compares a returned status with an expected code, message and reporting function, and
 * ValuesOf or TextsOf read the elements back for comparison. Table rows are announced with
 * SCOPED_TRACE, so a failure names its case.
 */
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "ArrayTestSupport.h"
#include "Qel/Array.h"
#include "StatusAssertions.h"

namespace Qel {

// A three-byte colour, as the intensity colour table keeps them.
struct TestRgb {
    // Three byte members leave no padding, so one TestRgb lies exactly over one element of three
    // u8 components.
    std::uint8_t r, g, b;
};

// Stands in Qel and not in the unnamed namespace below, because a specialization must be declared
// in a namespace that encloses its template.
template <>
struct ArrayElementType<TestRgb> {
    static TypeInfo Get() { return TypeInfo::Make<std::uint8_t>(3, 1); }
};

namespace {

using Bytes = std::vector<std::uint8_t>;
using Testing::MakeArray;
using Testing::MakeMask;
using Testing::StatusIs;
using Testing::TextsOf;
using Testing::U32;
using Testing::U8;
using Testing::ValuesOf;

// A status carries the name of the function that produced it, on success too, so these names also
// tell which path a copy took: a whole copy of numbers reports Copy, while a whole copy of strings
// reports SetSize, its last step.
constexpr const char* kCopy = "Qel::Array::Impl::Copy";
constexpr const char* kCopyString = "Qel::Array::Impl::CopyString";
constexpr const char* kCopyWithSelection = "Qel::Array::Impl::CopyWithSelection";
constexpr const char* kCopyTo = "Qel::Array::CopyTo";
constexpr const char* kSetSize = "Qel::Array::SetSize";
constexpr const char* kSetCapacityExternal = "Qel::Array::Impl::SetCapacityExternal";

// An index selection is an array of u32. The element type matters: SelectionFailures passes the
// same kind of list as u16 and expects a refusal.
Array Indices(const std::vector<std::uint32_t>& indices) {
    return MakeArray<std::uint32_t>(indices);
}

TEST(ArrayCopyTest, WholeCopyKeepsEachStride) {
    std::uint16_t strided[6] = {1, 0, 2, 0, 3, 0};
    Array source;
    // Strides are in bytes: 4 over u16 elements takes every second one, so the zeros between 1, 2
    // and 3 are gaps and not elements.
    ASSERT_TRUE(
        source.SetCapacityExternal(TypeInfo::Make<std::uint16_t>(1, 1), 3, strided, 4).IsOk());
    Array packed;
    EXPECT_TRUE(StatusIs(packed.CopyFrom(source), 0, nullptr, kCopy));
    // A destination without storage of its own gets packed elements, two bytes apart, whatever the
    // source's stride was.
    EXPECT_EQ(packed.GetStride(), 2U);
    EXPECT_EQ(ValuesOf<std::uint16_t>(packed), (std::vector<std::uint16_t>{1, 2, 3}));

    std::uint16_t target[6] = {};
    Array back;
    // This destination already has a layout, so the copy must spread the packed elements over its
    // four-byte steps and leave the gaps alone. Comparing all six numbers of the buffer shows
    // both.
    ASSERT_TRUE(back.SetCapacityExternal(TypeInfo::Make<std::uint16_t>(1, 1), 3, target, 4).IsOk());
    EXPECT_TRUE(packed.CopyTo(back).IsOk());
    EXPECT_EQ(std::vector<std::uint16_t>(target, target + 6),
              (std::vector<std::uint16_t>{1, 0, 2, 0, 3, 0}));
}

TEST(ArrayCopyTest, CopyIntoSharedDestinationIsSeenByAllSharers) {
    Array destination = MakeArray<std::uint8_t>({0, 0, 0, 0});
    Array sharer(destination);
    // Two elements fit into the block of four, so the copy writes in place instead of taking a new
    // block. That is why the sharer sees the 6, while the new size of 2 is the destination's.
    EXPECT_TRUE(destination.CopyFrom(MakeArray<std::uint8_t>({5, 6})).IsOk());
    EXPECT_EQ(destination.GetDataPtr(), sharer.GetDataPtr());
    EXPECT_EQ(static_cast<std::uint8_t*>(sharer.GetDataPtr())[1], 6);
    EXPECT_EQ(destination.GetSize(), 2U);
}

// Source and destination borrow overlapping parts of one buffer: whatever the two layouts, the
// destination ends up with the source's elements as they were before the copy.
TEST(ArrayCopyTest, CopyBetweenOverlappingLayoutsKeepsTheSourceElements) {
    // Offset and stride both count bytes from the start of the buffer.
    struct Layout {
        std::size_t offset;
        std::uint64_t stride;
    };
    struct Case {
        Layout source;
        Layout destination;
    };
    // No single copying direction serves all rows. With {0, 1} to {0, 2}, going forwards writes
    // element 1 to byte 2, where element 2 is still unread. With {2, 2} to {0, 1}, going backwards
    // writes element 2 to byte 2, where element 0 is still unread.
    const Case cases[] = {
        {{0, 1}, {0, 2}},  // wider destination over the same start
        {{0, 1}, {2, 2}},  // wider destination further on
        {{0, 2}, {0, 3}}, {{1, 1}, {0, 1}}, {{0, 1}, {1, 1}}, {{0, 2}, {1, 2}}, {{2, 2}, {0, 1}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "source at " << row.source.offset << " stride " << row.source.stride
                     << ", destination at " << row.destination.offset << " stride "
                     << row.destination.stride);
        // The furthest byte a row reaches is 9, from element 3 at stride 3, so 16 bytes hold every
        // layout.
        std::uint8_t buffer[16] = {};
        for (std::size_t i = 0; i < 4; ++i) {
            buffer[row.source.offset + i * row.source.stride] = static_cast<std::uint8_t>(10 + i);
        }
        Array source;
        ASSERT_TRUE(
            source.SetCapacityExternal(U8(), 4, buffer + row.source.offset, row.source.stride)
                .IsOk());
        Array destination;
        ASSERT_TRUE(destination
                        .SetCapacityExternal(U8(), 4, buffer + row.destination.offset,
                                             row.destination.stride)
                        .IsOk());
        EXPECT_TRUE(StatusIs(destination.CopyFrom(source), 0, nullptr, kCopy));
        EXPECT_EQ(ValuesOf<std::uint8_t>(destination), (Bytes{10, 11, 12, 13}));
    }
}

// The source borrows the destination's own block as more elements than the destination holds,
// so the destination needs a new block and drops its old one, which the source lies in.
TEST(ArrayCopyTest, CopyFromAViewOfTheDestinationsOwnBlockKeepsTheSourceElements) {
    // Count and stride describe the view laid over the destination's block, not the destination.
    struct Case {
        const char* what;
        std::uint64_t count;
        std::uint64_t stride;
        bool destinationShared;
    };
    // Each view stays inside the 40 bytes, with 10 * 4 = 40 and 6 * 6 = 36, yet has more than the
    // five elements the destination can hold.
    const Case rows[] = {
        {"packed view, the destination its only holder", 10, 4, false},
        {"strided view, the destination its only holder", 6, 6, false},
        {"packed view, another holder keeps the block", 10, 4, true},
    };
    for (const Case& row : rows) {
        SCOPED_TRACE(row.what);
        std::uint32_t values[10];
        for (std::uint32_t i = 0; i < 10; ++i) {
            values[i] = 100 + i;
        }
        // Five owned elements eight bytes apart: a block of 40 bytes.
        Array destination;
        // Borrowing with stride 8 and then detaching gives an owned block that keeps the wide
        // stride; MakeArray takes no stride.
        ASSERT_TRUE(destination.SetCapacityExternal(U32(), 5, values, 8).IsOk());
        destination.Detach();
        ASSERT_TRUE(destination.OwnsData());
        // A copied Array shares the block and so keeps it alive when the destination lets go of
        // it. The empty Array holds nothing, which leaves the destination as the only holder.
        const Array otherHolder = row.destinationShared ? destination : Array();
        Array view;
        ASSERT_TRUE(view.SetCapacityExternal(U32(), row.count, destination.GetDataPtr(), row.stride)
                        .IsOk());
        // Taken before the copy, because the view only borrows: once the destination has dropped
        // its old block, the view may point at freed memory and must not be read again.
        const std::vector<std::uint32_t> before = ValuesOf<std::uint32_t>(view);

        EXPECT_TRUE(StatusIs(destination.CopyFrom(view), 0, nullptr, kCopy));
        EXPECT_EQ(ValuesOf<std::uint32_t>(destination), before);
    }
}

TEST(ArrayCopyTest, CopyRefusals) {
    const Array source = MakeArray<std::uint8_t>({1, 2, 3});
    std::uint8_t small[2] = {};
    Array tooSmall;
    ASSERT_TRUE(tooSmall.SetCapacityExternal(U8(), 2, small, 0).IsOk());
    Array otherType = MakeArray<std::uint32_t>({1});
    Array sized;
    // SetCapacity provides room for four elements but leaves the size at 0, so this array has
    // storage and still nothing to copy.
    sized.SetCapacity(U8(), 4, 0);
    struct Case {
        const char* what;
        const Array* from;
        Array* to;
        const char* message;
    };
    Array none;
    // The second row also differs in element type, u8 against u32, and still reports missing data,
    // so the source is checked first. The third asks a borrowed buffer of two elements to take
    // three, and borrowed memory cannot grow.
    const Case rows[] = {
        {"source without storage", &none, &sized, "No data in current array."},
        {"source without elements in use", &sized, &otherType, "No data in current array."},
        {"too small borrowed buffer", &source, &tooSmall,
         "Unable to change Array size during copy."},
        {"another element type", &source, &otherType, "Unable to change Array size during copy."},
    };
    for (const Case& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(StatusIs(row.to->CopyFrom(*row.from), -1, row.message, kCopy));
    }
    // A refused copy writes nothing, not even the two elements that would have fitted.
    EXPECT_EQ(small[0], 0);
}

TEST(ArrayCopyTest, ReadOnlyMappedDestinationIsRefused) {
    namespace fs = boost::filesystem;
    const fs::path file = fs::temp_directory_path() / fs::unique_path("tessik-copy-%%%%-%%%%.bin");
    Array writer;
    // The writer comes first because it creates the file; a read-only mapping would fail on a
    // missing one.
    ASSERT_NE(writer.SetCapacityFileMapped(file.string(), false, U8(), 0, 4, 0, false), nullptr);
    Array reader;
    ASSERT_NE(reader.SetCapacityFileMapped(file.string(), true, U8(), 0, 4, 0, false), nullptr);
    const Array source = MakeArray<std::uint8_t>({1, 2});
    // Each would write into memory mapped without write access.
    EXPECT_TRUE(
        StatusIs(reader.CopyFrom(source), -1, "Unable to change Array size during copy.", kCopy));
    EXPECT_TRUE(StatusIs(reader.CopyFrom(source, Indices({1, 0})), -1,
                         "Unable to change Array size during copy.", kCopyWithSelection));
    // Selecting from itself needs no other source but still ends in a write to the array's own
    // memory, so it is refused as well.
    EXPECT_TRUE(StatusIs(reader.CopyFrom(reader, Indices({1, 0})), -1,
                         "Unable to change Array size during copy.", kCopyWithSelection));
    EXPECT_TRUE(writer.CopyFrom(source).IsOk());
    // Both arrays map the same file, so the reader sees the writer's 1 and 2. Its own size is
    // still 4, hence the two trailing zeros.
    EXPECT_EQ(ValuesOf<std::uint8_t>(reader), (Bytes{1, 2, 0, 0}));
    writer = Array();
    reader = Array();
    fs::remove(file);
}

TEST(ArrayCopyTest, SelectionsPickElements) {
    const Array source = MakeArray<std::uint8_t>({10, 20, 30, 40});
    struct Case {
        const char* what;
        Array selection;
        Bytes expected;
    };
    // A mask has one flag per source element and keeps the source's order. An index list sets its
    // own order and may repeat, so {3, 0, 0} gives 40, 10, 10. A mask with no flag set succeeds
    // with no elements, whereas a default Array means no selection and copies everything.
    const Case rows[] = {
        {"mask", MakeMask({true, false, true, false}), {10, 30}},
        {"empty mask", MakeMask({false, false, false, false}), {}},
        {"index list with repeats", Indices({3, 0, 0}), {40, 10, 10}},
        {"no selection", Array(), {10, 20, 30, 40}},
    };
    for (const Case& row : rows) {
        SCOPED_TRACE(row.what);
        Array destination;
        const Status status = source.CopyTo(destination, row.selection);
        EXPECT_TRUE(status.IsOk()) << status.GetMessage();
        EXPECT_EQ(ValuesOf<std::uint8_t>(destination), row.expected);
    }
}

TEST(ArrayCopyTest, SelectionFailures) {
    const Array source = MakeArray<std::uint8_t>({10, 20, 30, 40});
    struct Case {
        const char* what;
        Array selection;
        const char* message;
    };
    // The second row holds only valid indices but lists five for a source of four, and for numbers
    // the list may not be longer than the source. String arrays accept longer lists, as
    // StringSelectionOntoItselfGrowsTheArray shows.
    const Case rows[] = {
        {"mask of another size", MakeMask({true, false, true}), "Invalid selection."},
        {"more indices than elements", Indices({0, 1, 2, 3, 0}), "Invalid input data."},
        {"index past the end", Indices({1, 4}), "Invalid input data."},
        {"index far past the end", Indices({0xFFFFFFFFU}), "Invalid input data."},
        {"neither mask nor index list", MakeArray<std::uint16_t>({0, 1}), nullptr},
    };
    for (const Case& row : rows) {
        SCOPED_TRACE(row.what);
        Array destination = MakeArray<std::uint8_t>({7});
        EXPECT_TRUE(StatusIs(destination.CopyFrom(source, row.selection), -1, row.message,
                             kCopyWithSelection));
        // The selection is checked before the destination is touched, so its old element survives
        // each failure.
        EXPECT_EQ(ValuesOf<std::uint8_t>(destination), (Bytes{7}));
    }
}

TEST(ArrayCopyTest, SelectionOntoItselfPacksElements) {
    std::uint8_t buffer[8] = {10, 0, 20, 0, 30, 0, 40, 0};
    Array array;
    ASSERT_TRUE(array.SetCapacityExternal(U8(), 4, buffer, 2).IsOk());
    // Picks 30 from byte 4 and 10 from byte 0. Storing 30 in the first slot before 10 has been
    // read would lose the 10.
    EXPECT_TRUE(StatusIs(array.CopyFrom(array, Indices({2, 0})), 0, nullptr, kSetSize));
    EXPECT_EQ(array.GetStride(), 1U);
    EXPECT_EQ(array.GetSize(), 2U);
    EXPECT_EQ(ValuesOf<std::uint8_t>(array), (Bytes{30, 10}));
}

// Destination and source share one block: gathering must finish before writing.
TEST(ArrayCopyTest, SelectionOntoSharedStorageReadsOriginals) {
    Array source = MakeArray<std::uint8_t>({10, 20, 30, 40});
    Array destination(source);
    // Written one by one in place, 40 would land in slot 0, be read from there as the second pick
    // and then again as the third, giving 40, 40, 40.
    EXPECT_TRUE(destination.CopyFrom(source, Indices({3, 0, 1})).IsOk());
    EXPECT_EQ(ValuesOf<std::uint8_t>(destination), (Bytes{40, 10, 20}));
}

TEST(ArrayCopyTest, SelectionIntoWiderStrideBufferWritesPacked) {
    std::uint8_t buffer[8] = {};
    Array destination;
    ASSERT_TRUE(destination.SetCapacityExternal(U8(), 4, buffer, 2).IsOk());
    const Array source = MakeArray<std::uint8_t>({10, 20, 30, 40});
    EXPECT_TRUE(destination.CopyFrom(source, MakeMask({false, true, true, true})).IsOk());
    // Unlike a whole copy, which keeps the destination's stride, a copy with a selection changes
    // the stride to the element size, even in a borrowed buffer.
    EXPECT_EQ(destination.GetStride(), 1U);
    EXPECT_EQ(ValuesOf<std::uint8_t>(destination), (Bytes{20, 30, 40}));
}

TEST(ArrayCopyTest, StringCopies) {
    const Array source = MakeArray<String>({"a", "b", "c"});
    Array whole;
    EXPECT_TRUE(StatusIs(whole.CopyFrom(source), 0, nullptr, kSetSize));
    EXPECT_EQ(TextsOf(whole), (std::vector<std::string>{"a", "b", "c"}));
    Array picked;
    EXPECT_TRUE(picked.CopyFrom(source, Indices({2, 2})).IsOk());
    EXPECT_EQ(TextsOf(picked), (std::vector<std::string>{"c", "c"}));
    // Deep copies: changing one leaves the other.
    static_cast<String*>(picked.GetDataPtr())[0] = "z";
    EXPECT_EQ(TextsOf(source), (std::vector<std::string>{"a", "b", "c"}));

    Array shared(source);
    // The new array starts on the source's block. Were slot 0 overwritten with "c" first, the
    // second pick, index 0, would read "c" instead of "a".
    EXPECT_TRUE(shared.CopyFrom(source, Indices({2, 0})).IsOk());
    EXPECT_EQ(TextsOf(shared), (std::vector<std::string>{"c", "a"}));
}

// More indices than elements: the array needs a larger block for its own strings, and must
// keep its element type while it gives up the old one.
TEST(ArrayCopyTest, StringSelectionOntoItselfGrowsTheArray) {
    Array array = MakeArray<String>({"a", "b"});
    EXPECT_TRUE(StatusIs(array.CopyFrom(array, Indices({1, 0, 1})), 0, nullptr, kSetSize));
    EXPECT_TRUE(array.HoldsType(Testing::Str()));
    EXPECT_EQ(array.GetStride(), sizeof(String));
    EXPECT_EQ(TextsOf(array), (std::vector<std::string>{"b", "a", "b"}));
}

TEST(ArrayCopyTest, StringCopyFailures) {
    const Array source = MakeArray<String>({"a", "b"});
    Array numbers = MakeArray<std::uint8_t>({1});
    struct Case {
        const char* what;
        Array* destination;
        Array selection;
        const char* message;
    };
    Array fresh;
    // Strings take only index lists, so even a mask of the right size is refused. The last row has
    // no selection and fails on the element type, yet is reported by the same function.
    const Case rows[] = {
        {"index past the end", &fresh, Indices({0, 2}), "Invalid input data."},
        {"a mask is not an index list", &fresh, MakeMask({true, true}), nullptr},
        {"destination of another type", &numbers, Array(),
         "Unable to change Array size during copy."},
    };
    for (const Case& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(StatusIs(row.destination->CopyFrom(source, row.selection), -1, row.message,
                             kCopyString));
    }
    // The failed copies into this array must not have given it any storage.
    EXPECT_EQ(fresh.GetDataPtr(), nullptr);
}

TEST(ArrayCopyTest, CopyRangeToBuffer) {
    const Array source = MakeArray<double>({1.5, 2.5, 3.5});
    double buffer[3] = {0, 0, -1};
    // The range is half open: 1 to 3 copies elements 1 and 2. The -1 in the third place would be
    // overwritten if the end were included.
    EXPECT_TRUE(StatusIs(source.CopyTo(1, 3, buffer), 0, nullptr, kSetSize));
    EXPECT_EQ(buffer[0], 2.5);
    EXPECT_EQ(buffer[1], 3.5);
    EXPECT_EQ(buffer[2], -1);
    struct Case {
        std::uint64_t first;
        std::uint64_t last;
        void* buffer;
        const char* message;
        const char* function;
    };
    // An empty range and a null buffer pass the range check and are refused only when the buffer
    // is set up as a borrowed array, which the reporting function shows. An end past the three
    // elements, or one before the start, is refused by CopyTo itself.
    const Case rows[] = {
        {2, 2, buffer, nullptr, kSetCapacityExternal},
        {0, 1, nullptr, nullptr, kSetCapacityExternal},
        {2, 4, buffer, "Invalid range specified.", kCopyTo},
        {2, 1, buffer, "Invalid range specified.", kCopyTo},
    };
    for (const Case& row : rows) {
        SCOPED_TRACE(testing::Message() << row.first << ".." << row.last);
        EXPECT_TRUE(StatusIs(source.CopyTo(row.first, row.last, row.buffer), -1, row.message,
                             row.function));
    }
}

// Goes forward until the iterators compare equal, so an iteration that cannot be walked has to
// return equal begin and end iterators to give an empty result.
template <typename T>
std::vector<T> Walk(Array::Iterator<T> begin, Array::Iterator<T> end) {
    std::vector<T> visited;
    for (auto it = begin; it != end; ++it) {
        visited.push_back(*it);
    }
    return visited;
}

TEST(ArrayIterationTest, SpanFollowsSizeOrCapacity) {
    Array array;
    auto* data = static_cast<std::uint8_t*>(array.SetCapacity(U8(), 5, 0));
    for (int i = 0; i < 5; ++i) {
        data[i] = static_cast<std::uint8_t>(i * 10);
    }
    // With a size of 0, Begin and End span the whole capacity, which allows filling a fresh array
    // through them. Once a size is set they stop there, while BeginUsed and EndUsed follow the
    // size from the start.
    EXPECT_EQ(Walk(array.Begin<std::uint8_t>(), array.End<std::uint8_t>()),
              (Bytes{0, 10, 20, 30, 40}));
    EXPECT_TRUE(Walk(array.BeginUsed<std::uint8_t>(), array.EndUsed<std::uint8_t>()).empty());
    ASSERT_TRUE(array.SetSize(2).IsOk());
    EXPECT_EQ(Walk(array.Begin<std::uint8_t>(), array.End<std::uint8_t>()), (Bytes{0, 10}));
    EXPECT_EQ(Walk(array.BeginUsed<std::uint8_t>(), array.EndUsed<std::uint8_t>()), (Bytes{0, 10}));
}

TEST(ArrayIterationTest, SelectionVisitsListedElements) {
    Array array;
    auto* data = static_cast<std::uint8_t*>(array.SetCapacity(U8(), 5, 0));
    for (int i = 0; i < 5; ++i) {
        data[i] = static_cast<std::uint8_t>(i * 10);
    }
    const Array selection = Indices({4, 1});
    // The size is still 0, so index 4 is measured against the capacity of five. The Used iterators
    // measure against the size and therefore visit nothing.
    EXPECT_EQ(Walk(array.Begin<std::uint8_t>(selection), array.End<std::uint8_t>(selection)),
              (Bytes{40, 10}));
    EXPECT_TRUE(
        Walk(array.BeginUsed<std::uint8_t>(selection), array.EndUsed<std::uint8_t>(selection))
            .empty());
}

// Iterators that would read outside the elements, or read them as another type, are empty.
TEST(ArrayIterationTest, UnwalkableIterationsAreEmpty) {
    const Array array = MakeArray<std::uint8_t>({1, 2, 3});
    struct Case {
        const char* what;
        Array selection;
    };
    // One bad index empties the whole iteration: index 0 is valid but is not visited either.
    const Case rows[] = {
        {"index past the size", Indices({0, 3})},
        {"mask as selection", MakeMask({true, true, true})},
    };
    for (const Case& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(
            Walk(array.Begin<std::uint8_t>(row.selection), array.End<std::uint8_t>(row.selection))
                .empty());
    }
    // Reading three one-byte elements as u32 would run past the end, so a mismatched type gives an
    // empty walk.
    EXPECT_TRUE(Walk(array.Begin<std::uint32_t>(), array.End<std::uint32_t>()).empty());
    // The two iterators come from two different empty arrays and must still compare equal, or the
    // walk would never start at its end.
    EXPECT_TRUE(Walk(Array().Begin<std::uint8_t>(), Array().End<std::uint8_t>()).empty());
}

TEST(ArrayIterationTest, TypedElementsAndStrides) {
    Array colours;
    auto* bytes =
        static_cast<std::uint8_t*>(colours.SetCapacity(TypeInfo::Make<std::uint8_t>(3, 1), 2, 0));
    const std::uint8_t values[] = {1, 2, 3, 4, 5, 6};
    std::copy(std::begin(values), std::end(values), bytes);
    std::vector<int> blues;
    // No size was set, so this walks the capacity of two colours. The third byte of each is taken,
    // 3 and 6.
    for (auto it = colours.Begin<TestRgb>(); it != colours.End<TestRgb>(); ++it) {
        blues.push_back(it->b);
    }
    EXPECT_EQ(blues, (std::vector<int>{3, 6}));
    // One component of each colour: the stride steps over whole elements.
    EXPECT_EQ(Walk(colours.Begin<std::uint8_t>(), colours.End<std::uint8_t>()), (Bytes{1, 4}));

    const Array texts = MakeArray<String>({"p", "q"});
    const Array order = Indices({1, 0, 1});
    std::string joined;
    // The selection must outlive the loop's use of it, and begin and end must be given the same
    // one. Order {1, 0, 1} reads q, p, q.
    for (auto it = texts.BeginUsed<String>(order); it != texts.EndUsed<String>(order); ++it) {
        joined += it->GetCStr();
    }
    EXPECT_EQ(joined, "qpq");
}

}  // namespace
}  // namespace Qel
