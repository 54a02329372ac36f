#pragma once

#include <cstdint>

#include "Qel/Status.h"
#include "Qel/String.h"
#include "Qel/TypeInfo.h"

namespace Qel {

class Array;

// The process-wide empty array: the default selection, meaning "no selection".
extern const Array EmptyArray;

// The element type that typed access with T asks for: one component of T's type. A value type
// made of several components (a three-byte colour, say) specialises this with its fixed type.
template <typename T>
struct ArrayElementType {
    static TypeInfo Get() { return TypeInfo::Make<T>(1, 1); }
};

// A handle to a typed element buffer that is owned (freed by its last holder), borrowed from
// the caller (never freed) or mapped from a file (unmapped by its last holder). Copies share the
// storage through an atomic share count until one takes other storage or is detached; there is
// no copy on write. Each handle owns its own implementation object; keep the one field.
class Array {
public:
    class Impl;
    template <typename T>
    class Iterator;

    Array();
    Array(const Array& other);
    ~Array();
    Array& operator=(const Array& other);

    // Gives this handle a private owned copy of its elements in use when its storage is shared
    // or borrowed.
    void Detach();

    // Owned storage for count elements; a fitting block of the same type is kept. An alignment
    // of at least 4 and a multiple of 4 gives an aligned, zero-filled block. Null when refused.
    void* SetCapacity(const TypeInfo& type, std::uint64_t count, std::uint64_t alignment);
    // Borrows the caller's buffer of count elements, stride bytes apart (0: packed).
    Status SetCapacityExternal(const TypeInfo& type, std::uint64_t count, void* data,
                               std::uint64_t stride);
    // Maps count elements at fileOffset of a file, creating or lengthening a writable one.
    void* SetCapacityFileMapped(const String& fileName, bool readOnly, const TypeInfo& type,
                                std::uint64_t fileOffset, std::uint64_t count, std::uint64_t stride,
                                bool deleteFileOnRelease);
    // Remaps file-mapped storage to the elements in use and cuts its file to them.
    Status ShrinkToSize();

    Status SetSize(std::uint64_t size);
    void Clear();
    void ClearValues();

    Status CopyFrom(const Array& source, const Array& selection = EmptyArray);
    Status CopyTo(Array& destination, const Array& selection = EmptyArray) const;
    // Elements first to last - 1, packed into the caller's buffer.
    Status CopyTo(std::uint64_t first, std::uint64_t last, void* buffer) const;

    // Iteration over size elements (or the capacity while the size is 0), or over the elements
    // a u32 index list selects.
    template <typename T>
    Iterator<T> Begin(const Array& selection = EmptyArray) const;
    template <typename T>
    Iterator<T> End(const Array& selection = EmptyArray) const;
    // Iteration over the size elements only.
    template <typename T>
    Iterator<T> BeginUsed(const Array& selection = EmptyArray) const;
    template <typename T>
    Iterator<T> EndUsed(const Array& selection = EmptyArray) const;

    std::uint64_t GetSize() const;
    std::uint64_t GetCapacity() const;
    std::uint64_t GetStride() const;
    std::uint64_t GetAlignment() const;
    bool IsEmpty() const;
    bool HasAlignment(std::uint64_t alignment) const;
    bool HoldsType(const TypeInfo& type) const;
    bool OwnsData() const;
    // "" when the storage is not mapped from a file.
    const char* GetFileName() const;

    void* GetDataPtr() const;
    // Null, with stride untouched, unless there is storage and type is the element type or one
    // component of it.
    void* GetDataPtr(const TypeInfo& type, std::uint64_t& stride) const;
    template <typename T>
    bool GetDataPtr(T*& data, std::uint64_t& stride) const {
        data = static_cast<T*>(GetDataPtr(ArrayElementType<T>::Get(), stride));
        return data != nullptr;
    }

    static std::uint64_t GetNumInstances();
    static std::uint64_t GetNumImplInstances();

    Impl* GetImpl() const { return impl; }

private:
    Impl* impl;
};

}  // namespace Qel

#include "Qel/ArrayIterator.h"
