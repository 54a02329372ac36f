/*
 * Sets up and re-lays the pixel storage behind a matrix. The capacity functions first check type
 * and dimensions, which also yields the row stride and the total byte count, then hand that count
 * to a byte-wise Array and record the shape last, through TakeShape. The data pointer caches where
 * the storage's pixels begin, so whatever replaces or detaches the storage has to refresh it.
 * SetAlignment keeps the present buffer when its layout already fits; otherwise it copies the rows
 * into a new matrix and takes over that matrix's state.
 */
#include "Matrix/MatrixImpl.h"

#include <cstring>

#include "Qel/SpeedLogger.h"
#include "Qel/detail/CheckedArithmetic.h"

namespace Qel {
namespace {

constexpr const char* kCheckFunction = "Qel::Matrix::Impl::CheckImageParamsDetails";
constexpr const char* kSetCapacityFunction = "Qel::Matrix::Impl::SetCapacity";
constexpr const char* kSetCapacityExternalFunction = "Qel::Matrix::Impl::SetCapacityExternal";
constexpr const char* kSetCapacityFileMappedFunction = "Qel::Matrix::Impl::SetCapacityFileMapped";
constexpr const char* kOversized = "Image too large: its byte count does not fit 64 bits.";

// One array element per pixel byte.
TypeInfo ByteType() {
    // Capacities are counted in bytes, so row padding need not be a whole number of pixels.
    return TypeInfo::Make<std::uint8_t>(1, 1);
}

// Rounds up to the next multiple of alignment (not 0); false when that does not fit.
bool RoundUpChecked(std::uint64_t value, std::uint64_t alignment, std::uint64_t& rounded) {
    // With value 600 and alignment 64 the remainder is 24, so 40 is added and the result is 640; a
    // value of 640 comes back unchanged.
    const std::uint64_t remainder = value % alignment;
    return remainder == 0 ? (rounded = value, true)
                          : AddChecked(value, alignment - remainder, rounded);
}

}  // namespace

Matrix::Impl::Impl() : numRows(0), numCols(0), numRowBytes(0), data(nullptr) {
    ++numLive;
}

Matrix::Impl::~Impl() {
    --numLive;
}

Matrix::Impl& Matrix::Impl::operator=(const Impl& other) {
    if (this != &other) {
        numRows = other.numRows;
        numCols = other.numCols;
        numRowBytes = other.numRowBytes;
        // The pointer must travel with the storage assigned below, or the two would describe
        // different buffers.
        data = other.data;
        elementType = other.elementType;
        storage = other.storage;
        properties = other.properties;
    }
    return *this;
}

Status Matrix::Impl::CheckImageParamsDetails(std::uint64_t rows, std::uint64_t cols,
                                             const TypeInfo& type, std::uint64_t& rowBytes,
                                             std::uint64_t& totalBytes) {
    if (rows == 0 || cols == 0) {
        return QEL_FAILURE("Invalid 'numRows' and/or 'numCols' (zero).", kCheckFunction);
    }
    if (!type.IsValid() || type.GetNumCols() != 1) {
        return QEL_FAILURE("Invalid numeric type-spec.", kCheckFunction);
    }
    // Pixels are moved as raw bytes, which would not work for String objects.
    if (type.IsString()) {
        return QEL_FAILURE("Invalid type-spec.", kCheckFunction);
    }
    std::uint64_t packedRowBytes = 0;
    if (!MultiplyChecked(type.GetByteSize(), cols, packedRowBytes)) {
        return QEL_FAILURE(kOversized, kCheckFunction);
    }
    // rowBytes is both input and output. With 6-byte elements and 100 columns the packed width is
    // 600: 0 becomes 600, 640 is kept as a padded stride, and 500 is refused because rows would
    // overlap.
    if (rowBytes == 0) {
        rowBytes = packedRowBytes;
    } else if (rowBytes < packedRowBytes) {
        return QEL_FAILURE("Invalid/Inconsistent parameter 'numRowBytes'.", kCheckFunction);
    }
    // The total includes the padding after the last row: a stride of 640 and 10 rows give 6400
    // bytes.
    if (!MultiplyChecked(rowBytes, rows, totalBytes)) {
        return QEL_FAILURE(kOversized, kCheckFunction);
    }
    return QEL_SUCCESS(kCheckFunction);
}

Status Matrix::Impl::SetCapacity(const TypeInfo& type, std::uint64_t rows, std::uint64_t cols,
                                 std::uint64_t alignment, bool alignRows) {
    std::uint64_t rowBytes = 0;
    std::uint64_t totalBytes = 0;
    const Status check = CheckImageParamsDetails(rows, cols, type, rowBytes, totalBytes);
    if (!check.IsOk()) {
        return check;
    }
    // The test for 0 must come before RoundUpChecked, which divides by the alignment. Widened rows
    // make the total from the check too small, hence the second multiplication.
    if (alignRows && alignment != 0 &&
        (!RoundUpChecked(rowBytes, alignment, rowBytes) ||
         !MultiplyChecked(rowBytes, rows, totalBytes))) {
        return QEL_FAILURE(kOversized, kSetCapacityFunction);
    }
    // The pointer is overwritten at once, so a refused allocation leaves it null and a later
    // SetAlignment does nothing.
    data = static_cast<std::uint8_t*>(storage.SetCapacity(ByteType(), totalBytes, alignment));
    if (data == nullptr || !storage.SetSize(totalBytes).IsOk()) {
        return QEL_STATUS(Status::kFailure, nullptr, kSetCapacityFunction);
    }
    TakeShape(type, rows, cols, rowBytes, data);
    return QEL_SUCCESS(kSetCapacityFunction);
}

Status Matrix::Impl::SetCapacityExternal(const TypeInfo& type, std::uint64_t rows,
                                         std::uint64_t cols, std::uint64_t rowBytes, void* buffer) {
    std::uint64_t totalBytes = 0;
    const Status check = CheckImageParamsDetails(rows, cols, type, rowBytes, totalBytes);
    if (!check.IsOk()) {
        return check;
    }
    // The buffer must cover the full stride for the last row too, since that is the capacity the
    // storage is told.
    const Status borrowed = storage.SetCapacityExternal(ByteType(), totalBytes, buffer, 1);
    if (!borrowed.IsOk()) {
        return borrowed;
    }
    TakeShape(type, rows, cols, rowBytes, buffer);
    return QEL_SUCCESS(kSetCapacityExternalFunction);
}

Status Matrix::Impl::SetCapacityFileMapped(const String& fileName, bool readOnly,
                                           const TypeInfo& type, std::uint64_t fileOffset,
                                           std::uint64_t rows, std::uint64_t cols,
                                           std::uint64_t rowBytes, bool deleteFileOnRelease) {
    std::uint64_t totalBytes = 0;
    const Status check = CheckImageParamsDetails(rows, cols, type, rowBytes, totalBytes);
    if (!check.IsOk()) {
        return check;
    }
    data = static_cast<std::uint8_t*>(storage.SetCapacityFileMapped(
        fileName, readOnly, ByteType(), fileOffset, totalBytes, 1, deleteFileOnRelease));
    // The returned message is fixed text, so the log is where the file name appears.
    if (data == nullptr) {
        GetSpeedLoggerPtr()->error("Matrix SetCapacityFileMapped failed for '{}'",
                                   fileName.GetCStr());
        return QEL_FAILURE("Failed to map data from the given file.",
                           kSetCapacityFileMappedFunction);
    }
    TakeShape(type, rows, cols, rowBytes, data);
    return QEL_SUCCESS(kSetCapacityFileMappedFunction);
}

void Matrix::Impl::TakeShape(const TypeInfo& type, std::uint64_t rows, std::uint64_t cols,
                             std::uint64_t rowBytes, void* pixels) {
    numRows = rows;
    numCols = cols;
    numRowBytes = rowBytes;
    elementType = type;
    data = static_cast<std::uint8_t*>(pixels);
}

void Matrix::Impl::SetAlignment(std::uint64_t alignment, bool alignRows) {
    // A failed capacity call leaves no pixel pointer, whatever the storage still holds.
    if (storage.IsEmpty() || data == nullptr) {
        return;
    }
    if (KeepsLayoutFor(alignment, alignRows)) {
        // The pointer is read again because it would be stale if detaching gave the storage
        // another buffer.
        storage.Detach();
        data = static_cast<std::uint8_t*>(storage.GetDataPtr());
        return;
    }
    Relay(alignment, alignRows);
}

bool Matrix::Impl::KeepsLayoutFor(std::uint64_t alignment, bool alignRows) const {
    // Values such as 0, 4 or 6 count as no alignment; the layout then stays if the storage reports
    // 0, whatever the row stride. Values such as 8, 16 or 64 go on to the tests below.
    const bool countsAsAlignment = alignment > 4 && alignment % 4 == 0;
    const std::uint64_t current = storage.GetAlignment();
    if (!countsAsAlignment) {
        return current == 0;
    }
    if (current != alignment) {
        return false;
    }
    // For alignment 64 with aligned rows, strides of 640 and 704 both pass. Without aligned rows
    // the stride must be packed, so padded rows are laid out again.
    return alignRows ? numRowBytes % alignment == 0 : numRowBytes == PackedRowBytes();
}

void Matrix::Impl::Relay(std::uint64_t alignment, bool alignRows) {
    Matrix relaid;
    // Nothing here has changed yet, so a failed allocation leaves the matrix in its old layout;
    // the caller gets no status.
    if (!relaid.SetCapacity(elementType, numRows, numCols, alignment, alignRows).IsOk()) {
        return;
    }
    const std::uint64_t packedRowBytes = PackedRowBytes();
    for (std::uint64_t row = 0; row < numRows; ++row) {
        // The strides may differ, so rows are copied one by one, and without their padding.
        std::memcpy(relaid.GetRow(row), data + row * numRowBytes, packedRowBytes);
    }
    // The assignment below also replaces the properties, which would be lost without this step.
    relaid.SetProperties(properties);
    *this = *relaid.impl;
}

}  // namespace Qel
