#pragma once

#include <atomic>
#include <cstdint>

#include "Qel/Array.h"
#include "Qel/Matrix.h"

namespace Qel {

// The state behind one matrix handle. Only the pixel storage is shared with other matrices.
// Keep the fields and their order: hosts compile the same class.
struct Matrix::Impl {
    Impl();
    ~Impl();
    Impl(const Impl&) = delete;
    // Shares the other's pixels and copies its metadata.
    Impl& operator=(const Impl& other);

    // Resolves numRowBytes (0: packed) and gives the pixel bytes in use.
    static Status CheckImageParamsDetails(std::uint64_t rows, std::uint64_t cols,
                                          const TypeInfo& type, std::uint64_t& rowBytes,
                                          std::uint64_t& totalBytes);

    Status SetCapacity(const TypeInfo& type, std::uint64_t rows, std::uint64_t cols,
                       std::uint64_t alignment, bool alignRows);
    Status SetCapacityExternal(const TypeInfo& type, std::uint64_t rows, std::uint64_t cols,
                               std::uint64_t rowBytes, void* buffer);
    Status SetCapacityFileMapped(const String& fileName, bool readOnly, const TypeInfo& type,
                                 std::uint64_t fileOffset, std::uint64_t rows, std::uint64_t cols,
                                 std::uint64_t rowBytes, bool deleteFileOnRelease);
    void SetAlignment(std::uint64_t alignment, bool alignRows);

    std::uint64_t PackedRowBytes() const { return elementType.GetByteSize() * numCols; }

    static inline std::atomic<std::uint64_t> numLive{0};

    std::uint64_t numRows;
    std::uint64_t numCols;
    std::uint64_t numRowBytes;
    Array storage;
    std::uint8_t* data;
    TypeInfo elementType;
    PropertyContainer properties;

private:
    void TakeShape(const TypeInfo& type, std::uint64_t rows, std::uint64_t cols,
                   std::uint64_t rowBytes, void* pixels);
    bool KeepsLayoutFor(std::uint64_t alignment, bool alignRows) const;
    void Relay(std::uint64_t alignment, bool alignRows);
};

}  // namespace Qel
