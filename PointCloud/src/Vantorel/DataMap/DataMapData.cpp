/*
 * Stores the entries by name and keeps changes to the set whole: a failed add takes back its new
 * entry, and a copy is built completely before it replaces the old entries.
 */
#include "DataMap/DataMapData.h"

namespace Qel::Tessik {
namespace {

constexpr const char* kAddDataEntryFunction = "Qel::Tessik::DataMapData::AddDataEntry";

}  // namespace

Status DataMapData::AddDataEntry(const char* name, const TypeInfo& clientType,
                                 const TypeInfo& storageType, const char* codecName) {
    if (name == nullptr || !clientType.IsValid()) {
        return QEL_FAILURE(nullptr, kAddDataEntryFunction);
    }
    if (name[0] == '\0') {
        return QEL_FAILURE(nullptr, kAddDataEntryFunction);
    }
    // A new name starts with a null pointer, which has to be filled before Set is called. A known
    // name keeps its DataEntry object and is respecified in place, losing its buffer on success.
    const auto [position, inserted] = entries.try_emplace(name);
    if (inserted) {
        position->second = std::make_unique<DataEntry>();
    }
    Status status = position->second->Set(name, clientType, storageType, codecName);
    if (!status.IsOk()) {
        // A failed call leaves no new entry behind.
        if (inserted) {
            entries.erase(position);
        }
        return status;
    }
    return QEL_SUCCESS(kAddDataEntryFunction);
}

DataEntry* DataMapData::FindEntry(const char* name) const {
    // Building a std::string key from null is undefined, hence the test before the lookup.
    if (name == nullptr) {
        return nullptr;
    }
    const auto found = entries.find(name);
    return found != entries.end() ? found->second.get() : nullptr;
}

void DataMapData::Clear() {
    entries.clear();
    dataSize = 0;
    maxDataSize = 0;
}

void DataMapData::CopyFrom(const DataMapData& other) {
    // Copied before this map's entries go: the other's may borrow their buffers.
    EntryMap copied;
    for (const auto& [name, entry] : other.entries) {
        copied.emplace(name, std::make_unique<DataEntry>(*entry));
    }
    // The old entries move into `copied` and are destroyed on return. An exception during copying
    // leaves this map untouched.
    entries.swap(copied);
    dataSize = other.dataSize;
    maxDataSize = other.maxDataSize;
}

}  // namespace Qel::Tessik
