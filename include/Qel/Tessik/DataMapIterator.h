#pragma once

#include <cstdint>

#include "Qel/String.h"
#include "Qel/Tessik/IfcCodec.h"
#include "Qel/Tessik/TessikExport.h"
#include "Qel/TypeInfo.h"

namespace Qel::Tessik {

class DataMap;
struct DataMapPosition;

// Stands on one entry of a DataMap (or on its end, or nowhere) without owning the map; it
// dangles once its entry is removed or the map is cleared, copied over or destroyed. Every
// member but construction, assignment, comparison and destruction needs an iterator standing on
// an entry. Transfers fail by returning 0 and consult the map for its maximum data size.
class TESSIK_API DataMapIterator {
public:
    DataMapIterator();
    explicit DataMapIterator(const DataMap& map);
    DataMapIterator(const DataMapIterator& other);
    ~DataMapIterator();
    const DataMapIterator& operator=(const DataMapIterator& other);

    // Compares positions only, not maps.
    bool operator==(const DataMapIterator& other) const;
    bool operator!=(const DataMapIterator& other) const;
    DataMapIterator& operator++();
    const DataMapIterator& operator++() const;

    const char* GetName() const;
    TypeInfo GetClientTypeInfo() const;
    TypeInfo GetStorageTypeInfo() const;
    // The type the buffer holds; invalid before a buffer was obtained or bound.
    TypeInfo GetActualTypeInfo() const;
    IfcCodec* GetCodec() const;
    const char* GetCodecName() const;
    bool RequiresCodec() const;
    std::uint64_t GetDataSize() const;
    // The entry's capacity, not the map's maximum data size.
    std::uint64_t GetMaxDataSize() const;
    std::uint64_t GetStrideInBytes() const;
    // False, with `spec` unchanged, when the entry cannot be written.
    bool GetSpecAsString(String& spec, bool withSemicolon) const;

    // The entry's buffer, holding `type` with room for `count` elements (0: the map's maximum
    // data size, and null while that is 0); `data` is null on failure. The rules of
    // DataMap::GetDataPtr apply: the first call fixes the held type, which later calls of it and
    // the transfers must match; an entry with a codec transfers only while it holds the client
    // type.
    bool GetDataPtr(const TypeInfo& type, void*& data, std::uint64_t count);
    bool GetDataPtr(const TypeInfo& type, const void*& data, std::uint64_t count) const;
    // Binds a caller's buffer to the entry alone: the map's sizes are neither checked nor set.
    bool SetDataPtr(const TypeInfo& type, void* data, std::uint64_t capacity,
                    std::uint64_t strideBytes);

    // Copies every held element out, from the first, and returns how many. With a codec,
    // `type` must be the entry's storage type: each element of the client-typed buffer is
    // encoded into it. Without one, `type` must be the held type. 0, with nothing copied, when
    // the entry holds no elements (nothing written and no DataMap::SetDataSize yet), when
    // `maxCount` is below its size, when the type does not fit, and for a non-zero stride below
    // the element size.
    std::uint64_t ReadData(const TypeInfo& type, void* destination, std::uint64_t maxCount,
                           std::uint64_t destinationStride) const;
    // Copies `count` elements in from element `offset` on and returns how many. With a codec,
    // `type` must be the entry's storage type: each element is decoded into the client-typed
    // buffer. Without one, `type` must be the held type. 0 when the entry has no buffer yet
    // (GetDataPtr or SetDataPtr first), when `count` is 0 or above the map's maximum data size,
    // when an own buffer cannot grow to that maximum or a caller's buffer is smaller than it,
    // when offset + count is above the capacity, when the type does not fit, and for a non-zero
    // stride below the element size. Afterwards the entry holds offset + count elements (a
    // failed copy changes no size); the map's data size stays as it was.
    std::uint64_t WriteData(const TypeInfo& type, const void* source, std::uint64_t count,
                            std::uint64_t sourceStride, std::uint64_t offset);

private:
    friend class DataMap;

    void* GetDataPtr(const TypeInfo& type, std::uint64_t count) const;

    DataMapPosition* position;
    const DataMap* map;
};

}  // namespace Qel::Tessik
