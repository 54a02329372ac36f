#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "DataMap/DataEntry.h"
#include "Qel/Status.h"
#include "Qel/TypeInfo.h"

namespace Qel::Tessik {

// The state behind a DataMap handle: entries by name in byte-wise order, and the two sizes.
class DataMapData {
public:
    using EntryMap = std::map<std::string, std::unique_ptr<DataEntry>>;

    Status AddDataEntry(const char* name, const TypeInfo& clientType, const TypeInfo& storageType,
                        const char* codecName);
    // Null for a null or absent name.
    DataEntry* FindEntry(const char* name) const;
    void Clear();
    // Replaces this map's entries and sizes by copies of the other's, with their data.
    void CopyFrom(const DataMapData& other);

    EntryMap entries;
    std::uint64_t dataSize = 0;
    std::uint64_t maxDataSize = 0;
};

// Where a DataMapIterator stands: on an entry or the end of a map, or nowhere.
struct DataMapPosition {
    std::optional<DataMapData::EntryMap::iterator> at;
};

}  // namespace Qel::Tessik
