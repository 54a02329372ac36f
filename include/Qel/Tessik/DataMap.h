#pragma once

#include <cstdint>

#include "Qel/Status.h"
#include "Qel/String.h"
#include "Qel/Tessik/DataMapIterator.h"
#include "Qel/Tessik/TessikExport.h"
#include "Qel/TypeInfo.h"

namespace Qel::Tessik {

class DataMapData;

// Named entries of per-point data, each with a client type, a storage type and, optionally, a
// codec between them, holding an own packed buffer or a caller's buffer. The map owns its
// entries and their own buffers; copies are deep (data included, caller buffers copied into own
// ones) and share only the codec objects, which nobody here owns. For one thread at a time.
class TESSIK_API DataMap {
public:
    DataMap();
    DataMap(const DataMap& other);
    DataMap& operator=(const DataMap& other);
    ~DataMap();

    // Adds or re-specifies an entry; re-specifying drops its data. Without a codec name the
    // storage type is the client type. A failure leaves no new entry behind.
    Status AddDataEntry(const char* name, const TypeInfo& clientType, const TypeInfo& storageType,
                        const char* codecName);
    bool HasDataEntry(const char* name) const;
    // True when the entry's client type or its storage type is `type`.
    bool HasDataEntry(const char* name, const TypeInfo& type) const;
    bool RemoveDataEntry(const char* name);
    // Removes every entry and sets both sizes to 0.
    void clear();
    bool empty() const;
    std::uint64_t size() const;

    // The number of elements an entry's own buffer is made for; 0 means not set.
    void SetMaxDataSize(std::uint64_t count);
    std::uint64_t GetMaxDataSize() const;
    // Sets the size of the map and of every entry holding a buffer; false (nothing changed) when
    // some buffer is too small, false and a data size of 0 on a map without entries.
    bool SetDataSize(std::uint64_t count);
    std::uint64_t GetDataSize() const;

    // The entry's buffer holding at least `count` (0: the maximum data size) elements of
    // `type`, which must be its client or storage type and becomes the held type; null on
    // failure and always while the maximum data size is 0. Valid until the buffer changes.
    void* GetDataPtr(const char* name, const TypeInfo& type, std::uint64_t count);
    const void* GetDataPtr(const char* name, const TypeInfo& type, std::uint64_t count) const;
    // Binds a caller's buffer (never freed or grown here) of `capacity` elements at
    // `strideBytes` (0: packed). A capacity above a set maximum data size is refused; unset
    // sizes become the capacity.
    bool SetDataPtr(const char* name, const TypeInfo& type, void* data, std::uint64_t capacity,
                    std::uint64_t strideBytes);

    // Spec strings: "name:clientType;" or "name:clientType,storageType,codecName;" per entry.
    Status AddDataEntryFromSpecString(const String& spec);
    // Adds or re-specifies the entries of `specs` in text order; earlier entries stay when a
    // later one fails. Text after the last ';' is ignored.
    Status SetDataEntrySpecsFromString(const char* specs);
    // The spec strings of all entries in name order; false for an empty map.
    bool GetAllDataEntrySpecsAsString(String& specs) const;

    // Replaces this map by the other's entry specs, without data; empty on failure.
    Status CopyAllDataEntrySpecs(const DataMap& other);
    // Adds the other's entry of that name unless this map has one; fails when the two differ.
    Status CopySingleDataEntrySpec(const char* name, const DataMap& other);
    // Keeps the entries that both maps specify alike; an empty map restricts nothing (an empty
    // map becomes a copy of the other). True when entries remain.
    bool Intersect(const DataMap& other);

    DataMapIterator begin();
    DataMapIterator begin() const;
    DataMapIterator end();
    DataMapIterator end() const;
    // The end position, without a map, for a null or absent name.
    DataMapIterator find(const char* name);
    DataMapIterator find(const char* name) const;
    // As find by name, but only when both the client and the storage type are `type`.
    DataMapIterator find(const char* name, const TypeInfo& type);
    DataMapIterator find(const char* name, const TypeInfo& type) const;

private:
    friend class DataMapIterator;

    DataMapIterator MakeIterator(const char* name, const TypeInfo* type) const;

    DataMapData* data;
};

}  // namespace Qel::Tessik
