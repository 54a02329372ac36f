/*
 * Lets a caller walk a map and work on the entry it stands on. Each iterator owns a heap-allocated
 * position, while the map pointer is only borrowed and supplies the maximum size. Most calls go
 * straight to the DataEntry, bypassing the map's own checks and counts. Accessors need a position
 * on an entry, not at the end or unset.
 */
#include "Qel/Tessik/DataMapIterator.h"

#include <string>

#include "DataMap/DataMapData.h"
#include "Qel/Tessik/DataMap.h"

namespace Qel::Tessik {
namespace {

// The entry an iterator stands on; calling this on one that stands on none is a caller fault.
DataEntry& EntryAt(const DataMapPosition& position) {
    return *(*position.at)->second;
}

}  // namespace

DataMapIterator::DataMapIterator() : position(new DataMapPosition), map(nullptr) {}

// The position is still unset here; DataMap's begin and end fill it in afterwards.
DataMapIterator::DataMapIterator(const DataMap& owner)
    : position(new DataMapPosition), map(&owner) {}

DataMapIterator::DataMapIterator(const DataMapIterator& other)
    : position(new DataMapPosition(*other.position)), map(other.map) {}

DataMapIterator::~DataMapIterator() {
    delete position;
}

// Copies the position's content rather than its pointer, so each iterator goes on deleting its
// own.
const DataMapIterator& DataMapIterator::operator=(const DataMapIterator& other) {
    if (this != &other) {
        *position = *other.position;
        map = other.map;
    }
    return *this;
}

// The map pointers are not compared, so a failed find equals end(). Two unset iterators are equal,
// but an unset one never equals end(). Set positions must come from the same map.
bool DataMapIterator::operator==(const DataMapIterator& other) const {
    return position->at == other.position->at;
}

bool DataMapIterator::operator!=(const DataMapIterator& other) const {
    return !(*this == other);
}

DataMapIterator& DataMapIterator::operator++() {
    ++*position->at;
    return *this;
}

// Moves even a const iterator, since the position lies behind a pointer.
const DataMapIterator& DataMapIterator::operator++() const {
    ++*position->at;
    return *this;
}

// Points into the map's key, so it lasts only while the entry stays in the map.
const char* DataMapIterator::GetName() const {
    return (*position->at)->first.c_str();
}

TypeInfo DataMapIterator::GetClientTypeInfo() const {
    return EntryAt(*position).GetClientType();
}

TypeInfo DataMapIterator::GetStorageTypeInfo() const {
    return EntryAt(*position).GetStorageType();
}

TypeInfo DataMapIterator::GetActualTypeInfo() const {
    return EntryAt(*position).GetActualType();
}

IfcCodec* DataMapIterator::GetCodec() const {
    return EntryAt(*position).GetCodec();
}

const char* DataMapIterator::GetCodecName() const {
    return EntryAt(*position).GetCodecName().GetCStr();
}

bool DataMapIterator::RequiresCodec() const {
    return EntryAt(*position).GetCodec() != nullptr;
}

std::uint64_t DataMapIterator::GetDataSize() const {
    return EntryAt(*position).GetSize();
}

// Gives this entry's capacity, which can differ from the map's maximum.
std::uint64_t DataMapIterator::GetMaxDataSize() const {
    return EntryAt(*position).GetCapacity();
}

std::uint64_t DataMapIterator::GetStrideInBytes() const {
    return EntryAt(*position).GetStrideBytes();
}

bool DataMapIterator::GetSpecAsString(String& spec, bool withSemicolon) const {
    // The entry clears its output even on failure; the local string keeps the caller's `spec`
    // unchanged then.
    std::string written;
    if (!EntryAt(*position).GetSpecAsString(written, withSemicolon)) {
        return false;
    }
    spec = written;
    return true;
}

void* DataMapIterator::GetDataPtr(const TypeInfo& type, std::uint64_t count) const {
    // With a map maximum of 1000, a count of 0 asks for 1000 and a count of 50 for 50. An iterator
    // without a map has no default, so a count of 0 gives null.
    const std::uint64_t wanted = (count != 0 || map == nullptr) ? count : map->GetMaxDataSize();
    return wanted != 0 ? EntryAt(*position).GetDataPtr(type, wanted) : nullptr;
}

bool DataMapIterator::GetDataPtr(const TypeInfo& type, void*& data, std::uint64_t count) {
    data = GetDataPtr(type, count);
    return data != nullptr;
}

bool DataMapIterator::GetDataPtr(const TypeInfo& type, const void*& data,
                                 std::uint64_t count) const {
    data = GetDataPtr(type, count);
    return data != nullptr;
}

// The map's maximum and data size are neither checked nor updated, unlike in DataMap::SetDataPtr.
bool DataMapIterator::SetDataPtr(const TypeInfo& type, void* data, std::uint64_t capacity,
                                 std::uint64_t strideBytes) {
    return EntryAt(*position).SetDataPtr(type, data, capacity, strideBytes);
}

std::uint64_t DataMapIterator::ReadData(const TypeInfo& type, void* destination,
                                        std::uint64_t maxCount,
                                        std::uint64_t destinationStride) const {
    return EntryAt(*position).ReadData(type, destination, maxCount, destinationStride);
}

std::uint64_t DataMapIterator::WriteData(const TypeInfo& type, const void* source,
                                         std::uint64_t count, std::uint64_t sourceStride,
                                         std::uint64_t offset) {
    // Without a map there is no limit to write within.
    const std::uint64_t maxDataSize = map != nullptr ? map->GetMaxDataSize() : 0;
    DataEntry& entry = EntryAt(*position);
    // The source may lie in the entry's own buffer, which making room can move.
    const void* from = source;
    // Room is made for the map's whole maximum, not just `count`. An entry without a buffer must
    // therefore already hold a type from GetDataPtr, and a caller's buffer of 500 under a maximum
    // of 1000 takes no write, however small.
    if (source == nullptr || count == 0 || count > maxDataSize ||
        !entry.EnsureCapacity(maxDataSize, from)) {
        return 0;
    }
    // The entry checks the offset: with capacity 1000, writing 600 elements at 500 would end at
    // 1100 and returns 0.
    return entry.WriteData(type, from, count, sourceStride, offset);
}

}  // namespace Qel::Tessik
