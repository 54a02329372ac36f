/*
 * Exercises Matrix in memory: how rows are laid out, which sizes are refused, and who holds the
 * pixels after copying, borrowing or re-aligning. Copies share one pixel block but have their own
 * properties, and SetAlignment is the step that separates a matrix from its sharers. Many tests
 * therefore compare row addresses as well as values, and hold a second matrix so that a block
 * stays alive during the comparison. FillF32 and ExpectF32 write and check a pattern that depends
 * on row and column, which exposes rows copied with the wrong length.
 */
#include "Qel/Matrix.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "StatusAssertions.h"

namespace Qel {
namespace {

using Testing::StatusIs;

// The status names the function that refused, so these names tell a failed parameter check from a
// failure further on.
constexpr const char* kCheck = "Qel::Matrix::Impl::CheckImageParamsDetails";
constexpr const char* kSetCapacity = "Qel::Matrix::Impl::SetCapacity";
constexpr const char* kSetCapacityExternal = "Qel::Matrix::Impl::SetCapacityExternal";
constexpr const char* kOversized = "Image too large: its byte count does not fit 64 bits.";
// 2^64 - 1, the largest byte count that can be expressed; the overflow cases are built around it.
constexpr std::uint64_t kHuge = std::numeric_limits<std::uint64_t>::max();

const TypeInfo kF32 = TypeInfo::Make<float>(1, 1);
// The rows of the element type are the channels of a pixel, so this is a 3-byte pixel.
const TypeInfo kU8x3 = TypeInfo::Make<std::uint8_t>(3, 1);
const TypeInfo kU32 = TypeInfo::Make<std::uint32_t>(1, 1);

// Writes value + row * 100 + column into every f32 element.
void FillF32(Matrix& matrix, float value) {
    // Going through GetRow for each row skips any padding at the row ends. Values differ between
    // elements as long as there are at most 100 columns.
    for (std::uint64_t row = 0; row < matrix.GetNumRows(); ++row) {
        for (std::uint64_t col = 0; col < matrix.GetNumCols(); ++col) {
            matrix.GetRow<float>(row)[col] = value + static_cast<float>(row * 100 + col);
        }
    }
}

void ExpectF32(const Matrix& matrix, float value) {
    for (std::uint64_t row = 0; row < matrix.GetNumRows(); ++row) {
        for (std::uint64_t col = 0; col < matrix.GetNumCols(); ++col) {
            // A failing ASSERT leaves this helper at the first wrong element but does not stop the
            // calling test.
            ASSERT_EQ(matrix.GetRow<float>(row)[col], value + static_cast<float>(row * 100 + col))
                << row << "," << col;
        }
    }
}

// One layout request with the row length expected from it; alignRows decides whether the alignment
// applies to the rows too or just to the start of the block.
struct LayoutCase {
    const char* name;
    TypeInfo type;
    std::uint64_t rows;
    std::uint64_t cols;
    std::uint64_t alignment;
    bool alignRows;
    std::uint64_t rowBytes;
};

TEST(MatrixCapacityTest, LaysOutRowsForTheAlignment) {
    // Row length is columns times pixel size, rounded up to the alignment when alignRows is set.
    // Five f32 take 20 bytes, which become 32 for an alignment of 16; two 3-byte pixels take 6,
    // which become 8; four u32 already take 16 and stay.
    const LayoutCase cases[] = {
        {"f32 packed", kF32, 3, 5, 0, false, 20},
        {"f32 rows aligned to 16", kF32, 3, 5, 16, true, 32},
        {"f32 aligned block, packed rows", kF32, 3, 5, 16, false, 20},
        {"three-byte pixels aligned to 8", kU8x3, 4, 2, 8, true, 8},
        {"already a multiple", kU32, 2, 4, 16, true, 16},
        {"bool", TypeInfo::Make<bool>(1, 1), 2, 3, 0, false, 3},
    };
    for (const auto& layout : cases) {
        SCOPED_TRACE(layout.name);
        Matrix matrix;
        ASSERT_TRUE(StatusIs(matrix.SetCapacity(layout.type, layout.rows, layout.cols,
                                                layout.alignment, layout.alignRows),
                             0, nullptr, kSetCapacity));
        EXPECT_EQ(matrix.GetNumRows(), layout.rows);
        EXPECT_EQ(matrix.GetNumCols(), layout.cols);
        EXPECT_EQ(matrix.GetNumRowBytes(), layout.rowBytes);
        EXPECT_EQ(matrix.GetNumBytes(), layout.rowBytes * layout.rows);
        EXPECT_EQ(matrix.GetTypeInfo(), layout.type);
        EXPECT_EQ(matrix.GetNumChannels(), layout.type.GetNumRows());
        EXPECT_TRUE(matrix.OwnsData());
        EXPECT_FALSE(matrix.IsEmpty());
        // Neighbouring rows are one row length apart, padding included.
        EXPECT_EQ(matrix.GetRow(1), matrix.GetRow(0) + layout.rowBytes);
        if (layout.alignment != 0) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(matrix.GetRow(0)) % layout.alignment, 0U);
            EXPECT_TRUE(matrix.HasAlignment(layout.alignment));
            // An aligned block does not imply aligned rows: with packed rows of 20 bytes and an
            // alignment of 16, row 0 is aligned and row 1 is 4 bytes off.
            EXPECT_EQ(matrix.IsRowAligned(), layout.rowBytes % layout.alignment == 0);
        }
    }
}

TEST(MatrixCapacityTest, TheTemplateTakesOneComponentOfItsType) {
    Matrix matrix;
    // Three u32 columns of one component each give 12 bytes per row.
    ASSERT_TRUE(matrix.SetCapacity<std::uint32_t>(2, 3, 0, false).IsOk());
    EXPECT_EQ(matrix.GetTypeInfo(), kU32);
    EXPECT_EQ(matrix.GetNumRowBytes(), 12U);
}

// A call that must fail, with the message and function name expected in its status. The call is a
// plain function pointer, so the lambdas in the table cannot capture anything.
struct RefusalCase {
    const char* name;
    Status (*call)(Matrix&);
    const char* message;
    const char* function;
};

// At namespace scope because the captureless lambdas below need to reach it.
std::uint8_t externalPixels[64];

TEST(MatrixCapacityTest, RefusesInconsistentOrOversizedImages) {
    // Products are chosen to overflow at one particular step. kHuge / 3 pixels of 3 bytes make
    // exactly 2^64 - 1 bytes, which passes the first check and overflows when the row is padded to
    // 16. kHuge / 16 + 1 is 2^60 rows: at 12 bytes each they fit, at the padded 16 they make 2^64,
    // one too many. Those two are refused by SetCapacity itself, the others by the parameter
    // check.
    const RefusalCase cases[] = {
        {"zero rows", [](Matrix& m) { return m.SetCapacity(kF32, 0, 5, 0, false); },
         "Invalid 'numRows' and/or 'numCols' (zero).", kCheck},
        {"zero cols", [](Matrix& m) { return m.SetCapacity(kF32, 5, 0, 0, false); },
         "Invalid 'numRows' and/or 'numCols' (zero).", kCheck},
        {"invalid type", [](Matrix& m) { return m.SetCapacity(TypeInfo(), 2, 2, 0, false); },
         "Invalid numeric type-spec.", kCheck},
        {"several columns",
         [](Matrix& m) { return m.SetCapacity(TypeInfo::Make<double>(3, 3), 2, 2, 0, false); },
         "Invalid numeric type-spec.", kCheck},
        {"text",
         [](Matrix& m) { return m.SetCapacity(TypeInfo::Make<String>(1, 1), 2, 2, 0, false); },
         "Invalid type-spec.", kCheck},
        {"row bytes too few",
         [](Matrix& m) { return m.SetCapacityExternal(kF32, 2, 4, 12, externalPixels); },
         "Invalid/Inconsistent parameter 'numRowBytes'.", kCheck},
        {"row length overflows",
         [](Matrix& m) { return m.SetCapacity(kF32, 1, kHuge / 2, 0, false); }, kOversized, kCheck},
        {"image overflows", [](Matrix& m) { return m.SetCapacity(kF32, kHuge / 2, 4, 0, false); },
         kOversized, kCheck},
        {"given row bytes overflow",
         [](Matrix& m) { return m.SetCapacityExternal(kF32, 3, 4, kHuge / 2, externalPixels); },
         kOversized, kCheck},
        {"row padding overflows",
         [](Matrix& m) { return m.SetCapacity(kU8x3, 1, kHuge / 3, 16, true); }, kOversized,
         kSetCapacity},
        {"padded image overflows",
         [](Matrix& m) { return m.SetCapacity(kF32, kHuge / 16 + 1, 3, 16, true); }, kOversized,
         kSetCapacity},
        {"mapped image overflows",
         [](Matrix& m) {
             // With a row length of 0 the rows are packed, so this asks for kHuge rows of 8 bytes.
             // The expected function name shows that the parameter check refuses it.
             return m.SetCapacityFileMapped("never-created", false, kF32, 0, kHuge, 2, 0, true);
         },
         kOversized, kCheck},
    };
    for (const auto& refusal : cases) {
        SCOPED_TRACE(refusal.name);
        Matrix matrix;
        // A valid 2 x 2 image goes in first, so that the checks below can show a refused call
        // leaving pixels, row count and row length as they were.
        ASSERT_TRUE(matrix.SetCapacity(kF32, 2, 2, 0, false).IsOk());
        const std::uint8_t* pixels = matrix.GetRow(0);
        EXPECT_TRUE(StatusIs(refusal.call(matrix), -1, refusal.message, refusal.function));
        EXPECT_EQ(matrix.GetRow(0), pixels);
        EXPECT_EQ(matrix.GetNumRows(), 2U);
        EXPECT_EQ(matrix.GetNumRowBytes(), 8U);
        EXPECT_EQ(matrix.GetNumBytes(), 16U);
    }
}

TEST(MatrixCapacityTest, AFittingBufferIsKeptWithItsContents) {
    Matrix matrix;
    ASSERT_TRUE(matrix.SetCapacity(kF32, 4, 4, 0, false).IsOk());
    FillF32(matrix, 1);
    const std::uint8_t* pixels = matrix.GetRow(0);
    // The new image needs 32 bytes and the block has 64, so the block is reused. The row length
    // stays 16, which is why the first two rows still read back with the same values.
    ASSERT_TRUE(matrix.SetCapacity(kF32, 2, 4, 0, false).IsOk());
    EXPECT_EQ(matrix.GetRow(0), pixels);
    EXPECT_EQ(matrix.GetNumBytes(), 32U);
    ExpectF32(matrix, 1);
}

TEST(MatrixExternalTest, BorrowsTheCallersRows) {
    // Three rows of 24 bytes, of which four f32 use 16; the caller's row length is kept and not
    // recomputed from the columns.
    std::vector<std::uint8_t> buffer(3 * 24, 0);
    Matrix matrix;
    ASSERT_TRUE(StatusIs(matrix.SetCapacityExternal(kF32, 3, 4, 24, buffer.data()), 0, nullptr,
                         kSetCapacityExternal));
    EXPECT_EQ(matrix.GetNumRowBytes(), 24U);
    EXPECT_EQ(matrix.GetRow(2), buffer.data() + 48);
    EXPECT_FALSE(matrix.OwnsData());
    matrix.GetRow<float>(1)[3] = 2.5F;
    float stored = 0;
    // Row 1 starts at byte 24 and column 3 lies 12 bytes further. The copy reads a float out of a
    // byte buffer without casting the pointer.
    std::memcpy(&stored, buffer.data() + 24 + 12, sizeof stored);
    EXPECT_EQ(stored, 2.5F);

    Matrix packed;
    // A row length of 0 means packed rows: 4 * 4 = 16 bytes.
    ASSERT_TRUE(packed.SetCapacityExternal(kF32, 3, 4, 0, buffer.data()).IsOk());
    EXPECT_EQ(packed.GetNumRowBytes(), 16U);
    EXPECT_EQ(packed.GetNumBytes(), 48U);
}

TEST(MatrixExternalTest, TheArraysRefusalComesBackUnchanged) {
    Matrix matrix;
    // The null pointer gets past the matrix's own checks and is refused by the array below it,
    // whose function name arrives in the status.
    EXPECT_TRUE(StatusIs(matrix.SetCapacityExternal(kF32, 2, 2, 0, nullptr), -1, nullptr,
                         "Qel::Array::Impl::SetCapacityExternal"));
    EXPECT_EQ(matrix.GetRow(0), nullptr);
    EXPECT_EQ(matrix.GetNumRows(), 0U);
}

// Borrowing rows of its own pixels: while a copy keeps those pixels the borrow is sound, but the
// last holder would free the very buffer it is given, so that borrow is refused.
TEST(MatrixExternalTest, ItsOwnPixelsAreBorrowedOnlyWhileAnotherHolderKeepsThem) {
    Matrix matrix;
    ASSERT_TRUE(matrix.SetCapacity(kF32, 4, 4, 0, false).IsOk());
    FillF32(matrix, 1);
    std::uint8_t* rowOne = matrix.GetRow(1);
    // rowOne points into the block that this matrix alone holds. The refusal must leave the matrix
    // usable, so its address, row count and values are checked again.
    EXPECT_TRUE(StatusIs(matrix.SetCapacityExternal(kF32, 2, 4, 0, rowOne), -1, nullptr,
                         "Qel::Array::Impl::SetCapacityExternal"));
    EXPECT_EQ(matrix.GetRow(1), rowOne);
    EXPECT_EQ(matrix.GetNumRows(), 4U);
    ExpectF32(matrix, 1);

    // The copy is a second holder of the block, so the same call now succeeds. The borrowed image
    // begins at the old row 1, which makes its row 1 the keeper's row 2.
    const Matrix keeper(matrix);
    ASSERT_TRUE(matrix.SetCapacityExternal(kF32, 2, 4, 0, rowOne).IsOk());
    EXPECT_FALSE(matrix.OwnsData());
    matrix.GetRow<float>(1)[0] = -1.0F;
    EXPECT_EQ(keeper.GetRow<float>(2)[0], -1.0F);
}

TEST(MatrixExternalTest, AnOwnedCapacityDoesNotReplaceATooSmallBorrowedBuffer) {
    std::uint8_t buffer[16] = {};
    Matrix matrix;
    ASSERT_TRUE(matrix.SetCapacityExternal(kF32, 2, 2, 0, buffer).IsOk());
    // The borrowed buffer has 16 bytes and 64 are needed. Unlike the refusals in the table above,
    // this one drops the pixel pointer while the row count stays at 2, so callers cannot take a
    // nonzero row count as proof of pixels.
    EXPECT_TRUE(StatusIs(matrix.SetCapacity(kF32, 4, 4, 0, false), -1, nullptr, kSetCapacity));
    EXPECT_EQ(matrix.GetRow(0), nullptr);
    EXPECT_EQ(matrix.GetNumRows(), 2U);
    // Nothing is left to re-lay through a matrix without a pixel pointer.
    matrix.SetAlignment(16, true);
    EXPECT_EQ(matrix.GetRow(0), nullptr);
}

TEST(MatrixSharingTest, CopiesSharePixelsAndCopyMetadata) {
    Matrix original;
    ASSERT_TRUE(original.SetCapacity(kF32, 2, 3, 0, false).IsOk());
    const std::int32_t seven = 7;
    ASSERT_TRUE(
        original.GetProperties().Set("id", TypeInfo::Make<std::int32_t>(1, 1), &seven).IsOk());

    Matrix copy(original);
    Matrix assigned;
    assigned = original;
    // The copy constructor and assignment must behave alike, so both results pass through the same
    // checks.
    for (Matrix* other : {&copy, &assigned}) {
        EXPECT_EQ(other->GetRow(0), original.GetRow(0));
        EXPECT_EQ(other->GetNumRowBytes(), original.GetNumRowBytes());
        EXPECT_TRUE(other->GetProperties() == original.GetProperties());
    }
    // Written through one copy and read through the original: the pixels are one block.
    FillF32(copy, 3);
    ExpectF32(original, 3);

    // Properties are copied, not shared, so an entry added to the copy stays there.
    ASSERT_TRUE(
        copy.GetProperties().Set("extra", TypeInfo::Make<std::int32_t>(1, 1), &seven).IsOk());
    EXPECT_FALSE(original.GetProperties().HasEntry("extra"));

    PropertyContainer replacement;
    ASSERT_TRUE(replacement.Set("only", TypeInfo::Make<std::int32_t>(1, 1), &seven).IsOk());
    // SetProperties replaces the whole set instead of merging: "id" is gone from assigned but
    // remains in original.
    assigned.SetProperties(replacement);
    EXPECT_TRUE(assigned.GetProperties() == replacement);
    EXPECT_TRUE(original.GetProperties().HasEntry("id"));
}

TEST(MatrixSharingTest, PixelsOutliveTheMatrixTheyCameFrom) {
    Matrix survivor;
    {
        Matrix original;
        ASSERT_TRUE(original.SetCapacity(kF32, 3, 3, 16, true).IsOk());
        FillF32(original, 5);
        // The assignment makes survivor a second holder, so the block remains when original goes
        // out of scope.
        survivor = original;
    }
    ExpectF32(survivor, 5);
}

TEST(MatrixAlignmentTest, ReLaysForAnotherAlignment) {
    Matrix matrix;
    ASSERT_TRUE(matrix.SetCapacity(kF32, 3, 5, 16, false).IsOk());
    FillF32(matrix, 1);
    const std::int32_t seven = 7;
    ASSERT_TRUE(
        matrix.GetProperties().Set("id", TypeInfo::Make<std::int32_t>(1, 1), &seven).IsOk());
    const Matrix sharer = matrix;

    // The row length goes from 20 to 32, so the pixels move to a new block and each row must land
    // at its new start. The sharer keeps the old block with its old row length, and the properties
    // stay with the matrix.
    matrix.SetAlignment(32, true);
    EXPECT_EQ(matrix.GetNumRowBytes(), 32U);
    EXPECT_TRUE(matrix.HasAlignment(32));
    EXPECT_TRUE(matrix.IsRowAligned());
    EXPECT_NE(matrix.GetRow(0), sharer.GetRow(0));
    ExpectF32(matrix, 1);
    EXPECT_TRUE(matrix.GetProperties().HasEntry("id"));
    ExpectF32(sharer, 1);
    EXPECT_EQ(sharer.GetNumRowBytes(), 20U);
}

TEST(MatrixAlignmentTest, FourIsNoAlignmentForAnAlignedBlock) {
    Matrix matrix;
    ASSERT_TRUE(matrix.SetCapacity(kF32, 3, 5, 16, false).IsOk());
    FillF32(matrix, 2);
    const std::uint8_t* before = matrix.GetRow(0);
    // Holding the old block keeps the new one from landing on the same address.
    const Matrix keepsOld = matrix;
    // An alignment of 4 is not treated as already met by the 16-byte block: the pixels move to a
    // new block and the old alignment is given up.
    matrix.SetAlignment(4, false);
    EXPECT_FALSE(matrix.HasAlignment(16));
    EXPECT_NE(matrix.GetRow(0), before);
    EXPECT_EQ(matrix.GetNumRowBytes(), 20U);
    ExpectF32(matrix, 2);
}

TEST(MatrixAlignmentTest, AMatchingLayoutIsKeptButMadePrivate) {
    Matrix matrix;
    ASSERT_TRUE(matrix.SetCapacity(kF32, 3, 5, 16, false).IsOk());
    FillF32(matrix, 4);
    Matrix sharer = matrix;

    // The layout already matches, but the block is shared, so the matrix still gets its own copy.
    // Keeping the block would let the writes through sharer below show up here.
    matrix.SetAlignment(16, false);
    EXPECT_EQ(matrix.GetNumRowBytes(), 20U);
    EXPECT_TRUE(matrix.HasAlignment(16));
    EXPECT_NE(matrix.GetRow(0), sharer.GetRow(0));
    ExpectF32(matrix, 4);
    FillF32(sharer, 9);
    ExpectF32(matrix, 4);
}

TEST(MatrixAlignmentTest, ABorrowedBufferBecomesAnOwnedCopy) {
    std::vector<float> buffer(6, 1.5F);
    Matrix matrix;
    ASSERT_TRUE(matrix.SetCapacityExternal(kF32, 2, 3, 0, buffer.data()).IsOk());
    // The requested layout equals the existing one; what changes is the holder. Afterwards the
    // matrix no longer depends on the caller's buffer.
    matrix.SetAlignment(0, false);
    EXPECT_TRUE(matrix.OwnsData());
    EXPECT_NE(matrix.GetRow<float>(0), buffer.data());
    EXPECT_EQ(matrix.GetRow<float>(1)[2], 1.5F);
}

TEST(MatrixAlignmentTest, AnEmptyMatrixStaysEmpty) {
    Matrix matrix;
    // With no pixels there is nothing to move. The accessors stay usable on an empty matrix:
    // GetRow gives null for row 0 and row 7 alike, and the file name is an empty string, not null.
    matrix.SetAlignment(16, true);
    EXPECT_TRUE(matrix.IsEmpty());
    EXPECT_EQ(matrix.GetRow(0), nullptr);
    EXPECT_EQ(matrix.GetRow(7), nullptr);
    EXPECT_EQ(matrix.GetNumBytes(), 0U);
    EXPECT_FALSE(matrix.OwnsData());
    EXPECT_STREQ(matrix.GetFileName(), "");
}

TEST(MatrixStaticsTest, ChannelsOfFormatCodes) {
    // Codes 0 to 6 have channels; -1 on one side and 7 and 8 on the other give 0 instead of an
    // error.
    const std::pair<std::int32_t, unsigned> cases[] = {{-1, 0}, {0, 1}, {1, 3}, {2, 4}, {3, 3},
                                                       {4, 4},  {5, 4}, {6, 4}, {7, 0}, {8, 0}};
    for (const auto& [format, channels] : cases) {
        SCOPED_TRACE(format);
        EXPECT_EQ(Matrix::GetNumChannelsOfFormat(format), channels);
    }
}

TEST(MatrixStaticsTest, CountsLiveHandlesAndImplementations) {
    // Matrices alive elsewhere are counted too, so the test compares against a starting count and
    // not against zero.
    const std::uint64_t handles = Matrix::GetNumInstances();
    const std::uint64_t impls = Matrix::GetNumImplInstances();
    {
        Matrix first;
        // A copy shares pixels but has an implementation object of its own, so both counters rise
        // by 2.
        Matrix second(first);
        EXPECT_EQ(Matrix::GetNumInstances(), handles + 2);
        EXPECT_EQ(Matrix::GetNumImplInstances(), impls + 2);
    }
    EXPECT_EQ(Matrix::GetNumInstances(), handles);
    EXPECT_EQ(Matrix::GetNumImplInstances(), impls);
}

}  // namespace
}  // namespace Qel
