#pragma once

#include <cstdint>
#include <string>

#include "Qel/Status.h"
#include "Qel/String.h"
#include "Qel/Tessik/IfcCodec.h"
#include "Qel/TypeInfo.h"

namespace Qel::Tessik {

// One entry of a data map: its spec (name, client and storage types, codec) and its
// buffer, either its own (packed, every element initialised, freed here) or a caller's (never
// freed, grown or moved here). The codec is shared and owned elsewhere. Copies are deep: a copy
// holds the source's first `size` elements in an own packed buffer of exactly that many.
class DataEntry {
public:
    DataEntry() = default;
    DataEntry(const DataEntry& other);
    DataEntry& operator=(const DataEntry& other);
    ~DataEntry();

    // (Re-)specifies the entry and drops its buffer; on failure the entry is left as it was.
    Status Set(const String& newName, const TypeInfo& newClientType, const TypeInfo& newStorageType,
               const String& newCodecName);

    // Fixes the held type to `type` (the client or the storage type) and makes room for `count`.
    void* GetDataPtr(const TypeInfo& type, std::uint64_t count);
    bool SetDataPtr(const TypeInfo& type, void* callerData, std::uint64_t callerCapacity,
                    std::uint64_t callerStrideBytes);
    bool EnsureCapacity(std::uint64_t count);
    // As EnsureCapacity; a `pointer` into the own buffer is moved along when the buffer moves.
    bool EnsureCapacity(std::uint64_t count, const void*& pointer);
    bool Resize(std::uint64_t count);
    void ResetData(bool releaseBuffer);

    bool GetSpecAsString(std::string& spec, bool withSemicolon) const;
    bool HasSameSpec(const DataEntry& other) const;

    // Transfers without the map's limits; see DataMapIterator.
    std::uint64_t ReadData(const TypeInfo& type, void* destination, std::uint64_t maxCount,
                           std::uint64_t destinationStride) const;
    std::uint64_t WriteData(const TypeInfo& type, const void* source, std::uint64_t count,
                            std::uint64_t sourceStride, std::uint64_t offset);

    const String& GetName() const { return name; }
    const TypeInfo& GetClientType() const { return clientType; }
    const TypeInfo& GetStorageType() const { return storageType; }
    const TypeInfo& GetActualType() const { return actualType; }
    const String& GetCodecName() const { return codecName; }
    IfcCodec* GetCodec() const { return codec; }
    void* GetData() const { return data; }
    std::uint64_t GetSize() const { return size; }
    std::uint64_t GetCapacity() const { return capacity; }
    std::uint64_t GetStrideBytes() const { return strideBytes; }

private:
    bool IsAllowedType(const TypeInfo& type) const;
    bool LiesInOwnBuffer(const void* pointer) const;
    // Element `index` of the buffer, or null when its address cannot be formed.
    void* ElementAt(std::uint64_t index) const;
    void CopyDataFrom(const DataEntry& other);

    String name;
    TypeInfo clientType;
    TypeInfo storageType;
    TypeInfo actualType;
    void* data = nullptr;
    bool ownsData = true;
    std::uint64_t size = 0;
    std::uint64_t capacity = 0;
    std::uint64_t strideBytes = 0;
    String codecName;
    IfcCodec* codec = nullptr;
};

}  // namespace Qel::Tessik
