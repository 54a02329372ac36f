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
    // data size); `data` is null on failure.
    bool GetDataPtr(const TypeInfo& type, void*& data, std::uint64_t count);
    bool GetDataPtr(const TypeInfo& type, const void*& data, std::uint64_t count) const;
    // Binds a caller's buffer to the entry alone: the map's sizes are neither checked nor set.
    bool SetDataPtr(const TypeInfo& type, void* data, std::uint64_t capacity,
                    std::uint64_t strideBytes);

    // Copies every held element out (encoding through the entry's codec, if any, into its
    // storage type); 0 when the entry is empty or `maxCount` is below its size.
    std::uint64_t ReadData(const TypeInfo& type, void* destination, std::uint64_t maxCount,
                           std::uint64_t destinationStride) const;
    // Copies `count` elements in from element `offset` on (decoding storage-type elements
    // through the entry's codec, if any); the entry then holds offset + count elements. A failed
    // copy changes no size. Returns the number copied, 0 on failure.
    std::uint64_t WriteData(const TypeInfo& type, const void* source, std::uint64_t count,
                            std::uint64_t sourceStride, std::uint64_t offset);

private:
    friend class DataMap;

    void* GetDataPtr(const TypeInfo& type, std::uint64_t count) const;

    DataMapPosition* position;
    const DataMap* map;
};

}  // namespace Qel::Tessik
