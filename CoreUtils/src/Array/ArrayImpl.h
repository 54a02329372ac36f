#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "Qel/Array.h"

namespace boost::interprocess {
class file_mapping;
class mapped_region;
}  // namespace boost::interprocess

namespace Qel {

// The state behind one array handle. Only the storage, its share count and, for a mapped file,
// the two mapping objects are shared with other implementation objects. Keep the fields and
// their order: hosts compile the same class.
// The byte form of the property container writes into an array through it too.
class Array::Impl {
public:
    using SharedCount = std::atomic<std::int32_t>;

    Impl();
    ~Impl();
    Impl(const Impl&) = delete;
    // Drops this object's hold and shares the other's storage.
    Impl& operator=(const Impl& other);

    // Drops this object's hold (freeing or unmapping the storage when it was the last one) and
    // returns to the fresh state.
    void Release();
    void Detach();

    void* SetCapacity(const TypeInfo& type, std::uint64_t count, std::uint64_t alignment);
    // Whether SetCapacity keeps the current block for count elements of the type.
    bool KeepsBlockFor(const TypeInfo& type, std::uint64_t count) const {
        return data != nullptr && count <= capacity && type == elementType;
    }
    // Whether dropping this object's hold would free storage that bytes at buffer lie in.
    bool ReleaseFrees(const void* buffer, std::uint64_t bytes) const;
    // Capacity to write into: the SetCapacity rule, refusing a read-only mapping.
    void* ReserveForWrite(const TypeInfo& type, std::uint64_t count);
    Status SetCapacityExternal(const TypeInfo& type, std::uint64_t count, void* buffer,
                               std::uint64_t elementStride);
    void* SetCapacityFileMapped(const String& fileName, bool mapReadOnly, const TypeInfo& type,
                                std::uint64_t offset, std::uint64_t count,
                                std::uint64_t elementStride, bool deleteOnRelease);
    Status ShrinkToSize();
    void ReleaseFileMapping();

    Status SetSize(std::uint64_t newSize);
    void ClearValues();

    bool HasStorage() const { return data != nullptr && capacity > 0; }
    bool IsExternal() const { return data != nullptr && sharedCount == nullptr; }
    bool IsFileMapped() const { return fileMapping != nullptr; }
    bool IsReadOnlyMapping() const { return IsFileMapped() && readOnly; }
    void* GetTypedData(const TypeInfo& type, std::uint64_t& elementStride) const;
    const char* GetFileName() const;

    static Status Copy(const Impl& source, Impl& destination, const Impl& selection);
    static Status CopyString(const Impl& source, Impl& destination, const Impl& selection);
    static Status CopyWithSelection(const Impl& source, Impl& destination, const Impl& selection);

    // The bytes one element takes in a store: one String object for a text element of any
    // dimensions, the type's byte size for the others.
    static std::uint64_t ElementSize(const TypeInfo& type);

    // Live implementation objects; a count for diagnostics only.
    static inline std::atomic<std::uint64_t> numLive{0};

    TypeInfo elementType;
    std::uint64_t size;
    std::uint64_t capacity;
    std::uint64_t stride;
    std::uint64_t alignment;
    SharedCount* sharedCount;
    void* data;
    boost::interprocess::file_mapping* fileMapping;
    boost::interprocess::mapped_region* mappedRegion;
    std::uint64_t fileOffset;
    bool readOnly;
    bool deleteFileOnRelease;
    std::mutex releaseMutex;

private:
    void ResetFields();
    void FreeOwnedBlock();
    std::uint8_t* ElementAt(std::uint64_t index) const {
        return static_cast<std::uint8_t*>(data) + index * stride;
    }
    String* StringAt(std::uint64_t index) const {
        return reinterpret_cast<String*>(ElementAt(index));
    }
};

}  // namespace Qel
