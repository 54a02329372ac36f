/*
 * Implements the public map as a handle that owns one heap-allocated DataMapData. Calls find an
 * entry by name and pass the buffer work to it, while this layer applies the two map-wide counts:
 * maxDataSize, the default and limit for buffers, and dataSize, the current element count.
 * Iterators made here refer to the handle and to its entries, so they must not outlive either.
 */
#include "Qel/Tessik/DataMap.h"

#include "DataMap/DataMapData.h"

namespace Qel::Tessik {

DataMap::DataMap() : data(new DataMapData) {}

DataMap::DataMap(const DataMap& other) : data(new DataMapData) {
    data->CopyFrom(*other.data);
}

DataMap& DataMap::operator=(const DataMap& other) {
    // Copying a map onto itself would replace its entries by deep copies, so bound caller buffers
    // would be lost and pointers handed out earlier would dangle.
    if (this != &other) {
        data->CopyFrom(*other.data);
    }
    return *this;
}

DataMap::~DataMap() {
    delete data;
}

Status DataMap::AddDataEntry(const char* name, const TypeInfo& clientType,
                             const TypeInfo& storageType, const char* codecName) {
    return data->AddDataEntry(name, clientType, storageType, codecName);
}

bool DataMap::HasDataEntry(const char* name) const {
    return data->FindEntry(name) != nullptr;
}

// Either type is enough here, whereas find with a type wants both to equal it.
bool DataMap::HasDataEntry(const char* name, const TypeInfo& type) const {
    const DataEntry* entry = data->FindEntry(name);
    return entry != nullptr && (entry->GetClientType() == type || entry->GetStorageType() == type);
}

// Destroys the entry and frees its buffer if it is an own one; a caller's buffer is left alone.
bool DataMap::RemoveDataEntry(const char* name) {
    return name != nullptr && data->entries.erase(name) > 0;
}

void DataMap::clear() {
    data->Clear();
}

bool DataMap::empty() const {
    return data->entries.empty();
}

std::uint64_t DataMap::size() const {
    return data->entries.size();
}

// Existing buffers are neither resized nor checked against the new value.
void DataMap::SetMaxDataSize(std::uint64_t count) {
    data->maxDataSize = count;
}

std::uint64_t DataMap::GetMaxDataSize() const {
    return data->maxDataSize;
}

bool DataMap::SetDataSize(std::uint64_t count) {
    if (data->entries.empty()) {
        data->dataSize = 0;
        return false;
    }
    // All capacities are checked before any size changes, so a refusal leaves every entry as it
    // was: with capacities 100 and 50, a count of 80 changes neither. Entries without a buffer are
    // skipped.
    for (const auto& [name, entry] : data->entries) {
        if (entry->GetCapacity() > 0 && entry->GetCapacity() < count) {
            return false;
        }
    }
    for (const auto& [name, entry] : data->entries) {
        if (entry->GetCapacity() > 0) {
            // The count fits the capacity by now, so this neither allocates nor fails.
            entry->Resize(count);
        }
    }
    data->dataSize = count;
    return true;
}

std::uint64_t DataMap::GetDataSize() const {
    return data->dataSize;
}

// A maximum of 0 refuses even an explicit count. A count of 0 asks for room for the maximum.
void* DataMap::GetDataPtr(const char* name, const TypeInfo& type, std::uint64_t count) {
    DataEntry* entry = data->FindEntry(name);
    if (entry == nullptr || data->maxDataSize == 0) {
        return nullptr;
    }
    return entry->GetDataPtr(type, count != 0 ? count : data->maxDataSize);
}

const void* DataMap::GetDataPtr(const char* name, const TypeInfo& type, std::uint64_t count) const {
    // The entries are the map's own state behind the handle; obtaining a buffer may make it.
    return const_cast<DataMap*>(this)->GetDataPtr(name, type, count);
}

bool DataMap::SetDataPtr(const char* name, const TypeInfo& type, void* callerData,
                         std::uint64_t capacity, std::uint64_t strideBytes) {
    DataEntry* entry = data->FindEntry(name);
    if (entry == nullptr || callerData == nullptr || capacity == 0) {
        return false;
    }
    if (data->maxDataSize != 0 && capacity > data->maxDataSize) {
        return false;
    }
    if (!entry->SetDataPtr(type, callerData, capacity, strideBytes)) {
        return false;
    }
    // The first binding sets the counts still at 0, and only after the entry has accepted the
    // buffer. Binding 1000 elements to a fresh map makes both counts 1000; a later buffer of 2000
    // is then refused, while one of 500 is accepted and leaves both counts alone.
    if (data->maxDataSize == 0) {
        data->maxDataSize = capacity;
    }
    if (data->dataSize == 0) {
        data->dataSize = capacity;
    }
    return true;
}

DataMapIterator DataMap::MakeIterator(const char* name, const TypeInfo* type) const {
    DataMapIterator iterator;
    const auto found = name != nullptr ? data->entries.find(name) : data->entries.end();
    const bool typeMatches = found != data->entries.end() &&
                             (type == nullptr || (found->second->GetClientType() == *type &&
                                                  found->second->GetStorageType() == *type));
    // A failed search stands on the end position, so it compares equal to end() although it
    // carries no map.
    iterator.position->at = typeMatches ? found : data->entries.end();
    iterator.map = typeMatches ? this : nullptr;
    return iterator;
}

DataMapIterator DataMap::begin() {
    // The cast selects the const overload; without it this function would call itself.
    return static_cast<const DataMap&>(*this).begin();
}

DataMapIterator DataMap::begin() const {
    DataMapIterator iterator(*this);
    iterator.position->at = data->entries.begin();
    return iterator;
}

DataMapIterator DataMap::end() {
    return static_cast<const DataMap&>(*this).end();
}

DataMapIterator DataMap::end() const {
    DataMapIterator iterator(*this);
    iterator.position->at = data->entries.end();
    return iterator;
}

DataMapIterator DataMap::find(const char* name) {
    return MakeIterator(name, nullptr);
}

DataMapIterator DataMap::find(const char* name) const {
    return MakeIterator(name, nullptr);
}

DataMapIterator DataMap::find(const char* name, const TypeInfo& type) {
    return MakeIterator(name, &type);
}

DataMapIterator DataMap::find(const char* name, const TypeInfo& type) const {
    return MakeIterator(name, &type);
}

}  // namespace Qel::Tessik
