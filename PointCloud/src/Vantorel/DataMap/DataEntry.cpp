/*
 * Keeps one entry's spec and element buffer in step. Set fixes the spec, then GetDataPtr or
 * SetDataPtr fixes the held type and supplies an own or a caller's buffer, which ReadData and
 * WriteData convert from and to through CopyElements and the codec. The held type and the capacity
 * describe how an own buffer was allocated, so a buffer has to be released before either of them
 * changes. ResetData does that release for reassignment, respecification, binding and destruction.
 */
#include "DataMap/DataEntry.h"

#include <cstdint>
#include <string>

#include "DataMap/ElementBuffer.h"
#include "DataMap/ElementCopy.h"
#include "Qel/Tessik/ObjectFactory.h"
#include "Qel/detail/ByteRanges.h"
#include "Qel/detail/CheckedArithmetic.h"

namespace Qel::Tessik {
namespace {

constexpr const char* kSetFunction = "Qel::Tessik::DataEntry::Set";

std::string CodecMessage(const String& codecName, const TypeInfo& clientType,
                         const TypeInfo& storageType) {
    return std::string("Could not get codec named ") + codecName.GetCStr() + " with data type " +
           clientType.ToString() + " and storage type " + storageType.ToString();
}

}  // namespace

// An empty entry has nothing to release, so a copy is an assignment to it.
DataEntry::DataEntry(const DataEntry& other) {
    *this = other;
}

DataEntry& DataEntry::operator=(const DataEntry& other) {
    if (this == &other) {
        return *this;
    }
    // Releases with the old held type and capacity, so it has to run before the fields below are
    // overwritten.
    ResetData(true);
    name = other.name;
    clientType = other.clientType;
    storageType = other.storageType;
    actualType = other.actualType;
    codecName = other.codecName;
    codec = other.codec;
    CopyDataFrom(other);
    return *this;
}

DataEntry::~DataEntry() {
    ResetData(true);
}

// Expects an entry without a buffer whose actualType is already the source's. A source of size 0
// passes on its spec and held type but no buffer, whatever its capacity.
void DataEntry::CopyDataFrom(const DataEntry& other) {
    if (other.size == 0 || !other.actualType.IsValid()) {
        return;
    }
    data = ElementBuffer::Allocate(actualType, other.size);
    if (data == nullptr) {
        return;
    }
    capacity = other.size;
    size = other.size;
    // Both sides have the same type, so no codec is passed. The source keeps its stride while the
    // copy is packed: 12-byte elements lying 32 apart end up 12 apart.
    const std::uint64_t copied = CopyElements(size, actualType, other.data, other.strideBytes,
                                              actualType, data, 0, false, nullptr);
    // Without this the entry would report `size` elements that were never copied.
    if (copied == 0) {
        ResetData(true);
    }
}

Status DataEntry::Set(const String& newName, const TypeInfo& newClientType,
                      const TypeInfo& newStorageType, const String& newCodecName) {
    if (newName.IsEmpty() || !newClientType.IsValid()) {
        return QEL_FAILURE(nullptr, kSetFunction);
    }
    IfcCodec* newCodec = nullptr;
    if (!newCodecName.IsEmpty()) {
        // The lookup can fail, so it comes before the first assignment to the entry.
        newCodec = ObjectFactory::GetCodec(newCodecName.GetCStr(), newClientType, newStorageType);
        if (newCodec == nullptr) {
            const std::string message = CodecMessage(newCodecName, newClientType, newStorageType);
            return QEL_FAILURE(message.c_str(), kSetFunction);
        }
    }
    name = newName;
    clientType = newClientType;
    // Without a codec the given storage type is ignored and the client type stands in, which
    // leaves IsAllowedType a single type to accept.
    storageType = newCodec != nullptr ? newStorageType : newClientType;
    codecName = newCodecName;
    codec = newCodec;
    // ResetData still needs the old held type to release an own buffer, so actualType is reset
    // only afterwards.
    ResetData(true);
    actualType.Reset();
    return QEL_SUCCESS(kSetFunction);
}

bool DataEntry::IsAllowedType(const TypeInfo& type) const {
    return type == clientType || type == storageType;
}

// Once a type is held, asking for the other allowed type gives null until Set, SetDataPtr or an
// assignment changes it. A larger count may move an own buffer, and pointers handed out earlier
// then dangle.
void* DataEntry::GetDataPtr(const TypeInfo& type, std::uint64_t count) {
    if ((actualType.IsValid() && actualType != type) || !IsAllowedType(type)) {
        return nullptr;
    }
    actualType = type;
    return EnsureCapacity(count) ? data : nullptr;
}

bool DataEntry::SetDataPtr(const TypeInfo& type, void* callerData, std::uint64_t callerCapacity,
                           std::uint64_t callerStrideBytes) {
    // Binding the entry's own buffer as a caller's would free it under the caller.
    if (!IsAllowedType(type) || callerData == nullptr || callerCapacity == 0 ||
        (callerStrideBytes != 0 && callerStrideBytes < type.GetByteSize()) ||
        LiesInOwnBuffer(callerData)) {
        return false;
    }
    // The size stays 0 after binding, so ReadData returns 0 until Resize or WriteData sets it.
    ResetData(true);
    data = callerData;
    ownsData = false;
    capacity = callerCapacity;
    strideBytes = callerStrideBytes;
    actualType = type;
    return true;
}

// A count of 0 succeeds only if there is already a buffer. A caller's buffer is never grown, so
// asking for more than its capacity fails.
bool DataEntry::EnsureCapacity(std::uint64_t count) {
    if (capacity > 0 && count <= capacity) {
        return true;
    }
    if (!ownsData || !actualType.IsValid() || count == 0) {
        return false;
    }
    // Also makes the first buffer, from null data and capacity 0. The new capacity is exactly
    // `count`: going from 100 to 101 elements leaves no spare room.
    data = ElementBuffer::Grow(actualType, data, capacity, count);
    if (data == nullptr) {
        // Grow has released the old buffer.
        capacity = 0;
        size = 0;
        return false;
    }
    capacity = count;
    return true;
}

bool DataEntry::EnsureCapacity(std::uint64_t count, const void*& pointer) {
    // Both values are taken before growing, while `data` is still the old address. For a pointer
    // outside the buffer the offset is meaningless and stays unused.
    const bool inside = LiesInOwnBuffer(pointer);
    const std::uintptr_t offset =
        reinterpret_cast<std::uintptr_t>(pointer) - reinterpret_cast<std::uintptr_t>(data);
    if (!EnsureCapacity(count)) {
        return false;
    }
    if (inside) {
        // Growing keeps every element at its place in the new buffer.
        pointer = static_cast<const unsigned char*>(data) + offset;
    }
    return true;
}

// Shrinking only lowers the size; buffer and capacity stay as they are.
bool DataEntry::Resize(std::uint64_t count) {
    if (!EnsureCapacity(count)) {
        return false;
    }
    size = count;
    return true;
}

// With false only the size drops to 0 and the buffer stays for reuse. With true the entry returns
// to an empty own buffer, but actualType remains, so GetDataPtr still insists on that type.
void DataEntry::ResetData(bool releaseBuffer) {
    size = 0;
    if (!releaseBuffer) {
        return;
    }
    if (ownsData) {
        ElementBuffer::Release(actualType, data, capacity);
    }
    data = nullptr;
    ownsData = true;
    capacity = 0;
    strideBytes = 0;
}

// Writes name:client, or name:client,storage,codec if there is a codec name. On failure `spec` is
// left empty.
bool DataEntry::GetSpecAsString(std::string& spec, bool withSemicolon) const {
    spec.clear();
    const bool hasCodecName = !codecName.IsEmpty();
    if (!hasCodecName && clientType != storageType) {
        return false;
    }
    spec.append(name.GetCStr()).append(":").append(clientType.ToString());
    if (hasCodecName) {
        spec.append(",").append(storageType.ToString()).append(",").append(codecName.GetCStr());
    }
    if (withSemicolon) {
        spec.append(";");
    }
    return true;
}

// The name, the held type and the buffer play no part.
bool DataEntry::HasSameSpec(const DataEntry& other) const {
    return clientType == other.clientType && storageType == other.storageType &&
           codecName == other.codecName;
}

bool DataEntry::LiesInOwnBuffer(const void* pointer) const {
    if (!ownsData || data == nullptr) {
        return false;
    }
    // The own buffer was allocated, so its byte size cannot overflow.
    return detail::RangeContains(data, capacity * actualType.GetByteSize(), pointer);
}

// A stride of 0 means packed. Index 3 at stride 16 gives byte 48.
void* DataEntry::ElementAt(std::uint64_t index) const {
    const std::uint64_t stride = strideBytes != 0 ? strideBytes : actualType.GetByteSize();
    std::uint64_t bytes = 0;
    if (data == nullptr || !MultiplyChecked(index, stride, bytes)) {
        return nullptr;
    }
    return static_cast<unsigned char*>(data) + bytes;
}

// All or nothing: with 100 elements held, a maxCount of 99 reads none.
std::uint64_t DataEntry::ReadData(const TypeInfo& type, void* destination, std::uint64_t maxCount,
                                  std::uint64_t destinationStride) const {
    if (size == 0 || maxCount < size) {
        return 0;
    }
    return CopyElements(size, actualType, data, strideBytes, type, destination, destinationStride,
                        true, codec);
}

// Never grows the buffer, so room has to be made beforehand.
std::uint64_t DataEntry::WriteData(const TypeInfo& type, const void* source, std::uint64_t count,
                                   std::uint64_t sourceStride, std::uint64_t offset) {
    std::uint64_t end = 0;
    if (source == nullptr || count == 0 || !AddChecked(offset, count, end) || end > capacity) {
        return 0;
    }
    const std::uint64_t copied = CopyElements(count, type, source, sourceStride, actualType,
                                              ElementAt(offset), strideBytes, false, codec);
    // The entry holds everything up to the end of the write; elements in front of `offset`
    // that were never written are the zeroes of an own buffer or the caller's own memory.
    if (copied != 0) {
        // This can also lower the size: writing 5 elements at offset 10 leaves 15, even if 100
        // were held before.
        size = end;
    }
    return copied;
}

}  // namespace Qel::Tessik
