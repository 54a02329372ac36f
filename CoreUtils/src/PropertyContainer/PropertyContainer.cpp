/*
 * Stores named values and nested containers in a tree and reaches them by paths such as "a/b/c".
 * Follow walks the containers that exist, Locate turns the result into an entry map and a last
 * name, creating missing containers on request, and Find and FindOrCreate give the entry itself.
 * The public methods build on these and leave storage and type conversion to DataEntry. Source and
 * target of a copy may lie inside one another, so the copying methods duplicate the source before
 * a change could reach it.
 */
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
    // A std::string must not be built from a null pointer.
    return path != nullptr ? path : "(null)";
}

}  // namespace

// Returns the deepest container reached and the part of the path not resolved. If "a" exists but
// holds no "b", "a/b/c" gives container "a" and rest "b/c"; if "b" is a container in it, the
// result is "b" and "c". The last segment is not looked up here. The rest is a view into the
// caller's path, which must outlive it.
PropertyContainer::Impl::Reach PropertyContainer::Impl::Follow(const PropertyContainer& root,
                                                               const char* path) {
    // Const and non-const callers share this walk, so the const ones must not write through the
    // result.
    PropertyContainer* container = const_cast<PropertyContainer*>(&root);
    std::string_view rest = path != nullptr ? path : "";
    for (std::size_t slash = rest.find('/'); slash != std::string_view::npos;
         slash = rest.find('/')) {
        const auto found = EntriesOf(*container).find(rest.substr(0, slash));
        if (found == EntriesOf(*container).end()) {
            return {container, rest};
        }
        // A plain value in the middle of the path blocks it: nothing can exist or be created
        // below, which the null container tells the callers.
        container = NestedOf(*found->second);
        if (container == nullptr) {
            return {nullptr, {}};
        }
        rest.remove_prefix(slash + 1);
    }
    return {container, rest};
}

// Gives the map that holds, or would hold, the last segment, together with that segment's name;
// the entry itself may be missing. With create set, root is modified although it is passed as
// const, so that flag is for callers that own a non-const root.
PropertyContainer::Impl::Location PropertyContainer::Impl::Locate(const PropertyContainer& root,
                                                                  const char* path, bool create) {
    const Reach reach = Follow(root, path);
    if (reach.container == nullptr) {
        return {nullptr, {}};
    }
    EntryMap* entries = &EntriesOf(*reach.container);
    std::string_view rest = reach.rest;
    // Every segment left is missing: the first was not found, the others go into new containers.
    for (std::size_t slash = rest.find('/'); slash != std::string_view::npos;
         slash = rest.find('/')) {
        // A slash still left means that a container on the path is missing, so a plain lookup ends
        // here.
        if (!create) {
            return {nullptr, {}};
        }
        auto entry = std::make_unique<DataEntry>();
        entry->Set(PropertyContainer());
        // Taken before the entry is moved into the map. The entry lives on the heap, so the
        // pointer stays valid after the move.
        PropertyContainer* nested = NestedOf(*entry);
        entries->emplace(std::string(rest.substr(0, slash)), std::move(entry));
        entries = &EntriesOf(*nested);
        rest.remove_prefix(slash + 1);
    }
    return {entries, rest};
}

// Tells whether creating path under root would add to tree. What counts is the deepest existing
// container on the path, since new entries go there. A path blocked by a value gives false, as
// nothing would be created.
bool PropertyContainer::Impl::PathEndsInTree(const PropertyContainer& root, const char* path,
                                             const PropertyContainer& tree) {
    const PropertyContainer* reached = Follow(root, path).container;
    return reached != nullptr && WithinTree(tree, reached);
}

// Only container entries matter: a value neither holds the target nor replaces a container.
// Each test walks a tree the copy reads or replaces anyway.
bool PropertyContainer::Impl::CopyingAllChangesSource(const PropertyContainer& target,
                                                      const PropertyContainer& source) {
    for (const auto& [name, entry] : EntriesOf(source)) {
        const PropertyContainer* copied = NestedOf(*entry);
        if (copied == nullptr) {
            continue;
        }
        const DataEntry* replaced = Find(target, name.c_str());
        const PropertyContainer* replacedTree = replaced != nullptr ? NestedOf(*replaced) : nullptr;
        // Two cases count. The target may lie inside the container being copied, so that writing
        // an entry alters what is read; or the source may lie inside the target's entry of the
        // same name, so that replacing that entry frees the source during the loop.
        if (PathEndsInTree(target, name.c_str(), *copied) ||
            (replacedTree != nullptr && WithinTree(*replacedTree, &source))) {
            return true;
        }
    }
    return false;
}

// Null stands both for a blocked or incomplete path and for a missing last name.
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
    // An existing entry is returned whatever it holds; it is up to DataEntry to refuse a value for
    // a container or the reverse.
    if (DataEntry* existing = EntryAt(location)) {
        return existing;
    }
    // The name is empty for a null or empty path and for one ending in '/', and no entry is
    // created under it.
    if (location.entries == nullptr || location.name.empty()) {
        return nullptr;
    }
    auto inserted =
        location.entries->emplace(std::string(location.name), std::make_unique<DataEntry>());
    return inserted.first->second.get();
}

// The contents are swapped, not copied: afterwards content holds what the entry's container held
// before, and the caller frees it. An entry that holds a value is refused.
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
        // After the swap the local copy owns the old entries and frees them on leaving the block.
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
    // Checked before the path is created, so that a refused call leaves no empty entry or new
    // containers behind.
    if (!type.IsValid() || data == nullptr || path == nullptr) {
        return QEL_FAILURE(nullptr, kSet);
    }
    DataEntry* entry = Impl::FindOrCreate(*this, path);
    if (entry == nullptr) {
        return QEL_FAILURE(nullptr, kSet);
    }
    // An existing entry keeps its type: setting an integer on an entry that holds a double
    // converts the integer to double.
    return entry->Set(type, data);
}

// With optional set, a missing entry is a success and leaves the destination untouched, so a
// caller can put a default there first. It does not excuse an entry that is a container or a
// conversion that fails.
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
    // Starts from the caller's pointer, so that a missing entry hands the same pointer back.
    const PropertyContainer* found = container;
    // as_const selects the const overload; without it this method would call itself.
    const Status status = std::as_const(*this).Get(path, found, optional);
    container = const_cast<PropertyContainer*>(found);
    return status;
}

Status PropertyContainer::Get(const char* path, const PropertyContainer*& container,
                              bool optional) const {
    const DataEntry* entry = Impl::Find(*this, path);
    if (entry != nullptr) {
        // When the entry holds a value, the pointer is set to null and the call fails, even with
        // optional set.
        return entry->Get(container);
    }
    return optional ? QEL_SUCCESS(kGet) : QEL_FAILURE("Named property container not found.", kGet);
}

Status PropertyContainer::GetPropertyContainer(const char* path, PropertyContainer& target,
                                               bool optional) const {
    const DataEntry* entry = Impl::Find(*this, path);
    if (entry != nullptr) {
        // The target is replaced by a copy. An entry that holds a value empties the target and
        // fails, whereas a missing entry leaves it as it was.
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
    // Its own container handed back: the entry keeps it as it is and answers for it, so that
    // nothing callers hold inside it is freed by a copy.
    DataEntry* held = Impl::Find(*this, path);
    if (held != nullptr && held->Holds(source)) {
        return held->Set(source);
    }
    // The copy is taken before the path is created, so that a source on the path (this
    // container, say) is stored as it was, without the entry that receives it.
    PropertyContainer copy(source);
    // An entry that is already a container keeps its object, so pointers to that container stay
    // valid while its former contents are freed. An entry holding a value is refused.
    return Impl::StoreTaken(*this, path, copy);
}

Status PropertyContainer::CopyFrom(const char* path, const PropertyContainer& source) {
    const DataEntry* sourceEntry = Impl::Find(source, path);
    if (sourceEntry == nullptr) {
        const std::string message = "Source entry '" + PathText(path) + "' was not found.";
        return QEL_FAILURE(message.c_str(), kCopyFrom);
    }
    // Creating the target inside the entry being copied would change it: copy it first.
    std::optional<DataEntry> asItWas;
    const PropertyContainer* copied = Impl::NestedOf(*sourceEntry);
    // This applies, for example, when this container lies inside the source's entry at the same
    // path. Source entries that are plain values need no copy, as nothing can be created inside
    // them.
    if (copied != nullptr && Impl::PathEndsInTree(*this, path, *copied)) {
        // asItWas owns the duplicate until the method returns, so sourceEntry stays valid for the
        // assignment.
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
    // Replacing our entries could free the source while it is read, and creating or assigning
    // them inside one of its entries would change that entry: either way, copy it first.
    if (Impl::CopyingAllChangesSource(*this, source)) {
        // The temporary copy shares no container with this tree, so the test above is false the
        // second time and the recursion ends after one step.
        return CopyAllFrom(PropertyContainer(source));
    }
    // This merges: entries here whose names the source lacks stay. When a container is copied into
    // itself, each entry is its own target and the self-assignment does nothing.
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
    // Renaming "a/b" to "c" is refused if "c" exists at the top or inside "a"; otherwise the entry
    // becomes "a/c". Renaming an entry to its present name is refused too, since that name is
    // taken.
    if (wanted.find('/') != std::string_view::npos || impl->entries.count(wanted) != 0 ||
        takenWhereItLands) {
        return QEL_FAILURE(kNewNameTaken, kChangeParameterName);
    }
    // Tested second, so when both names are at fault the message is about the new one.
    if (location.entries == nullptr || location.entries->count(location.name) == 0) {
        return QEL_FAILURE(kOldNameMissing, kChangeParameterName);
    }
    // The map node is taken out, given its new key and put back, so the entry is not copied and
    // pointers to its nested container stay valid.
    auto node = location.entries->extract(location.entries->find(location.name));
    node.key() = std::string(wanted);
    location.entries->insert(std::move(node));
    return QEL_SUCCESS(kChangeParameterName);
}

// A path that leads nowhere is ignored. Erasing an entry frees whatever is nested in it, so
// pointers obtained from Get into that part must not be used afterwards.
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
    // The container keeps its impl and can be filled again, but pointers into its former entries
    // become invalid.
    impl->entries.clear();
}

std::uint64_t PropertyContainer::GetSize() const {
    // Counts the top level: a nested container is one entry, however much it holds.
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
        // The status can be ignored because the type is written even when the entry is a
        // container.
        entry->GetTypeInfo(entryType);
    }
    // The types must match exactly, although Get could convert between some that differ. The null
    // test keeps a missing entry from matching a default TypeInfo.
    return entry != nullptr && entryType == type;
}

bool PropertyContainer::IsPropertyContainer(const char* path) const {
    const DataEntry* entry = Impl::Find(*this, path);
    // False for a missing path as well as for a value, so HasEntry is needed to tell the two
    // apart.
    return entry != nullptr && entry->IsPropertyContainer();
}

bool PropertyContainer::operator==(const PropertyContainer& other) const {
    return Impl::TreesEqual(*this, other);
}

bool PropertyContainer::ContainsPropertyContainer(const PropertyContainer* container) const {
    return Impl::TreeContains(*this, container);
}

}  // namespace Qel
