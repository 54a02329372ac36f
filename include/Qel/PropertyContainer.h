#pragma once

#include <cstdint>

#include "Qel/DataEntry.h"
#include "Qel/Status.h"
#include "Qel/String.h"
#include "Qel/TypeInfo.h"

namespace Qel {

class Array;

// An ordered tree of named, typed values and nested containers, addressed by '/' paths whose
// segments are taken literally (an empty segment names the entry called ""). A handle around one
// implementation object that it owns; copies and comparisons are deep, and nothing is shared
// between two containers. Not thread-safe while anything changes it.
// Trees may nest to any depth: copies, comparisons, searches, destruction and the byte form walk
// them without recursing.
class PropertyContainer {
public:
    struct Impl;

    // A position in one container, in name order. Removing the entry it stands on invalidates
    // it; other changes do not. At End, or default-constructed, it stands on no entry and must
    // not be dereferenced or advanced.
    class Iterator {
    public:
        Iterator();
        Iterator(const Iterator& other);
        Iterator& operator=(const Iterator& other);
        ~Iterator();

        bool operator==(const Iterator& other) const;
        bool operator!=(const Iterator& other) const { return !(*this == other); }
        Iterator& operator++();

        const char* GetName() const;
        Status GetTypeInfo(TypeInfo& out) const;
        bool IsPropertyContainer() const;
        Status Get(const TypeInfo& type, void* destination) const;
        Status Get(const PropertyContainer*& container) const;
        Status Get(PropertyContainer& target) const;
        // The value as text: a text entry as it is, another value with its dimension prefix.
        bool GetAsString(String& out) const;
        const void* GetDataPtr(std::uint64_t& size) const;

    private:
        friend class PropertyContainer;
        struct Position;

        const DataEntry& Entry() const;

        Position* position;
    };

    PropertyContainer();
    PropertyContainer(const PropertyContainer& other);
    PropertyContainer& operator=(const PropertyContainer& other);
    ~PropertyContainer();

    // Creates missing containers on the way, and the entry. A null path is refused.
    Status Set(const char* path, const TypeInfo& type, const void* data);
    // optional turns a missing entry into success, leaving the destination untouched.
    Status Get(const char* path, const TypeInfo& type, void* destination,
               bool optional = false) const;
    Status Get(const char* path, PropertyContainer*& container, bool optional = false);
    Status Get(const char* path, const PropertyContainer*& container, bool optional = false) const;
    Status GetPropertyContainer(const char* path, PropertyContainer& target,
                                bool optional = false) const;
    // Stores a deep copy of the source as it was before the call, also when the source is this
    // container or lies on the path. The container already held at the path is left alone.
    Status SetPropertyContainer(const char* path, const PropertyContainer& source);

    // Both report success even where an entry refused the copy (and kept its old content). A
    // source that holds this container is copied as it was before the call.
    Status CopyFrom(const char* path, const PropertyContainer& source);
    Status CopyAllFrom(const PropertyContainer& source);
    // Renames an entry within the container that holds it; the new name is one segment, and is
    // refused when the top or that container already holds it.
    Status ChangeParameterName(const char* oldName, const char* newName);

    void Remove(const char* path);
    void Clear();

    std::uint64_t GetSize() const;
    bool IsEmpty() const;
    bool HasEntry(const char* path) const;
    bool HasEntry(const char* path, const TypeInfo& type) const;
    bool IsPropertyContainer(const char* path) const;
    bool operator==(const PropertyContainer& other) const;
    // Whether that very object is nested in this container at any depth.
    bool ContainsPropertyContainer(const PropertyContainer* container) const;

    Iterator Begin() const;
    Iterator End() const;
    // The top-level entry of exactly this name; the name is not split at '/'.
    Iterator Find(const char* name) const;

    // The compact byte form: the array receives it as u8 elements; caller memory must be at
    // least as large as the form, which delimits itself.
    Status Serialize(Array& array) const;
    Status Serialize(std::uint64_t bufferSize, void* buffer) const;
    // Merges a byte form into this container, by the rules of Set and SetPropertyContainer.
    Status Deserialize(const Array& array);

private:
    friend class DataEntry;

    Impl* impl;
};

}  // namespace Qel
