#include <cstring>
#include <utility>
#include <vector>

#include "PropertyContainer/PropertyContainerImpl.h"

namespace Qel {
namespace {

using ContainerPair = std::pair<const PropertyContainer*, const PropertyContainer*>;

// Kinds, types and raw values; nested containers are compared by the caller's walk.
bool EntriesAlike(const DataEntry& left, const DataEntry& right) {
    if (left.IsPropertyContainer() != right.IsPropertyContainer()) {
        return false;
    }
    if (left.IsPropertyContainer()) {
        return true;
    }
    TypeInfo leftType;
    TypeInfo rightType;
    left.GetTypeInfo(leftType);
    right.GetTypeInfo(rightType);
    std::uint64_t leftSize = 0;
    std::uint64_t rightSize = 0;
    const void* leftData = left.GetDataPtr(leftSize);
    const void* rightData = right.GetDataPtr(rightSize);
    if (leftType != rightType || leftSize != rightSize) {
        return false;
    }
    // Raw bytes: floating-point components compare by their bits.
    return leftData == rightData || (leftData != nullptr && rightData != nullptr &&
                                     std::memcmp(leftData, rightData, leftSize) == 0);
}

}  // namespace

const PropertyContainer* PropertyContainer::Impl::NestedOf(const DataEntry& entry) {
    const PropertyContainer* nested = nullptr;
    return entry.IsPropertyContainer() && entry.Get(nested).IsOk() ? nested : nullptr;
}

PropertyContainer* PropertyContainer::Impl::NestedOf(DataEntry& entry) {
    return const_cast<PropertyContainer*>(NestedOf(std::as_const(entry)));
}

void PropertyContainer::Impl::CopyTree(const PropertyContainer& source, PropertyContainer& target) {
    // Pairs of a container to copy and the empty container that receives its entries.
    std::vector<std::pair<const PropertyContainer*, PropertyContainer*>> pending{
        {&source, &target}};
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        EntryMap& copies = EntriesOf(*to);
        for (const auto& [name, entry] : EntriesOf(*from)) {
            auto copy = std::make_unique<DataEntry>();
            if (const PropertyContainer* nested = NestedOf(*entry)) {
                // An empty container now; its entries follow from the list.
                copy->Set(PropertyContainer());
                pending.emplace_back(nested, NestedOf(*copy));
            } else {
                *copy = *entry;
            }
            copies.emplace_hint(copies.end(), name, std::move(copy));
        }
    }
}

bool PropertyContainer::Impl::TreesEqual(const PropertyContainer& left,
                                         const PropertyContainer& right) {
    std::vector<ContainerPair> pending{{&left, &right}};
    while (!pending.empty()) {
        const auto [leftNext, rightNext] = pending.back();
        pending.pop_back();
        const EntryMap& leftEntries = EntriesOf(*leftNext);
        const EntryMap& rightEntries = EntriesOf(*rightNext);
        if (leftEntries.size() != rightEntries.size()) {
            return false;
        }
        for (auto l = leftEntries.begin(), r = rightEntries.begin(); l != leftEntries.end();
             ++l, ++r) {
            if (l->first != r->first || !EntriesAlike(*l->second, *r->second)) {
                return false;
            }
            if (const PropertyContainer* nested = NestedOf(*l->second)) {
                pending.emplace_back(nested, NestedOf(*r->second));
            }
        }
    }
    return true;
}

bool PropertyContainer::Impl::TreeContains(const PropertyContainer& root,
                                           const PropertyContainer* wanted) {
    std::vector<const PropertyContainer*> pending{&root};
    while (wanted != nullptr && !pending.empty()) {
        const PropertyContainer* next = pending.back();
        pending.pop_back();
        for (const auto& named : EntriesOf(*next)) {
            const PropertyContainer* nested = NestedOf(*named.second);
            if (nested == wanted) {
                return true;
            }
            if (nested != nullptr) {
                pending.push_back(nested);
            }
        }
    }
    return false;
}

void PropertyContainer::Impl::DestroyEntries(EntryMap& entries) {
    std::vector<EntryMap> pending(1);
    pending.back().swap(entries);
    while (!pending.empty()) {
        EntryMap next;
        next.swap(pending.back());
        pending.pop_back();
        // Emptied first, each nested container goes with its entry without going deeper.
        for (auto& named : next) {
            if (PropertyContainer* nested = NestedOf(*named.second)) {
                pending.emplace_back().swap(EntriesOf(*nested));
            }
        }
    }
}

}  // namespace Qel
