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
// ones) and share only the codec objects, which nobody here owns.
//
// The order of use: add the entries, set the maximum data size, obtain each entry's buffer
// (GetDataPtr, or SetDataPtr for a caller's), then move elements through an iterator's WriteData
// and ReadData. A step that fails says so only by its result: false, null, 0 or a Status.
//
// A map is for one thread at a time. Every call that specifies an entry with a codec name
// (AddDataEntry, the spec-string readers and the spec copies) looks the codec up in the
// process-wide registry of ObjectFactory and may load its library; that registry is not
// guarded, so such calls must not overlap, even on different maps, nor overlap
// GetImplObjectFactory or GetCodec.
class TESSIK_API DataMap {
public:
    DataMap();
    DataMap(const DataMap& other);
    DataMap& operator=(const DataMap& other);
    ~DataMap();

    // Adds or re-specifies an entry; re-specifying drops its data and buffer. Without a codec
    // name the storage type is the client type; with one, the codec of that name and these two
    // types is looked up (any name but "CodecNormal16Tessik" is the codec library "<name>.dll",
    // loaded on first use, see above) and its absence fails with "Could not get codec named
    // ...". A failure leaves no new entry behind and an existing entry as it was.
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

    // The number of elements an entry's own buffer is made for and the most one WriteData
    // moves. 0 means not set: GetDataPtr then gives null (an iterator's too, for a count of 0)
    // and WriteData 0.
    void SetMaxDataSize(std::uint64_t count);
    std::uint64_t GetMaxDataSize() const;
    // Sets the size of the map and of every entry holding a buffer; entries without a buffer
    // keep size 0. False (nothing changed) when some buffer is too small, false and a data size
    // of 0 on a map without entries. Transfers set only their entry's size: the map's data size
    // changes only here, in SetDataPtr (from 0 to the capacity), by copying and by clear.
    bool SetDataSize(std::uint64_t count);
    std::uint64_t GetDataSize() const;

    // The entry's buffer holding at least `count` (0: the maximum data size) elements of
    // `type`, which must be its client or storage type and becomes the held type. Null always
    // while the maximum data size is 0, for a type other than the one already held, and for a
    // caller's buffer smaller than `count`. An entry with a codec transfers only while its
    // buffer holds the client type. Valid until the buffer changes.
    void* GetDataPtr(const char* name, const TypeInfo& type, std::uint64_t count);
    const void* GetDataPtr(const char* name, const TypeInfo& type, std::uint64_t count) const;
    // Binds a caller's buffer (never freed or grown here) of `capacity` elements at
    // `strideBytes` (0: packed). A capacity above a set maximum data size is refused; unset
    // sizes become the capacity.
    bool SetDataPtr(const char* name, const TypeInfo& type, void* data, std::uint64_t capacity,
                    std::uint64_t strideBytes);

    // Spec strings: "name:clientType;" or "name:clientType,storageType,codecName;" per entry.
    // Each entry is added as by AddDataEntry, so a spec string that names a codec library may
    // load it, and reading one must not overlap other codec lookups (see above).
    Status AddDataEntryFromSpecString(const String& spec);
    // Adds or re-specifies the entries of `specs` in text order; earlier entries stay when a
    // later one fails. Text after the last ';' is ignored. May load codec libraries, as above.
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
