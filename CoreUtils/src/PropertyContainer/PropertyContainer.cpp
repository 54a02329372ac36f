#include "Qel/PropertyContainer.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "PropertyContainer/PropertyContainerImpl.h"
#include "Qel/detail/ConversionResult.h"

const char* const Qel::detail::kPropertyContainerSourceFile = __FILE__;

namespace Qel {
namespace {

constexpr const char* kSet = "Qel::PropertyContainer::Set";
constexpr const char* kGet = "Qel::PropertyContainer::Get";
constexpr const char* kGetPropertyContainer = "Qel::PropertyContainer::GetPropertyContainer";
constexpr const char* kSetPropertyContainer = "Qel::PropertyContainer::SetPropertyContainer";
constexpr const char* kCopyFrom = "Qel::PropertyContainer::CopyFrom";
constexpr const char* kCopyAllFrom = "Qel::PropertyContainer::CopyAllFrom";
constexpr const char* kChangeParameterName = "Qel::PropertyContainer::ChangeParameterName";

constexpr const char* kNoTargetEntry = "Named target entry not found.";
constexpr const char* kNewNameTaken =
    "Can't change parameter-name. New name is invalid or does already exist.";
constexpr const char* kOldNameMissing = "Can't change parameter-name. No item with the given name.";

// The path as messages show it.
std::string PathText(const char* path) {
    return path != nullptr ? path : "(null)";
}

}  // namespace

PropertyContainer::Impl::Location PropertyContainer::Impl::Locate(const PropertyContainer& root,
                                                                  const char* path, bool create) {
    EntryMap* entries = &EntriesOf(root);
    std::string_view rest = path != nullptr ? path : "";
    for (std::size_t slash = rest.find('/'); slash != std::string_view::npos;
         slash = rest.find('/')) {
        const std::string_view segment = rest.substr(0, slash);
        rest.remove_prefix(slash + 1);
        auto found = entries->find(segment);
        if (found == entries->end()) {
            if (!create) {
                return {nullptr, {}};
            }
            auto entry = std::make_unique<DataEntry>();
            entry->Set(PropertyContainer());
            found = entries->emplace(std::string(segment), std::move(entry)).first;
        }
        PropertyContainer* nested = nullptr;
        if (!found->second->Get(nested).IsOk()) {
            return {nullptr, {}};
        }
        entries = &EntriesOf(*nested);
    }
    return {entries, rest};
}

DataEntry* PropertyContainer::Impl::EntryAt(const Location& location) {
    if (location.entries == nullptr) {
        return nullptr;
    }
    const auto found = location.entries->find(location.name);
    return found != location.entries->end() ? found->second.get() : nullptr;
}

DataEntry* PropertyContainer::Impl::Find(const PropertyContainer& root, const char* path) {
    return EntryAt(Locate(root, path, false));
}

DataEntry* PropertyContainer::Impl::FindOrCreate(PropertyContainer& root, const char* path) {
    const Location location = Locate(root, path, true);
    if (DataEntry* existing = EntryAt(location)) {
        return existing;
    }
    if (location.entries == nullptr || location.name.empty()) {
        return nullptr;
    }
    auto inserted =
        location.entries->emplace(std::string(location.name), std::make_unique<DataEntry>());
    return inserted.first->second.get();
}

Status PropertyContainer::Impl::StoreTaken(PropertyContainer& root, const char* path,
                                           PropertyContainer& content) {
    DataEntry* entry = FindOrCreate(root, path);
    if (entry == nullptr) {
        return QEL_FAILURE(nullptr, kSetPropertyContainer);
    }
    return entry->TakeContainer(content);
}

PropertyContainer::PropertyContainer() : impl(new Impl) {}

PropertyContainer::PropertyContainer(const PropertyContainer& other) : impl(new Impl) {
    Impl::CopyTree(other, *this);
}

// Copy first, then swap: the source may be nested in this container.
PropertyContainer& PropertyContainer::operator=(const PropertyContainer& other) {
    if (this != &other) {
        PropertyContainer copy(other);
        std::swap(impl, copy.impl);
    }
    return *this;
}

PropertyContainer::~PropertyContainer() {
    Impl::DestroyEntries(impl->entries);
    delete impl;
}

Status PropertyContainer::Set(const char* path, const TypeInfo& type, const void* data) {
    if (!type.IsValid() || data == nullptr || path == nullptr) {
        return QEL_FAILURE(nullptr, kSet);
    }
    DataEntry* entry = Impl::FindOrCreate(*this, path);
    if (entry == nullptr) {
        return QEL_FAILURE(nullptr, kSet);
    }
    return entry->Set(type, data);
}

Status PropertyContainer::Get(const char* path, const TypeInfo& type, void* destination,
                              bool optional) const {
    const DataEntry* entry = Impl::Find(*this, path);
    if (entry != nullptr) {
        return entry->Get(type, destination);
    }
    if (optional) {
        return QEL_SUCCESS(kGet);
    }
    return QEL_FAILURE(("Named data '" + PathText(path) + "' was not found.").c_str(), kGet);
}

// The nested container belongs to this one, which is not const here.
Status PropertyContainer::Get(const char* path, PropertyContainer*& container, bool optional) {
    const PropertyContainer* found = container;
    const Status status = std::as_const(*this).Get(path, found, optional);
    container = const_cast<PropertyContainer*>(found);
    return status;
}

Status PropertyContainer::Get(const char* path, const PropertyContainer*& container,
                              bool optional) const {
    const DataEntry* entry = Impl::Find(*this, path);
    if (entry != nullptr) {
        return entry->Get(container);
    }
    return optional ? QEL_SUCCESS(kGet) : QEL_FAILURE("Named property container not found.", kGet);
}

Status PropertyContainer::GetPropertyContainer(const char* path, PropertyContainer& target,
                                               bool optional) const {
    const DataEntry* entry = Impl::Find(*this, path);
    if (entry != nullptr) {
        return entry->Get(target);
    }
    if (optional) {
        return QEL_SUCCESS(kGetPropertyContainer);
    }
    const std::string message =
        "Named property container \"" + PathText(path) + "\" was not found.";
    return QEL_FAILURE(message.c_str(), kGetPropertyContainer);
}

Status PropertyContainer::SetPropertyContainer(const char* path, const PropertyContainer& source) {
    // Its own container handed back: replacing it by a copy would only free what callers hold.
    const DataEntry* held = Impl::Find(*this, path);
    if (held != nullptr && held->Holds(source)) {
        return QEL_SUCCESS(kSetPropertyContainer);
    }
    // The copy is taken before the path is created, so that a source on the path (this
    // container, say) is stored as it was, without the entry that receives it.
    PropertyContainer copy(source);
    return Impl::StoreTaken(*this, path, copy);
}

Status PropertyContainer::CopyFrom(const char* path, const PropertyContainer& source) {
    const DataEntry* sourceEntry = Impl::Find(source, path);
    if (sourceEntry == nullptr) {
        const std::string message = "Source entry '" + PathText(path) + "' was not found.";
        return QEL_FAILURE(message.c_str(), kCopyFrom);
    }
    // Creating the target inside the source would change the entry being copied: copy it first.
    std::optional<DataEntry> asItWas;
    if (source.ContainsPropertyContainer(this)) {
        sourceEntry = &asItWas.emplace(*sourceEntry);
    }
    DataEntry* target = Impl::FindOrCreate(*this, path);
    if (target == nullptr) {
        return QEL_FAILURE(kNoTargetEntry, kCopyFrom);
    }
    *target = *sourceEntry;
    return QEL_SUCCESS(kCopyFrom);
}

Status PropertyContainer::CopyAllFrom(const PropertyContainer& source) {
    // Replacing our entries could free a source below us while it is read, and creating them in
    // a source above us would change it: either way, copy it first.
    if (ContainsPropertyContainer(&source) || source.ContainsPropertyContainer(this)) {
        return CopyAllFrom(PropertyContainer(source));
    }
    for (const auto& [name, sourceEntry] : source.impl->entries) {
        DataEntry* target = Impl::FindOrCreate(*this, name.c_str());
        if (target == nullptr) {
            return QEL_FAILURE(kNoTargetEntry, kCopyAllFrom);
        }
        *target = *sourceEntry;
    }
    return QEL_SUCCESS(kCopyAllFrom);
}

// The entry keeps its container: a new name with a '/' is refused rather than moving the entry.
// The new name counts as taken at the top, as callers expect, and also where the entry would
// land, so that no two entries ever share it.
Status PropertyContainer::ChangeParameterName(const char* oldName, const char* newName) {
    const std::string_view wanted = newName != nullptr ? newName : "";
    const Impl::Location location = Impl::Locate(*this, oldName, false);
    const bool takenWhereItLands = location.entries != nullptr && location.entries->count(wanted);
    if (wanted.find('/') != std::string_view::npos || impl->entries.count(wanted) != 0 ||
        takenWhereItLands) {
        return QEL_FAILURE(kNewNameTaken, kChangeParameterName);
    }
    if (location.entries == nullptr || location.entries->count(location.name) == 0) {
        return QEL_FAILURE(kOldNameMissing, kChangeParameterName);
    }
    auto node = location.entries->extract(location.entries->find(location.name));
    node.key() = std::string(wanted);
    location.entries->insert(std::move(node));
    return QEL_SUCCESS(kChangeParameterName);
}

void PropertyContainer::Remove(const char* path) {
    const Impl::Location location = Impl::Locate(*this, path, false);
    if (location.entries != nullptr) {
        const auto found = location.entries->find(location.name);
        if (found != location.entries->end()) {
            location.entries->erase(found);
        }
    }
}

void PropertyContainer::Clear() {
    impl->entries.clear();
}

std::uint64_t PropertyContainer::GetSize() const {
    return impl->entries.size();
}

bool PropertyContainer::IsEmpty() const {
    return impl->entries.empty();
}

bool PropertyContainer::HasEntry(const char* path) const {
    return Impl::Find(*this, path) != nullptr;
}

bool PropertyContainer::HasEntry(const char* path, const TypeInfo& type) const {
    const DataEntry* entry = Impl::Find(*this, path);
    TypeInfo entryType;
    if (entry != nullptr) {
        entry->GetTypeInfo(entryType);
    }
    return entry != nullptr && entryType == type;
}

bool PropertyContainer::IsPropertyContainer(const char* path) const {
    const DataEntry* entry = Impl::Find(*this, path);
    return entry != nullptr && entry->IsPropertyContainer();
}

bool PropertyContainer::operator==(const PropertyContainer& other) const {
    return Impl::TreesEqual(*this, other);
}

bool PropertyContainer::ContainsPropertyContainer(const PropertyContainer* container) const {
    return Impl::TreeContains(*this, container);
}

}  // namespace Qel
