#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Qel/PropertyContainer.h"

namespace Qel {

// Names in byte order: std::char_traits<char> compares as unsigned char.
using EntryMap = std::map<std::string, std::unique_ptr<DataEntry>, std::less<>>;

// Hosts and plug-ins compile the same class and pass its objects across: it stays one map.
struct PropertyContainer::Impl {
    EntryMap entries;

    // Where the last segment of a path lives: the map that holds (or would hold) it and its name.
    // A null map when the path runs through a value entry or, unless creating, a missing one.
    struct Location {
        EntryMap* entries;
        std::string_view name;
    };

    // How far a path leads through containers that exist: the last one reached and the part of
    // the path left from there (its first missing segment on, or its last segment). A null
    // container when the path runs through a value entry.
    struct Reach {
        PropertyContainer* container;
        std::string_view rest;
    };

    static EntryMap& EntriesOf(const PropertyContainer& container) {
        return container.impl->entries;
    }
    static Reach Follow(const PropertyContainer& root, const char* path);
    static Location Locate(const PropertyContainer& root, const char* path, bool create);
    // The entry named at a location; null when the location or its entry is missing.
    static DataEntry* EntryAt(const Location& location);
    // Looking up changes nothing; it takes a const container for that reason.
    static DataEntry* Find(const PropertyContainer& root, const char* path);
    // Creates the containers on the way and a fresh entry, unless the last segment is empty.
    static DataEntry* FindOrCreate(PropertyContainer& root, const char* path);
    // What SetPropertyContainer stores, taken over from content instead of copied.
    static Status StoreTaken(PropertyContainer& root, const char* path, PropertyContainer& content);
    // Whether resolving the path from root, creating, stops in the tree or a container inside
    // it: what it creates or assigns there changes the tree.
    static bool PathEndsInTree(const PropertyContainer& root, const char* path,
                               const PropertyContainer& tree);
    // Whether copying all of the source's entries into the target would change or free parts of
    // the source before they are read, so that the source must be copied first.
    static bool CopyingAllChangesSource(const PropertyContainer& target,
                                        const PropertyContainer& source);
    // The nested container of a container entry; null for any other entry.
    static const PropertyContainer* NestedOf(const DataEntry& entry);
    static PropertyContainer* NestedOf(DataEntry& entry);

    // Walks over whole trees (PropertyContainerTree.cpp). Each keeps a list of the containers it
    // has still to visit instead of recursing, so that no depth of nesting exhausts the stack.
    // Fills an empty target with a deep copy of the source's entries.
    static void CopyTree(const PropertyContainer& source, PropertyContainer& target);
    static bool TreesEqual(const PropertyContainer& left, const PropertyContainer& right);
    static bool TreeContains(const PropertyContainer& root, const PropertyContainer* wanted);
    // The wanted container is the tree itself or lies inside it.
    static bool WithinTree(const PropertyContainer& tree, const PropertyContainer* wanted) {
        return wanted == &tree || TreeContains(tree, wanted);
    }
    // Destroys the entries and all they hold, emptying each nested container before it goes.
    static void DestroyEntries(EntryMap& entries);
};

struct PropertyContainer::Iterator::Position {
    bool valid = false;
    EntryMap::const_iterator at;
};

}  // namespace Qel
