#pragma once

#include <cstdint>

#include "Qel/PropertyContainer.h"
#include "Qel/Status.h"
#include "Qel/String.h"
#include "Qel/TypeInfo.h"

namespace Qel {

// A two-dimensional image of numeric elements, rows numRowBytes apart, with a metadata
// container. A handle around one implementation object that it owns: copies share the pixel
// storage (owned, borrowed from the caller, or mapped from a file) and copy the metadata deeply.
// The capacity operations fail, changing nothing, on inconsistent or oversized parameters.
// Keep the one field: hosts compile the same class.
class Matrix {
public:
    struct Impl;

    Matrix();
    Matrix(const Matrix& other);
    ~Matrix();
    Matrix& operator=(const Matrix& other);

    // Owned storage; rows are padded to the alignment when alignRows is set.
    Status SetCapacity(const TypeInfo& type, std::uint64_t numRows, std::uint64_t numCols,
                       std::uint64_t alignment, bool alignRows);
    template <typename T>
    Status SetCapacity(std::uint64_t numRows, std::uint64_t numCols, std::uint64_t alignment,
                       bool alignRows) {
        return SetCapacity(TypeInfo::Make<T>(0, 0), numRows, numCols, alignment, alignRows);
    }
    // The caller's buffer, never freed by the matrix; numRowBytes 0 means packed rows.
    Status SetCapacityExternal(const TypeInfo& type, std::uint64_t numRows, std::uint64_t numCols,
                               std::uint64_t numRowBytes, void* data);
    Status SetCapacityFileMapped(const String& fileName, bool readOnly, const TypeInfo& type,
                                 std::uint64_t fileOffset, std::uint64_t numRows,
                                 std::uint64_t numCols, std::uint64_t numRowBytes,
                                 bool deleteFileOnRelease);
    // Re-lays the pixels into private storage of that alignment; does nothing when that fails.
    void SetAlignment(std::uint64_t alignment, bool alignRows);

    std::uint64_t GetNumRows() const;
    std::uint64_t GetNumCols() const;
    std::uint64_t GetNumRowBytes() const;
    // Null while there are no pixels; the row is not checked against the row count.
    std::uint8_t* GetRow(std::uint64_t row);
    const std::uint8_t* GetRow(std::uint64_t row) const;
    template <typename T>
    T* GetRow(std::uint64_t row) {
        return reinterpret_cast<T*>(GetRow(row));
    }
    template <typename T>
    const T* GetRow(std::uint64_t row) const {
        return reinterpret_cast<const T*>(GetRow(row));
    }

    const TypeInfo& GetTypeInfo() const;
    unsigned GetNumChannels() const;
    PropertyContainer& GetProperties();
    void SetProperties(const PropertyContainer& properties);

    std::uint64_t GetAlignment() const;
    bool HasAlignment(std::uint64_t alignment) const;
    bool IsRowAligned() const;
    bool IsEmpty() const;
    std::uint64_t GetNumBytes() const;
    // Neither borrowed from a caller nor mapped from a file.
    bool OwnsData() const;
    // "" when the pixels are not mapped from a file.
    const char* GetFileName() const;

    static std::uint64_t GetNumInstances();
    static std::uint64_t GetNumImplInstances();
    static std::uint8_t GetNumChannelsOfFormat(std::int32_t format);

private:
    Impl* impl;
};

}  // namespace Qel
