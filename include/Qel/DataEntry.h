#pragma once

#include <cstdint>

#include "Qel/Status.h"
#include "Qel/String.h"
#include "Qel/TypeInfo.h"

namespace Qel {

class PropertyContainer;

// One entry of a property container: fresh, a value of one element type, or a nested container.
// The entry owns its data and copies it deeply. Its first value fixes its kind and element type
// for good: later values of another type are converted into that type, and refused (leaving the
// old value) when the conversion would change them. Keep the fields and their order.
class DataEntry {
public:
    DataEntry() = default;
    DataEntry(const DataEntry& other);
    ~DataEntry();
    // Results of the underlying Set calls are dropped: a refused value leaves this entry as it was.
    DataEntry& operator=(const DataEntry& other);

    // Frees the data and makes the entry fresh again.
    void Clear();

    bool IsPropertyContainer() const { return isContainer; }

    // One element of the given type: a String object for a text type, else rows x cols components.
    Status Set(const TypeInfo& type, const void* data);
    // Becomes or stays a container entry holding a deep copy of the container; handed its own
    // nested container, it changes nothing.
    Status Set(const PropertyContainer& container);

    Status Get(const TypeInfo& type, void* destination) const;
    // The entry's own nested container; it stays owned by the entry.
    Status Get(PropertyContainer*& container);
    Status Get(const PropertyContainer*& container) const;
    // Replaces the target's content by a deep copy of the nested container.
    Status Get(PropertyContainer& target) const;

    Status GetTypeInfo(TypeInfo& out) const;
    // A text entry's characters (size = length + 1) or another value's buffer (size = byte
    // size); null for a container or fresh entry, with size untouched.
    const void* GetDataPtr(std::uint64_t& size) const;

    // Converts one element of srcType into one of dstType; the destination is untouched on
    // failure. Both pointers must be non-null.
    static Status CopyDataWithCasting(const TypeInfo& srcType, const void* src,
                                      const TypeInfo& dstType, void* dst);
    // Reads a text value's dimension prefix; a text without one is 1 x 1.
    static bool GetStringDimensions(const String& text, std::int32_t& rows, std::int32_t& cols);

private:
    friend class PropertyContainer;

    // Becomes or stays a container entry whose nested container takes over content's entries.
    Status TakeContainer(PropertyContainer& content);
    bool Holds(const PropertyContainer& container) const {
        return isContainer && data == &container;
    }
    void Allocate(const TypeInfo& type);

    TypeInfo typeInfo;
    bool isContainer = false;
    void* data = nullptr;
};

}  // namespace Qel
