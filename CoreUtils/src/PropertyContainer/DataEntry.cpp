#include "Qel/DataEntry.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#include "Qel/PropertyContainer.h"

namespace Qel {
namespace {

constexpr const char* kSet = "Qel::DataEntry::Set";
constexpr const char* kGet = "Qel::DataEntry::Get";
constexpr const char* kGetTypeInfo = "Qel::DataEntry::GetTypeInfo";

constexpr const char* kNotAValue =
    "Either the data entry is a property container. Or source or destination data pointer is "
    "null.";
constexpr const char* kNotAContainer =
    "Either the data entry is not a property container or the data pointer is null";

// Copies one element of a type into storage of the same type.
void AssignElement(const TypeInfo& type, const void* from, void* to) {
    if (type.IsString()) {
        *static_cast<String*>(to) = *static_cast<const String*>(from);
    } else {
        // memmove: a caller may hand back the entry's own buffer.
        std::memmove(to, from, type.GetByteSize());
    }
}

}  // namespace

DataEntry::DataEntry(const DataEntry& other) {
    *this = other;
}

DataEntry::~DataEntry() {
    Clear();
}

DataEntry& DataEntry::operator=(const DataEntry& other) {
    if (this == &other) {
        return *this;
    }
    if (other.isContainer) {
        Set(*static_cast<const PropertyContainer*>(other.data));
    } else if (other.data != nullptr) {
        Set(other.typeInfo, other.data);
    }
    return *this;
}

void DataEntry::Clear() {
    if (isContainer) {
        delete static_cast<PropertyContainer*>(data);
    } else if (typeInfo.IsString()) {
        delete static_cast<String*>(data);
    } else {
        ::operator delete(data);
    }
    typeInfo.Reset();
    isContainer = false;
    data = nullptr;
}

void DataEntry::Allocate(const TypeInfo& type) {
    typeInfo = type;
    // operator new storage is aligned for every component type.
    data = type.IsString() ? static_cast<void*>(new String) : ::operator new(type.GetByteSize());
}

Status DataEntry::Set(const TypeInfo& type, const void* source) {
    if (source == nullptr || isContainer || !type.IsValid()) {
        return QEL_FAILURE(nullptr, kSet);
    }
    if (data == nullptr) {
        Allocate(type);
    }
    if (type == typeInfo) {
        AssignElement(type, source, data);
        return QEL_SUCCESS(kSet);
    }
    return CopyDataWithCasting(type, source, typeInfo, data);
}

Status DataEntry::Set(const PropertyContainer& container) {
    if (!isContainer && data != nullptr) {
        return QEL_FAILURE(nullptr, kSet);
    }
    // Its own container handed back: replacing it by a copy would only free what callers hold.
    if (Holds(container)) {
        return QEL_SUCCESS(kSet);
    }
    // The copy is complete before anything here changes: the source may lie inside this entry.
    PropertyContainer copy(container);
    return TakeContainer(copy);
}

Status DataEntry::TakeContainer(PropertyContainer& content) {
    if (!isContainer && data != nullptr) {
        return QEL_FAILURE(nullptr, kSet);
    }
    if (!isContainer) {
        data = new PropertyContainer;
        isContainer = true;
    }
    // The nested container object stays the same; only its entries are replaced.
    std::swap(static_cast<PropertyContainer*>(data)->impl, content.impl);
    return QEL_SUCCESS(kSet);
}

Status DataEntry::Get(const TypeInfo& type, void* destination) const {
    if (isContainer || data == nullptr || destination == nullptr) {
        return QEL_FAILURE(kNotAValue, kGet);
    }
    if (type == typeInfo) {
        AssignElement(type, data, destination);
        return QEL_SUCCESS(kGet);
    }
    return CopyDataWithCasting(typeInfo, data, type, destination);
}

// The nested container belongs to this entry, which is not const here.
Status DataEntry::Get(PropertyContainer*& container) {
    const PropertyContainer* held = nullptr;
    const Status status = std::as_const(*this).Get(held);
    container = const_cast<PropertyContainer*>(held);
    return status;
}

Status DataEntry::Get(const PropertyContainer*& container) const {
    if (!isContainer) {
        container = nullptr;
        return QEL_FAILURE(kNotAContainer, kGet);
    }
    container = static_cast<const PropertyContainer*>(data);
    return QEL_SUCCESS(kGet);
}

Status DataEntry::Get(PropertyContainer& target) const {
    if (!isContainer) {
        // Nothing of this entry is touched after the target is emptied: it may hold this entry.
        target.Clear();
        return QEL_FAILURE(kNotAContainer, kGet);
    }
    target = *static_cast<const PropertyContainer*>(data);
    return QEL_SUCCESS(kGet);
}

Status DataEntry::GetTypeInfo(TypeInfo& out) const {
    out = typeInfo;
    if (isContainer) {
        return QEL_FAILURE("Data Entry is a property container.", kGetTypeInfo);
    }
    return QEL_SUCCESS(kGetTypeInfo);
}

const void* DataEntry::GetDataPtr(std::uint64_t& size) const {
    if (isContainer || data == nullptr) {
        return nullptr;
    }
    if (typeInfo.IsString()) {
        const String& text = *static_cast<const String*>(data);
        size = text.GetLength() + 1;
        return text.GetCStr();
    }
    size = typeInfo.GetByteSize();
    return data;
}

}  // namespace Qel
