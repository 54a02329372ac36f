#include "PropertyContainer/PropertyContainerImpl.h"
#include "Qel/PropertyContainer.h"

namespace Qel {

PropertyContainer::Iterator::Iterator() : position(new Position) {}

PropertyContainer::Iterator::Iterator(const Iterator& other)
    : position(new Position(*other.position)) {}

PropertyContainer::Iterator& PropertyContainer::Iterator::operator=(const Iterator& other) {
    *position = *other.position;
    return *this;
}

PropertyContainer::Iterator::~Iterator() {
    delete position;
}

bool PropertyContainer::Iterator::operator==(const Iterator& other) const {
    if (!position->valid || !other.position->valid) {
        return position->valid == other.position->valid;
    }
    return position->at == other.position->at;
}

PropertyContainer::Iterator& PropertyContainer::Iterator::operator++() {
    ++position->at;
    return *this;
}

const DataEntry& PropertyContainer::Iterator::Entry() const {
    return *position->at->second;
}

const char* PropertyContainer::Iterator::GetName() const {
    return position->at->first.c_str();
}

Status PropertyContainer::Iterator::GetTypeInfo(TypeInfo& out) const {
    return Entry().GetTypeInfo(out);
}

bool PropertyContainer::Iterator::IsPropertyContainer() const {
    return Entry().IsPropertyContainer();
}

Status PropertyContainer::Iterator::Get(const TypeInfo& type, void* destination) const {
    return Entry().Get(type, destination);
}

Status PropertyContainer::Iterator::Get(const PropertyContainer*& container) const {
    return Entry().Get(container);
}

Status PropertyContainer::Iterator::Get(PropertyContainer& target) const {
    return Entry().Get(target);
}

bool PropertyContainer::Iterator::GetAsString(String& out) const {
    const DataEntry& entry = Entry();
    TypeInfo type;
    std::uint64_t size = 0;
    const void* raw = entry.GetDataPtr(size);
    if (!entry.GetTypeInfo(type).IsOk() || raw == nullptr) {
        return false;
    }
    // A text is handed out as it is, whatever dimensions its prefix or its type state.
    if (type.IsString()) {
        out = static_cast<const char*>(raw);
        return true;
    }
    return entry.Get(TypeInfo::Make<String>(1, 1), &out).IsOk();
}

const void* PropertyContainer::Iterator::GetDataPtr(std::uint64_t& size) const {
    return Entry().GetDataPtr(size);
}

PropertyContainer::Iterator PropertyContainer::Begin() const {
    Iterator begin;
    begin.position->valid = true;
    begin.position->at = impl->entries.begin();
    return begin;
}

PropertyContainer::Iterator PropertyContainer::End() const {
    Iterator end;
    end.position->valid = true;
    end.position->at = impl->entries.end();
    return end;
}

PropertyContainer::Iterator PropertyContainer::Find(const char* name) const {
    Iterator found;
    found.position->valid = true;
    found.position->at = impl->entries.find(std::string_view(name != nullptr ? name : ""));
    return found;
}

}  // namespace Qel
