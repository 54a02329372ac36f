#include "Array/ArrayImpl.h"

#include <cstring>
#include <memory>
#include <new>

#include "Array/AlignedMemory.h"
#include "Qel/detail/ByteRanges.h"
#include "Qel/detail/CheckedArithmetic.h"

namespace Qel {
namespace {

constexpr const char* kSetSizeFunction = "Qel::Array::SetSize";
constexpr const char* kSetCapacityExternalFunction = "Qel::Array::Impl::SetCapacityExternal";

bool IsAlignedRequest(const TypeInfo& type, std::uint64_t alignment) {
    return !type.IsString() && alignment >= 4 && alignment % 4 == 0;
}

// A numeric block of the given bytes; aligned blocks are zero-filled, ordinary ones are not.
void* AllocateBytes(std::uint64_t bytes, std::uint64_t alignment) {
    if (alignment != 0) {
        return AlignedCalloc(bytes, alignment);
    }
    return new std::uint8_t[bytes];
}

}  // namespace

Array::Impl::Impl() {
    ResetFields();
    ++numLive;
}

Array::Impl::~Impl() {
    --numLive;
}

Array::Impl& Array::Impl::operator=(const Impl& other) {
    if (this == &other) {
        return *this;
    }
    Release();
    elementType = other.elementType;
    size = other.size;
    capacity = other.capacity;
    stride = other.stride;
    alignment = other.alignment;
    sharedCount = other.sharedCount;
    data = other.data;
    fileMapping = other.fileMapping;
    mappedRegion = other.mappedRegion;
    fileOffset = other.fileOffset;
    readOnly = other.readOnly;
    deleteFileOnRelease = other.deleteFileOnRelease;
    if (sharedCount != nullptr) {
        sharedCount->fetch_add(1);
    }
    return *this;
}

void Array::Impl::ResetFields() {
    elementType.Reset();
    size = 0;
    capacity = 0;
    stride = 0;
    alignment = 0;
    sharedCount = nullptr;
    data = nullptr;
    fileMapping = nullptr;
    mappedRegion = nullptr;
    fileOffset = 0;
    readOnly = true;
    deleteFileOnRelease = false;
}

void Array::Impl::Release() {
    std::lock_guard<std::mutex> lock(releaseMutex);
    // Exactly one holder sees the count fall below 1, whatever the threads.
    if (sharedCount != nullptr && sharedCount->fetch_sub(1) - 1 < 1) {
        delete sharedCount;
        if (IsFileMapped()) {
            ReleaseFileMapping();
        } else {
            FreeOwnedBlock();
        }
    }
    ResetFields();
}

void Array::Impl::FreeOwnedBlock() {
    if (data == nullptr) {
        return;
    }
    if (elementType.IsString()) {
        delete[] static_cast<String*>(data);
    } else if (alignment != 0) {
        AlignedFree(data);
    } else {
        delete[] static_cast<std::uint8_t*>(data);
    }
    data = nullptr;
}

bool Array::Impl::ReleaseFrees(const void* buffer, std::uint64_t bytes) const {
    if (!HasStorage() || sharedCount == nullptr || sharedCount->load() > 1) {
        return false;
    }
    return detail::RangesOverlap(data, capacity * stride, buffer, bytes);
}

void* Array::Impl::SetCapacity(const TypeInfo& type, std::uint64_t count,
                               std::uint64_t requestedAlignment) {
    if (KeepsBlockFor(type, count)) {
        return data;
    }
    if (!type.IsValid() || (elementType.IsValid() && elementType != type)) {
        return nullptr;
    }
    std::uint64_t bytes = 0;
    if (IsExternal() || IsFileMapped() || !MultiplyChecked(count, ElementSize(type), bytes)) {
        return nullptr;
    }
    const std::uint64_t blockAlignment =
        IsAlignedRequest(type, requestedAlignment) ? requestedAlignment : 0;
    auto holds = std::make_unique<SharedCount>(1);
    // The type may be this array's own, which the release resets.
    const TypeInfo wanted = type;
    Release();
    void* block = wanted.IsString() ? new String[count] : AllocateBytes(bytes, blockAlignment);
    if (block == nullptr) {
        return nullptr;
    }
    data = block;
    sharedCount = holds.release();
    capacity = count;
    elementType = wanted;
    stride = ElementSize(wanted);
    alignment = blockAlignment;
    return data;
}

void* Array::Impl::ReserveForWrite(const TypeInfo& type, std::uint64_t count) {
    // A read-only mapping's memory cannot be written: the write is refused like a full buffer.
    return IsReadOnlyMapping() ? nullptr : SetCapacity(type, count, 0);
}

Status Array::Impl::SetCapacityExternal(const TypeInfo& type, std::uint64_t count, void* buffer,
                                        std::uint64_t elementStride) {
    const Status refused = QEL_STATUS(Status::kFailure, nullptr, kSetCapacityExternalFunction);
    if (!type.IsValid() || count == 0 || buffer == nullptr ||
        (elementType.IsValid() && elementType != type)) {
        return refused;
    }
    const std::uint64_t resolvedStride = elementStride == 0 ? ElementSize(type) : elementStride;
    std::uint64_t bytes = 0;
    if (resolvedStride < ElementSize(type) || !MultiplyChecked(count, resolvedStride, bytes)) {
        return refused;
    }
    if (data == buffer) {
        // The same buffer is not re-described.
        return size == count && stride == resolvedStride ? QEL_SUCCESS(kSetCapacityExternalFunction)
                                                         : refused;
    }
    // The last holder of a block cannot borrow a part of it.
    if (ReleaseFrees(buffer, bytes)) {
        return refused;
    }
    Release();
    data = buffer;
    size = count;
    capacity = count;
    elementType = type;
    stride = resolvedStride;
    return QEL_SUCCESS(kSetCapacityExternalFunction);
}

Status Array::Impl::SetSize(std::uint64_t newSize) {
    if (newSize > capacity) {
        return QEL_FAILURE("Requested size larger than maximum size.", kSetSizeFunction);
    }
    size = newSize;
    return QEL_SUCCESS(kSetSizeFunction);
}

void Array::Impl::ClearValues() {
    // A read-only mapping must not be written; its contents are the file's.
    if (!HasStorage() || IsReadOnlyMapping()) {
        return;
    }
    if (!elementType.IsString()) {
        std::memset(data, 0, stride * capacity);
        return;
    }
    const std::uint64_t count = size != 0 ? size : capacity;
    for (std::uint64_t i = 0; i < count; ++i) {
        StringAt(i)->Clear();
    }
}

void Array::Impl::Detach() {
    if (!HasStorage() || (sharedCount != nullptr && sharedCount->load() < 2)) {
        return;
    }
    const TypeInfo type = elementType;
    const std::uint64_t used = size;
    const std::uint64_t keptAlignment = alignment;
    std::uint64_t copyStride = stride;
    void* copy = nullptr;
    if (type.IsString()) {
        auto* strings = new String[used];
        for (std::uint64_t i = 0; i < used; ++i) {
            strings[i] = *StringAt(i);
        }
        copy = strings;
        copyStride = sizeof(String);
    } else {
        // used * stride is within the capacity * stride bytes checked when the storage was set.
        copy = AllocateBytes(used * stride, keptAlignment);
        if (copy == nullptr) {
            throw std::bad_alloc();
        }
        std::memcpy(copy, data, used * stride);
    }
    auto holds = std::make_unique<SharedCount>(1);
    // Dropping the hold through Release also frees the old storage should the other holders
    // have let go in the meantime.
    Release();
    data = copy;
    sharedCount = holds.release();
    elementType = type;
    size = used;
    capacity = used;
    stride = copyStride;
    alignment = keptAlignment;
}

void* Array::Impl::GetTypedData(const TypeInfo& type, std::uint64_t& elementStride) const {
    const bool typeFits = type == elementType || (type.GetTypeId() == elementType.GetTypeId() &&
                                                  type.GetNumComponents() == 1);
    if (!HasStorage() || !typeFits) {
        return nullptr;
    }
    elementStride = stride;
    return data;
}

std::uint64_t Array::Impl::ElementSize(const TypeInfo& type) {
    return type.IsString() ? sizeof(String) : type.GetByteSize();
}

}  // namespace Qel
